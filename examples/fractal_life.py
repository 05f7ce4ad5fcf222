"""A Mandelbrot zoom with a Game of Life board in a corner and a composite of labelled shapes
turned as one: python3 examples/fractal_life.py out.mp4 [width height fps]"""
import math
import sys

import korvel
from korvel import Circle, Color, CompositeScene, Conway, Mandelbrot, Polygon, Rectangle, Scene, Text, Transform

# Colour components are linear light; frames are stored sRGB-encoded.
DEEP = Color(0.002, 0.004, 0.03, 1)
EMBER = Color(1.0, 0.45, 0.05, 1)
LIFE = Color(0.2, 1.0, 0.4, 1)
PANEL = Color(0.0, 0.0, 0.0, 0.6)
BLUE = Color(0.05, 0.25, 0.85, 1)
RED = Color(0.8, 0.06, 0.1, 1)
GOLD = Color(0.95, 0.55, 0.04, 1)

LIFE_CENTRE = (1.3, 0.55)   # the board's corner of the frame
LIFE_CELLS, LIFE_SCALE = 32, 0.02
BADGE_CENTRE = (-1.2, -0.5)  # the composite's corner
BADGE_ANGLE = 0.5


def life_updater(board):
    """Steps the board once per frame and draws it in its corner, above the fractal."""
    def update(t, dt):
        board.step(1)
        cells = board.to_image_layer(LIFE_SCALE, LIFE)
        for cell in cells:
            cell.cx += LIFE_CENTRE[0]
            cell.cy += LIFE_CENTRE[1]
        return [(cell, 2) for cell in cells]
    return update


def badge():
    """Three shapes turned together by one child's rotation, each labelled by an upright text that
    follows its shape (text takes position and scale only)."""
    shapes = [Circle(-0.25, 0.05, 0.09, BLUE), Rectangle(0.0, 0.05, 0.16, 0.16, RED),
              Polygon([(0.16, -0.03), (0.34, -0.03), (0.25, 0.13)], GOLD)]
    names = [("circle", -0.25), ("square", 0.0), ("triangle", 0.25)]
    composite = CompositeScene()
    composite.add_layer((Rectangle(BADGE_CENTRE[0], BADGE_CENTRE[1], 0.95, 0.6, PANEL), 3))
    composite.add_child("shapes", shapes, x=BADGE_CENTRE[0], y=BADGE_CENTRE[1], angle=BADGE_ANGLE, layer=4)
    c, s = math.cos(BADGE_ANGLE), math.sin(BADGE_ANGLE)
    labels = [Text(x * c - (-0.12) * s, x * s + (-0.12) * c, 0.05, Color.WHITE, name) for name, x in names]
    composite.add_child("labels", labels, x=BADGE_CENTRE[0], y=BADGE_CENTRE[1], layer=5)
    return composite


def build(width=1280, height=720, fps=30, seconds=4.0):
    scene = Scene(width, height, fps, Color.BLACK)
    wide = Mandelbrot(-0.5, 0.0, 0.8, 64, DEEP, EMBER, 1.0)
    close = Mandelbrot(-0.7435, 0.1314, 40.0, 192, DEEP, EMBER, 1.0)
    scene.add_layer((wide, 0))
    scene.add_composite(badge())
    side = LIFE_CELLS * LIFE_SCALE + 0.06   # a dark panel behind the board, as behind the badge
    scene.add_layer((Rectangle(LIFE_CENTRE[0] - LIFE_SCALE / 2, LIFE_CENTRE[1] + LIFE_SCALE / 2, side, side, PANEL), 1))
    scene.add_updater(life_updater(Conway(LIFE_CELLS, LIFE_CELLS, "random", 7)))
    scene.play(Transform(wide, close), run_time=seconds, rate_func="smooth")
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "fractal_life.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
