import os
import shutil
import subprocess
import sys

import pytest
from conftest import decode_frames

from korvel import Color, Scene, Svg, Tex, Text

W = Color.WHITE
CIRCLE_SVG = "<svg viewBox='0 0 10 10'><circle cx='5' cy='5' r='4'/></svg>"
HAVE_TEX = shutil.which("latex") is not None and shutil.which("dvisvgm") is not None
ORIGIN_MESSAGE = ("origin must be one of 'center', 'origin', 'top_left', 'top_right', 'bottom_left', or "
                  "'bottom_right' (got '{}')")


def add(shape):
    Scene(32, 32, 10, Color.BLACK).add_layer(shape)


@pytest.mark.parametrize(
    "make,message",
    [
        (lambda: Text(0, 0, 0.1, W, "x", origin="middle"), ORIGIN_MESSAGE.format("middle")),
        (lambda: Text(0, 0, 0, W, "x", origin="middle"), "Text.size must be a finite value > 0"),
        (lambda: Svg(0, 0, 0.5, W, "<svg/>", align="justify"),
         "Tex: align must be one of 'left', 'center', 'right' (got 'justify')"),
        (lambda: Svg(0, 0, 0.5, W, "<svg/>", align="justify", origin="x"),
         "Tex: align must be one of 'left', 'center', 'right' (got 'justify')"),
        (lambda: Tex(0, 0, 0.1, W, "x", font_size=0), "Tex.font_size must be a finite value > 0"),
        (lambda: Tex(float("nan"), 0, 0.1, W, "x", font_size=0), "Tex.cx must be finite"),
        (lambda: Tex(0, 0, 0.1, W, "x", origin="up"), ORIGIN_MESSAGE.format("up")),
    ],
)
def test_construction_checks(make, message):
    with pytest.raises(ValueError) as info:
        make()
    assert str(info.value) == message


@pytest.mark.parametrize(
    "make",
    [
        lambda: Text(0, 0, 0.1, W, 5),
        lambda: Tex(0, 0, 0.1, W, "x", allow_stub=1),
        lambda: Svg(0, 0, 0.1, W, b"<svg/>"),
        lambda: Svg.from_file(os.fsencode("/x.svg"), 0, 0, 1, W),
    ],
)
def test_strings_and_bools_are_not_coerced(make):
    with pytest.raises(TypeError):
        make()


def test_words_and_content_are_checked_again_when_used():
    t = Text(0, 0, 0.1, W, "x", origin="origin")
    add(t)
    t.origin = "bogus"
    with pytest.raises(ValueError) as info:
        add(t)
    assert str(info.value) == ORIGIN_MESSAGE.format("bogus")
    with pytest.raises(ValueError, match="^failed to parse SVG: missing viewBox attribute$"):
        add(Svg(0, 0, 0.5, W, "<svg></svg>"))
    with pytest.raises(ValueError, match="^TeX content must not be empty$"):
        add(Tex(0, 0, 0.1, W, ""))


def test_svg_from_file(tmp_path):
    good = tmp_path / "c.svg"
    good.write_text(CIRCLE_SVG)
    svg = Svg.from_file(str(good), 0, 0, 1, W, origin="top_left")
    assert svg.content == CIRCLE_SVG and svg.origin == "top_left"
    add(svg)
    with pytest.raises(ValueError, match="^Svg.from_file failed to read /nonexistent.svg: "):
        Svg.from_file("/nonexistent.svg", 0, 0, 1, W)
    with pytest.raises(ValueError, match="^Svg.from_file failed to read "):
        Svg.from_file(str(tmp_path), 0, 0, -1, W)  # the read fails before the size check
    bad = tmp_path / "bad.svg"
    bad.write_bytes(b"<svg \xff/>")
    with pytest.raises(ValueError, match="^Svg.from_file failed to read "):
        Svg.from_file(str(bad), 0, 0, 1, W)


def test_tex_without_tools_uses_the_stub_only_when_allowed(tmp_path):
    script = (
        "from korvel import Color, Scene, Tex\n"
        "s = Scene(32, 32, 10, Color.BLACK)\n"
        "s.add_layer(Tex(0, 0, 0.5, Color.WHITE, 'x^2', allow_stub=True))\n"
        "try:\n"
        "    s.add_layer(Tex(0, 0, 0.5, Color.WHITE, 'x^2'))\n"
        "except ValueError as e:\n"
        "    print(e)\n"
    )
    env = dict(os.environ, PATH=str(tmp_path), KORVEL_TEX_CACHE_DIR=str(tmp_path / "cache"))
    env.pop("KORVEL_TEX_BIN", None)
    out = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, timeout=60)
    assert out.stdout.strip() == (
        "required external tool not found in PATH, KORVEL_TEX_BIN, or common TeX Live directories: latex"
    ), out.stderr


def lit(frame, x0, y0, x1, y1):
    return sum(1 for p in frame.region(x0, y0, x1, y1) if max(p) > 128)


def test_text_lights_the_region_of_its_anchor(video):
    s = Scene(128, 64, 10, Color.BLACK)
    s.add_layer(Text(-2, 1, 0.5, W, "HH", origin="top_left"))  # the top-left corner of the frame
    s.wait(0.1)
    s.render(str(video))
    (frame,) = decode_frames(video)
    assert lit(frame, 0, 0, 32, 16) > 40
    assert lit(frame, 40, 0, 128, 64) == 0 and lit(frame, 0, 24, 128, 64) == 0


@pytest.mark.skipif(not HAVE_TEX, reason="latex and dvisvgm are not installed")
def test_tex_formula_lights_its_region(video, tmp_path, monkeypatch):
    monkeypatch.setenv("KORVEL_TEX_CACHE_DIR", str(tmp_path / "cache"))
    s = Scene(128, 64, 10, Color.BLACK)
    s.add_layer(Tex(1, 0, 0.6, W, r"\sum_{k=1}^{n} k"))  # right half
    s.wait(0.1)
    s.render(str(video))
    (frame,) = decode_frames(video)
    assert lit(frame, 64, 0, 128, 64) > 100
    assert lit(frame, 0, 0, 56, 64) == 0
    assert len(os.listdir(tmp_path / "cache")) == 1
