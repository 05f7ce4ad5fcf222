"""Renders a short clip of a few shapes: python3 examples/shapes.py out.mp4"""
import sys

import korvel
from korvel import Circle, Color, Dot, Line, Polygon, Rectangle, Scene, Square, StrokedPath


def build(width=1280, height=720, fps=30):
    # Colour components are linear light; frames are stored sRGB-encoded.
    scene = Scene(width, height, fps, Color(0.004, 0.005, 0.01, 1))
    blue = Color(0.05, 0.25, 0.85, 1)
    gold = Color(0.95, 0.55, 0.04, 1)
    scene.add_layer([
        Rectangle(0, 0, 3.2, 1.8, Color(0.012, 0.015, 0.03, 1)),
        (Line(-1.5, 0, 1.5, 0, 0.01, Color(1, 1, 1, 0.15)), 1),
        (Line(0, -0.85, 0, 0.85, 0.01, Color(1, 1, 1, 0.15)), 1),
    ])
    scene.add_layer([
        Circle(-0.9, 0.3, 0.35, blue),
        Square(0.0, 0.3, 0.5, Color(0.8, 0.06, 0.1, 0.85)),
        Polygon([(0.6, 0.0), (1.2, 0.0), (0.9, 0.6)], gold),
        StrokedPath([(-1.3, -0.6), (-0.6, -0.3), (0.1, -0.6), (0.8, -0.3), (1.3, -0.6)], Color.WHITE, 0.03),
    ])
    scene.add_layer([Dot(-0.9 + 0.12 * i, -0.8, gold) for i in range(16)])
    scene.wait(2)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "example.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
