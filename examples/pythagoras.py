"""A labelled right triangle with squares on its sides: python3 examples/pythagoras.py out.mp4 [width height fps]"""
import math
import sys

import korvel
from korvel import Color, Polygon, RightAngle, Scene, ShowCreation, Square, Tex, Text, Transform, VGroup

# A formula's size is the height of its own ink, so each label's size is its ink height in TeX
# points (measured once with latex and dvisvgm) times one scale: then every letter has one size.
PT = 0.013                 # world units per TeX point
INK = {"a": 4.51, "b": 7.02, "c": 4.51, "a^2": 8.36, "b^2": 8.36, "c^2": 8.36, "a^2 + b^2 = c^2": 9.07}


def label(content, x, y, color, scale=1.0):
    return Tex(x, y, INK[content] * PT * scale, color, content, allow_stub=True)


def build(width=1280, height=720, fps=30):
    # Colour components are linear light; frames are stored sRGB-encoded.
    scene = Scene(width, height, fps, Color(0.004, 0.005, 0.01, 1))
    white = Color.WHITE
    blue = Color(0.05, 0.25, 0.85, 1)
    gold = Color(0.95, 0.55, 0.04, 1)
    red = Color(0.8, 0.06, 0.1, 1)

    # The 3-4-5 triangle: right angle at (cx, cy), legs of 0.576 (b, along x) and 0.432 (a, along y).
    cx, cy = -1.15, -0.2
    a, b = 0.432, 0.576
    hyp = math.hypot(a, b)
    p, q = (cx + b, cy), (cx, cy + a)
    triangle = Polygon([(cx, cy), p, q], Color(0.2, 0.2, 0.22, 1))

    # A square on each side, outside the triangle; the one on the hypotenuse is turned to lie along it.
    square_b = Square(cx + b / 2, cy - b / 2, b, gold)
    square_a = Square(cx - a / 2, cy + a / 2, a, blue)
    normal = (a / hyp, b / hyp)  # outward from the hypotenuse
    mid = ((p[0] + q[0]) / 2 + normal[0] * hyp / 2, (p[1] + q[1]) / 2 + normal[1] * hyp / 2)
    square_c = Square(mid[0], mid[1], hyp, red).rotate(-math.atan2(a, b), about=mid)

    # Each square names its area; each side of the triangle is named just inside it.
    area_a = label("a^2", cx - a / 2, cy + a / 2, white)
    area_b = label("b^2", cx + b / 2, cy - b / 2, white)
    area_c = label("c^2", mid[0], mid[1], white)
    side_b = label("b", cx + b / 2, cy + 0.075, white)
    side_a = label("a", cx + 0.065, cy + a / 2, white)
    inward = 0.07
    side_c = label("c", (p[0] + q[0]) / 2 - normal[0] * inward, (p[1] + q[1]) / 2 - normal[1] * inward, white)
    mark = RightAngle(cx, cy, 0.06, white, thickness=0.006, origin="corner")

    # The statement on the right: a title over the formula, stacked and placed beside the figure.
    figure = VGroup(triangle, square_a, square_b, square_c, area_a, area_b, area_c, side_a, side_b, side_c, mark)
    statement = VGroup(Text(0, 0, 0.12, white, "Pythagoras"), label("a^2 + b^2 = c^2", 0, 0, white, scale=1.5))
    statement = VGroup(*statement.arrange("DOWN", buff=0.1)).next_to(figure, "RIGHT", buff=0.45)

    scene.play(ShowCreation([figure, statement]), run_time=1.5)
    scene.wait(0.5)
    # The square on a travels above the statement, its label with it.
    moved = square_a.next_to(VGroup(statement), "UP", buff=0.15)
    scene.play([Transform(square_a, moved), Transform(area_a, area_a.move_to(moved.get_center()))], run_time=1.0)
    scene.wait(0.5)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "pythagoras.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
