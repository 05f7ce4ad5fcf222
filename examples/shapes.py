"""Renders a short clip of a few shapes: python3 examples/shapes.py out.mp4 [width height fps]"""
import sys

import korvel
from korvel import Circle, Color, Dot, Line, Polygon, Rectangle, Scene, Square, StrokedPath


def build(width=1280, height=720, fps=30):
    # Web colours (sRGB) decoded to the linear light that korvel blends in.
    scene = Scene(width, height, fps, Color.from_hex("#0e1014"))
    blue, red, gold = Color.from_hex("#58c4dd"), Color.from_hex("#fc6255"), Color.from_hex("#f5c242")
    scene.add_layer([
        Rectangle(0, 0, 3.2, 1.8, Color.from_hex("#1a1d24")),
        Line(-1.45, -0.1, 1.45, -0.1, 0.01, Color(1, 1, 1, 0.25)),   # the ground the shapes stand on
    ])
    scene.add_layer([
        Circle(-0.9, 0.25, 0.35, blue),
        Square(0.0, 0.15, 0.5, red),
        Polygon([(0.6, -0.1), (1.2, -0.1), (0.9, 0.5)], gold),
        StrokedPath([(-1.3, -0.65), (-0.65, -0.35), (0.0, -0.65), (0.65, -0.35), (1.3, -0.65)], Color.WHITE, 0.03),
    ])
    scene.add_layer([Dot(-0.9 + 0.12 * i, -0.8, gold) for i in range(16)])
    scene.wait(2)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "example.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
