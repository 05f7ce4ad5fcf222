import math
import runpy
from pathlib import Path

from conftest import assert_uniform, decode_frames

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "fractal_life.py"
W, H = 320, 180
UNIT = H / 2  # pixels per scene unit


def srgb(color):
    def encode(c):
        return round(255 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055))
    return tuple(encode(c) for c in (color.r, color.g, color.b))


def pixel_of(x, y):
    return int(W / 2 + x * UNIT), int(H / 2 - y * UNIT)


def box(frame, x, y, half=1):
    px, py = pixel_of(x, y)
    return frame.region(px - half, py - half, px + half + 1, py + half + 1)


def test_example_renders_the_zoom_the_board_and_the_turned_badge(tmp_path):
    example = runpy.run_path(str(EXAMPLE))
    out = tmp_path / "fractal_life.mp4"
    example["build"](width=W, height=H, fps=10, seconds=1.0).render(str(out))
    frames = decode_frames(out)
    assert len(frames) == 10

    # The zoom starts centred on (-0.5, 0), inside the set: the deep colour.
    assert_uniform(box(frames[0], 0, 0, 3), srgb(example["DEEP"]), tolerance=8)

    # The life board lives in its corner and changes from frame to frame.
    cx, cy = example["LIFE_CENTRE"]
    half = example["LIFE_CELLS"] * example["LIFE_SCALE"] / 2
    (x0, y0), (x1, y1) = pixel_of(cx - half, cy + half), pixel_of(cx + half, cy - half)
    board = [f.region(x0, y0, x1, y1) for f in (frames[2], frames[6])]
    for pixels in board:
        assert sum(1 for r, g, b in pixels if g > 150 and g > r + 60) > 40
    assert board[0] != board[1]

    # The badge's circle and square turned by the child's angle about the badge centre.
    bx, by = example["BADGE_CENTRE"]
    turn = example["BADGE_ANGLE"]
    c, s = math.cos(turn), math.sin(turn)
    for (lx, ly), colour in [((-0.25, 0.05), example["BLUE"]), ((0.0, 0.05), example["RED"])]:
        x, y = bx + lx * c - ly * s, by + lx * s + ly * c
        assert_uniform(box(frames[9], x, y), srgb(colour), tolerance=10)
