"""A labelled right triangle with squares on its sides: python3 examples/pythagoras.py out.mp4 [width height fps]"""
import math
import sys

import korvel
from korvel import (Arrow, Brace, Color, Polygon, RightAngle, Scene, ShowCreation, Square, Tex, Text, Transform,
                    VGroup)


def build(width=1280, height=720, fps=30):
    # Colour components are linear light; frames are stored sRGB-encoded.
    scene = Scene(width, height, fps, Color(0.004, 0.005, 0.01, 1))
    white = Color.WHITE
    blue = Color(0.05, 0.25, 0.85, 1)
    gold = Color(0.95, 0.55, 0.04, 1)
    red = Color(0.8, 0.06, 0.1, 1)

    # The 3-4-5 triangle: right angle at c, legs of 0.48 (along x) and 0.36 (along y).
    cx, cy = -1.0, -0.25
    a, b = 0.36, 0.48
    hyp = math.hypot(a, b)
    p, q = (cx + b, cy), (cx, cy + a)
    triangle = Polygon([(cx, cy), p, q], Color(0.2, 0.2, 0.22, 1))

    # A square on each side, outside the triangle; the one on the hypotenuse is turned to lie along it.
    square_b = Square(cx + b / 2, cy - b / 2, b, gold)
    square_a = Square(cx - a / 2, cy + a / 2, a, blue)
    normal = (a / hyp, b / hyp)  # outward from the hypotenuse
    mid = ((p[0] + q[0]) / 2 + normal[0] * hyp / 2, (p[1] + q[1]) / 2 + normal[1] * hyp / 2)
    square_c = Square(mid[0], mid[1], hyp, red).rotate(-math.atan2(a, b), about=mid)

    # Braces along the outer edges of the squares, with their lengths as formulas beside them.
    brace_b = Brace((cx, cy - b - 0.03), (cx + b, cy - b - 0.03), white, depth=0.06, thickness=0.01)
    brace_a = Brace((cx - a - 0.03, cy + a), (cx - a - 0.03, cy), white, depth=0.06, thickness=0.01)
    far_p = (p[0] + normal[0] * (hyp + 0.03), p[1] + normal[1] * (hyp + 0.03))
    far_q = (q[0] + normal[0] * (hyp + 0.03), q[1] + normal[1] * (hyp + 0.03))
    brace_c = Brace(far_p, far_q, white, depth=0.06, thickness=0.01)
    label_b = Tex(0, 0, 0.09, white, "b", allow_stub=True).next_to(brace_b, "DOWN")
    label_a = Tex(0, 0, 0.09, white, "a", allow_stub=True).next_to(brace_a, "LEFT")
    apex_c = ((far_p[0] + far_q[0]) / 2 + normal[0] * 0.06, (far_p[1] + far_q[1]) / 2 + normal[1] * 0.06)
    label_c = Tex(0, 0, 0.09, white, "c", allow_stub=True).next_to(apex_c, "UR", buff=0.02)

    # The right angle, marked and pointed at.
    mark = RightAngle(cx, cy, 0.07, white, thickness=0.008, origin="corner")
    pointer = Arrow((cx + 0.3, cy + 0.12), (cx + 0.09, cy + 0.05), white, tip_size=0.04, thickness=0.008)

    # The statement on the right: a title over the formula, stacked and placed beside the figure.
    figure = VGroup(triangle, square_a, square_b, square_c, brace_a, brace_b, brace_c, label_a, label_b, label_c, mark,
                    pointer)
    statement = VGroup(Text(0, 0, 0.12, white, "Pythagoras"), Tex(0, 0, 0.14, white, "a^2 + b^2 = c^2", allow_stub=True))
    statement = VGroup(*statement.arrange("DOWN", buff=0.08)).next_to(figure, "RIGHT", buff=0.4)

    scene.play(ShowCreation([figure, statement]), run_time=1.5)
    scene.wait(0.5)
    # The small square travels above the statement.
    scene.play(Transform(square_a, square_a.next_to(VGroup(statement), "UP", buff=0.15)), run_time=1.0)
    scene.wait(0.5)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "pythagoras.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
