import errno
import os
import re
import shutil
import subprocess
import sys

import pytest
from conftest import assert_uniform, decode_frames, probe

import korvel
from korvel import Circle, Color, Rectangle, Scene, Square

W, H = 96, 64


def test_video_format_size_rate_and_frame_count(video):
    s = Scene(W, H, 25, Color.BLACK)
    s.add_layer(Circle(0, 0, 0.5, Color.RED))
    s.wait(0.4)
    s.wait(0)
    assert s.render(str(video)) is None
    info = probe(video)
    assert info["codec_name"] == "h264" and info["pix_fmt"] == "yuv420p"
    assert (info["width"], info["height"], info["r_frame_rate"]) == (W, H, "25/1")
    assert int(info["nb_read_frames"]) == 11


def test_colours_are_encoded_as_srgb(video):
    s = Scene(W, H, 10, Color(0.5, 0.5, 0.5, 1))
    s.add_layer(Rectangle(W / H / 2, 0, W / H, 2, Color(1, 1, 1, 0.5)))  # right half: white at half alpha
    s.wait(0.1)
    s.render(str(video))
    (frame,) = decode_frames(video)
    assert_uniform(frame.region(4, 4, W // 2 - 4, H - 4), (188, 188, 188))
    assert_uniform(frame.region(W // 2 + 4, 4, W - 4, H - 4), (225, 225, 225))


def test_drawing_order_is_layer_then_id(video):
    red, white = Color.RED, Color.WHITE
    under = Square(0, 0, 1.5, red)
    over = Square(0, 0, 1.5, white)
    bottom = Square(0, 0, 1.9, Color(0, 0, 1, 1))
    s = Scene(W, H, 10, Color.BLACK)
    s.add_layer([over, under])  # same layer: the older (lower id) square is drawn first
    s.add_layer((bottom, -5))   # a lower layer goes underneath although added last
    s.wait(0.1)
    s.render(str(video))
    (frame,) = decode_frames(video)
    assert_uniform(frame.region(W // 2 - 4, H // 2 - 4, W // 2 + 4, H // 2 + 4), (255, 255, 255))
    # The blue square shows around the 1.5 squares: between 0.75 and 0.95 units from the centre.
    blue = frame.pixel(W // 2, int(H / 2 - 0.85 * H / 2))
    assert blue[2] > 200 and blue[0] < 40


def test_pixel_mode_maps_into_the_frame(video):
    s = Scene(W, H, 10, Color.BLACK, coord_mode="pixel")
    s.add_layer(Rectangle(24, 16, 48, 32, Color.WHITE))  # the top-left quarter
    s.wait(0.1)
    s.render(str(video))
    (frame,) = decode_frames(video)
    assert_uniform(frame.region(2, 2, 22, 14), (255, 255, 255), tolerance=6)
    assert_uniform(frame.region(W // 2 + 4, H // 2 + 4, W - 2, H - 2), (0, 0, 0), tolerance=6)


def test_rendering_twice_gives_the_same_frames_and_the_scene_can_grow(tmp_path):
    s = Scene(W, H, 10, Color.BLACK)
    s.add_layer(Circle(0.2, 0.1, 0.4, Color.RED))
    s.wait(0.2)
    first, second = tmp_path / "a.mp4", tmp_path / "b.mp4"
    s.render(str(first))
    s.render(str(second))
    assert [f.data for f in decode_frames(first)] == [f.data for f in decode_frames(second)]
    s.wait(0.1)
    s.render(str(second))
    assert int(probe(second)["nb_read_frames"]) == 3


def test_encoder_failure_is_reported_and_leaves_no_file(tmp_path):
    target = tmp_path / "missing-dir" / "out.mp4"
    s = Scene(W, H, 10, Color.BLACK)
    s.wait(0.1)
    with pytest.raises(OSError) as info:
        s.render(str(target))
    assert str(info.value).startswith("render failed: ")
    assert not target.exists()


def test_odd_sizes_fail_while_writing_and_name_their_cause(tmp_path):
    path = tmp_path / "out.mp4"
    path.write_bytes(b"earlier video")
    s = Scene(321, 181, 10, Color.BLACK)
    s.wait(1)  # more than the pipe holds, so ffmpeg quits while frames are still being written
    with pytest.raises(OSError) as info:
        s.render(str(path))
    message = str(info.value)
    prefix = "render failed: " + os.strerror(errno.EPIPE) + "; ffmpeg said: "
    assert message.startswith(prefix), message
    said = message[len(prefix):]
    assert "width not divisible by 2 (321x181)" in said and len(said) <= 400, message
    assert os.listdir(tmp_path) == ["out.mp4"] and path.read_bytes() == b"earlier video"


@pytest.mark.parametrize(
    "make,reason",
    [
        (lambda d: d / "missing-dir" / "out.mp4", errno.ENOENT),
        (lambda d: (d / "dir.mp4").mkdir() or d / "dir.mp4", errno.EISDIR),
    ],
    ids=["missing-directory", "directory"],
)
def test_unusable_paths_fail_before_ffmpeg_starts(tmp_path, make, reason):
    path = make(tmp_path)
    s = Scene(W, H, 10, Color.BLACK)
    s.wait(0.1)
    with pytest.raises(OSError) as info:
        s.render(str(path))
    assert str(info.value) == f'render failed: "{path}": {os.strerror(reason)}'
    assert not path.is_file()
    assert path.is_dir() == (path.name == "dir.mp4"), "the directory given as the path stays"
    assert not path.is_dir() or os.listdir(path) == []


def run_without_gpu(tmp_path, target, renderer):
    """Renders a short scene in a child process that sees no Vulkan driver; returns its output."""
    script = (
        "import korvel\n"
        "s = korvel.Scene(32, 32, 10, korvel.Color.BLACK)\n"
        "s.wait(0.1)\n"
        "try:\n"
        f"    s.render({str(target)!r})\n"
        "    print('rendered')\n"
        "except OSError as e:\n"
        "    print(e)\n"
    )
    env = dict(os.environ, VK_ICD_FILENAMES=str(tmp_path / "no-such-icd.json"), VK_DRIVER_FILES=str(tmp_path / "none.json"))
    env.pop("KORVEL_RENDERER", None)
    if renderer is not None:
        env["KORVEL_RENDERER"] = renderer
    return subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, timeout=60)


def test_no_gpu_adapter_fails_before_any_file_is_written_on_vulkan(tmp_path):
    target = tmp_path / "out.mp4"
    out = run_without_gpu(tmp_path, target, "vulkan")
    assert out.stdout.startswith("render failed: "), out.stdout + out.stderr
    assert not target.exists()


@pytest.mark.parametrize("renderer", [None, "auto", "cpu"])
def test_without_gpu_the_default_renders_on_the_cpu(tmp_path, renderer):
    target = tmp_path / "out.mp4"
    out = run_without_gpu(tmp_path, target, renderer)
    assert out.stdout == "rendered\n", out.stdout + out.stderr
    assert int(probe(target)["nb_read_frames"]) == 1


@pytest.mark.parametrize("value,shown", [("gpu", "gpu"), ("CPU", "CPU"), (" vulkan x\n", "vulkan x")])
def test_unknown_renderer_fails_before_anything_runs(tmp_path, monkeypatch, value, shown):
    monkeypatch.setenv("KORVEL_RENDERER", value)
    target = tmp_path / "out.mp4"
    calls = []
    s = Scene(W, H, 10, Color.BLACK)
    s.add_updater(lambda t, dt: calls.append(t))
    s.wait(0.1)
    message = f'KORVEL_RENDERER must be "auto", "vulkan" or "cpu", not "{shown}"'
    with pytest.raises(ValueError, match="^" + re.escape(message) + "$"):
        s.render(str(target))
    with pytest.raises(ValueError, match="^" + re.escape(message) + "$"):
        korvel.render_silence_to(str(target))
    assert calls == [] and not target.exists()


@pytest.mark.parametrize("value", ["", "  ", " cpu\t"])
def test_blank_or_padded_renderer_settings_are_read_as_unset_or_trimmed(video, monkeypatch, value):
    monkeypatch.setenv("KORVEL_RENDERER", value)
    assert korvel.render_silence_to(str(video)) is None
    assert probe(video)["nb_read_frames"] == "30"


def test_render_silence_to(tmp_path, video):
    assert korvel.render_silence_to(str(video)) is None
    info = probe(video)
    assert (info["width"], info["height"], info["r_frame_rate"], info["nb_read_frames"]) == (640, 480, "30/1", "30")
    assert_uniform(decode_frames(video)[-1].region(0, 0, 640, 480), (0, 0, 0))
    with pytest.raises(TypeError):
        korvel.render_silence_to(tmp_path)
    with pytest.raises(OSError):
        korvel.render_silence_to(str(tmp_path / "missing" / "x.mp4"))
    assert not (tmp_path / "missing").exists()


@pytest.mark.skipif(shutil.which("readelf") is None, reason="needs readelf")
def test_module_loads_the_vulkan_library_only_when_rendering_on_it():
    # Linked without it, korvel imports and renders on the CPU where no Vulkan loader exists.
    dynamic = subprocess.run(["readelf", "-d", korvel.__file__], capture_output=True, text=True, check=True).stdout
    needed = [line for line in dynamic.splitlines() if "(NEEDED)" in line]
    assert needed and not any("libvulkan" in line for line in needed), needed
