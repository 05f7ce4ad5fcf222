"""Which ffmpeg renders run: the one on PATH, else the binary of the imageio-ffmpeg package."""
import os
import shutil
import sys
import types

import pytest
from conftest import probe

import korvel
from korvel import Color, Scene

SYSTEM_FFMPEG = shutil.which("ffmpeg")
NO_ENCODER = "ffmpeg has no supported H.264 encoder; tried libx264 and libopenh264"


@pytest.fixture
def tools(tmp_path, monkeypatch):
    """A PATH of its own (no ffmpeg yet) and a log of every run of the ffmpeg stand-ins below."""
    bin_dir = tmp_path / "bin"
    bin_dir.mkdir()
    monkeypatch.setenv("PATH", str(bin_dir))
    monkeypatch.setenv("KORVEL_RENDERER", "cpu")
    monkeypatch.delenv("KORVEL_FFMPEG_ENCODER", raising=False)
    log = tmp_path / "runs.log"

    def ffmpeg(path, name):
        """An ffmpeg at `path` that logs its runs as `name` and hands them to the real one."""
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f'#!/bin/sh\necho "{name} $1 $2" >> {log}\nexec {SYSTEM_FFMPEG} "$@"\n')
        path.chmod(0o755)
        return path

    def runs():
        return log.read_text().splitlines() if log.exists() else []

    return types.SimpleNamespace(bin=bin_dir, ffmpeg=ffmpeg, runs=runs)


def package(monkeypatch, get_ffmpeg_exe):
    """Stands in for the imageio-ffmpeg package; None: not installed."""
    module = None
    if get_ffmpeg_exe is not None:
        module = types.ModuleType("imageio_ffmpeg")
        module.get_ffmpeg_exe = get_ffmpeg_exe
    monkeypatch.setitem(sys.modules, "imageio_ffmpeg", module)


def small_scene():
    s = Scene(32, 32, 10, Color.BLACK)
    s.wait(0.2)
    return s


def render_small(path):
    small_scene().render(str(path))


@pytest.mark.parametrize("on_path, packaged, used", [
    (True, False, "path"),
    (True, True, "path"),  # the package is only asked when PATH has none
    (False, True, "packaged"),
])
def test_render_runs_the_ffmpeg_on_path_else_the_packaged_one(tools, tmp_path, monkeypatch, on_path, packaged, used):
    if on_path:
        tools.ffmpeg(tools.bin / "ffmpeg", "path")
    binary = tools.ffmpeg(tmp_path / "site" / "ffmpeg-linux-x86_64", "packaged")
    package(monkeypatch, (lambda: str(binary)) if packaged else None)
    video = tmp_path / "out.mp4"
    render_small(video)
    # One probe finds libx264, then the encoding run.
    assert tools.runs() == [f"{used} -hide_banner -encoders", f"{used} -hide_banner -loglevel"]
    monkeypatch.setenv("PATH", os.path.dirname(SYSTEM_FFMPEG))
    assert int(probe(video)["nb_read_frames"]) == 2


def no_binary():
    raise RuntimeError("No ffmpeg exe could be found.")


@pytest.mark.parametrize("get_ffmpeg_exe", [None, no_binary], ids=["not installed", "no binary"])
def test_without_any_ffmpeg_the_failure_notes_both_ways_to_get_one(tools, tmp_path, monkeypatch, get_ffmpeg_exe):
    package(monkeypatch, get_ffmpeg_exe)
    video = tmp_path / "out.mp4"
    renders = [
        (render_small, "render failed: "),
        (lambda path: small_scene().render_range(path, 0, 1), "render failed: "),
        (korvel.render_silence_to, ""),
    ]
    for render, prefix in renders:
        with pytest.raises(OSError) as failure:
            render(str(video))
        assert str(failure.value) == prefix + NO_ENCODER
        (note,) = failure.value.__notes__
        assert "apt-get install ffmpeg" in note and "pip install 'korvel[ffmpeg]'" in note
        assert not video.exists()


def test_an_ffmpeg_without_h264_fails_without_the_note(tools, tmp_path, monkeypatch):
    # Found, but it lists no encoder: getting an ffmpeg is not the remedy.
    silent = tools.bin / "ffmpeg"
    silent.write_text("#!/bin/sh\nexit 0\n")
    silent.chmod(0o755)
    package(monkeypatch, None)
    with pytest.raises(OSError) as failure:
        render_small(tmp_path / "out.mp4")
    assert str(failure.value) == "render failed: " + NO_ENCODER
    assert not hasattr(failure.value, "__notes__")
