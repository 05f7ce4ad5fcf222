import math
import os
import subprocess
import sys

from conftest import assert_uniform, decode_frames

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "pythagoras.py")
W, H, FPS = 192, 108, 10
UNIT = H / 2  # pixels per world unit


def srgb(color):
    def encode(v):
        v = 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
        return round(v * 255)
    return tuple(encode(v) for v in color)


def around(frame, x, y, half):
    """The pixels of a small square centred on the world point (x, y)."""
    px, py = round(W / 2 + x * UNIT), round(H / 2 - y * UNIT)
    return frame.region(px - half, py - half, px + half, py + half)


def test_pythagoras_example_renders_its_layout(tmp_path):
    out = tmp_path / "pythagoras.mp4"
    subprocess.run([sys.executable, EXAMPLE, str(out), str(W), str(H), str(FPS)], check=True, capture_output=True)
    frames = decode_frames(out)
    assert len(frames) == 35  # 1.5 s of creation, 0.5 s, 1 s of transform, 0.5 s
    gold, blue, red = srgb((0.95, 0.55, 0.04)), srgb((0.05, 0.25, 0.85)), srgb((0.8, 0.06, 0.1))
    background = srgb((0.004, 0.005, 0.01))
    created, last = frames[17], frames[-1]
    # The figure's geometry as the example builds it: right angle at (cx, cy), legs b along x and a along y.
    # Each square names its area at its centre, so the colours are checked off centre.
    cx, cy, a, b = -1.15, -0.2, 0.432, 0.576
    square_a, square_b = (cx - a / 2 - 0.12, cy + a / 2 + 0.12), (cx + b / 2 + 0.13, cy - b / 2 - 0.13)
    hyp = math.hypot(a, b)
    normal = (a / hyp, b / hyp)
    out = hyp / 2 + 0.17  # beyond the label, inside the square on the hypotenuse
    square_c = (cx + b / 2 + normal[0] * out, cy + a / 2 + normal[1] * out)
    assert_uniform(around(created, *square_b, 5), gold, tolerance=12)
    assert_uniform(around(created, *square_a, 3), blue, tolerance=12)
    assert_uniform(around(created, *square_c, 4), red, tolerance=12)
    # The transform takes the small square away from its leg; the others stay.
    assert_uniform(around(last, *square_a, 3), background, tolerance=12)
    assert_uniform(around(last, *square_b, 5), gold, tolerance=12)
    assert_uniform(around(last, 1.5, -0.8, 4), background, tolerance=6)
    # ... and puts it beside the formula, on the right half of the frame.
    right_half = last.region(W // 2, 0, W, H)
    blue_pixels = sum(1 for p in right_half if max(abs(c - e) for c, e in zip(p, blue)) <= 12)
    assert blue_pixels >= 0.6 * (a * UNIT) ** 2
