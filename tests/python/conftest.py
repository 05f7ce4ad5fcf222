import json
import os
import struct
import subprocess
import zlib

import pytest


def f32(x):
    """x rounded to the nearest 32-bit float, as the engine stores it."""
    return struct.unpack("f", struct.pack("f", x))[0]


def raised_message(make, kind=ValueError):
    """The message of the exception of the given kind that make() raises."""
    with pytest.raises(kind) as e:
        make()
    return str(e.value)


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


def rgb_pixels(path, width=None, height=None):
    """The RGB bytes of an image or a video's first frame, averaged down to width x height if given."""
    scale = ["-vf", f"scale={width}:{height}:flags=area"] if width else []
    return subprocess.run(["ffmpeg", "-v", "error", "-i", str(path), *scale, "-frames:v", "1", "-f", "rawvideo",
                           "-pix_fmt", "rgb24", "-"], check=True, capture_output=True).stdout


def mean_difference(a, b):
    """The mean absolute difference of two equally long byte strings."""
    assert len(a) == len(b)
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def assert_uniform(pixels, expected, tolerance=3):
    """H.264 in yuv420p is lossy: large flat regions come back within a few levels."""
    worst = max(abs(c - e) for p in pixels for c, e in zip(p, expected))
    assert worst <= tolerance, f"pixels differ from {expected} by up to {worst}"


@pytest.fixture
def video(tmp_path):
    return tmp_path / "out.mp4"


class Image:
    """A decoded 8-bit RGBA PNG file."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.data[i:i + 4])

    def region(self, x0, y0, x1, y1):
        """The distinct pixels of the box [x0, x1) x [y0, y1)."""
        return {self.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)}


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_png(path):
    """Decodes a non-interlaced 8-bit RGBA PNG; anything else fails the calling test."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, chunks = 8, {}
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        assert zlib.crc32(kind + body) == struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        chunks[kind] = chunks.get(kind, b"") + body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert (depth, colour, interlace) == (8, 6, 0), "expected 8-bit RGBA, not interlaced"
    raw, stride = zlib.decompress(chunks[b"IDAT"]), width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up, up_left = previous[i], previous[i - 4] if i >= 4 else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, up_left))[kind]
            row[i] = (row[i] + predictor) & 0xFF
        rows.append(bytes(row))
        previous = row
    return Image(b"".join(rows), width, height)


# Sizes of the long fuzz and soak runs when asked for on the command line (None: the short runs).
LONG_RUNS = {}


def pytest_configure(config):
    LONG_RUNS["fuzz"] = config.getoption("--fuzz-examples")
    LONG_RUNS["soak"] = config.getoption("--soak-renders")


def pytest_addoption(parser):
    parser.addoption("--fuzz-examples", type=int, default=None,
                     help="examples per fuzz test (default: a short run of a few seconds)")
    parser.addoption("--soak-renders", type=int, default=None,
                     help="failing renders in the fault soak (default: a short run)")


def processes_naming(text):
    """Process ids whose command line mentions `text` (a unique path, say)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if text.encode() in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found
