import json
import struct
import subprocess

import pytest


def f32(x):
    """x rounded to the nearest 32-bit float, as the engine stores it."""
    return struct.unpack("f", struct.pack("f", x))[0]


def probe(path):
    """The video stream's codec, pixel format, size, rate and frame count, as ffprobe reads them."""
    out = subprocess.run(
        ["ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
         "-show_entries", "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames",
         "-of", "json", str(path)],
        check=True, capture_output=True, text=True,
    ).stdout
    return json.loads(out)["streams"][0]


class Frame:
    """One decoded RGB frame."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def region(self, x0, y0, x1, y1):
        """Every pixel of the box [x0, x1) x [y0, y1)."""
        return [self.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]


def decode_frames(path):
    info = probe(path)
    w, h = info["width"], info["height"]
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", str(path), "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
        check=True, capture_output=True,
    ).stdout
    size = w * h * 3
    return [Frame(raw[i:i + size], w, h) for i in range(0, len(raw), size)]


def assert_uniform(pixels, expected, tolerance=3):
    """H.264 in yuv420p is lossy: large flat regions come back within a few levels."""
    worst = max(abs(c - e) for p in pixels for c, e in zip(p, expected))
    assert worst <= tolerance, f"pixels differ from {expected} by up to {worst}"


@pytest.fixture
def video(tmp_path):
    return tmp_path / "out.mp4"
