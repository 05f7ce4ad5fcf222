"""The files a render writes: only a whole video ever replaces the target, whatever goes wrong,
and the path names one file, never a pattern, protocol or option."""
import os
import random
import signal
import subprocess
import sys
import threading
import time

import pytest
from conftest import decode_frames, probe, processes_naming
from test_interrupts import LONG_RENDER

from korvel import Circle, Color, Scene

W, H = 96, 64

def short_video(path, frames=3, color=Color.RED):
    s = Scene(W, H, 10, Color.BLACK)
    s.add_layer(Circle(0, 0, 0.5, color))
    s.wait(frames / 10)
    s.render(str(path))


def entries(directory):
    return sorted(os.listdir(directory))


def raising_at_frame_50(s):
    s.add_updater(lambda t, dt: 1 / 0 if t >= 5 else None)


@pytest.mark.parametrize("spoil,raised", [
    (raising_at_frame_50, ValueError),
    (lambda s: s.add_updater(lambda t, dt: (_ for _ in ()).throw(KeyboardInterrupt)), KeyboardInterrupt),
], ids=["updater-fails", "interrupted-in-a-callback"])
def test_a_failed_render_keeps_the_earlier_video_byte_for_byte(tmp_path, spoil, raised):
    target = tmp_path / "out.mp4"
    short_video(target)
    earlier = target.read_bytes()
    s = Scene(W, H, 10, Color.BLACK)
    s.wait(8)
    spoil(s)
    with pytest.raises(raised):
        s.render(str(target))
    assert target.read_bytes() == earlier
    assert entries(tmp_path) == ["out.mp4"]


def start_long_render(tmp_path, target):
    script = tmp_path / "long_render.py"
    script.write_text(LONG_RENDER)
    child = subprocess.Popen([sys.executable, str(script), str(target), "none"], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, start_new_session=True)
    assert child.stdout.readline() == "rendering\n"
    time.sleep(1.5)  # well inside the frame loop
    assert processes_naming(str(tmp_path / ".out.mp4.")), "ffmpeg should be writing the staged file"
    return child


def gone_soon(text):
    for _ in range(200):
        if not processes_naming(text):
            return True
        time.sleep(0.01)
    return False


def test_an_interrupted_render_keeps_the_earlier_video(tmp_path):
    target = tmp_path / "out.mp4"
    short_video(target)
    earlier = target.read_bytes()
    child = start_long_render(tmp_path, target)
    try:
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=10)
    finally:
        child.kill()
        child.wait()
    assert out == "raised KeyboardInterrupt()\n", err
    assert target.read_bytes() == earlier
    assert entries(tmp_path) == ["long_render.py", "out.mp4"]


def test_a_killed_render_leaves_no_video_and_the_next_render_clears_what_it_left(tmp_path):
    target = tmp_path / "out.mp4"
    child = start_long_render(tmp_path, target)
    child.kill()
    child.wait()
    assert gone_soon(str(tmp_path)), "ffmpeg dies with the render"
    assert not target.exists()
    left = [name for name in entries(tmp_path) if name != "long_render.py"]
    assert all(name.startswith(".out.mp4.") and name.endswith(".part") for name in left), left
    (tmp_path / ".out.mp4.1.not-ours.part").write_text("someone else's")
    short_video(target)
    assert int(probe(target)["nb_read_frames"]) == 3
    assert entries(tmp_path) == [".out.mp4.1.not-ours.part", "long_render.py", "out.mp4"]


def busy_video(path, frames, color, halfway=None):
    """Frames full of small moving dots, so that ffmpeg writes to the file as it goes; halfway
    (an optional callable) runs once, in the middle of the render."""
    rng = random.Random(frames)

    def dots(t, dt):
        if halfway and t >= frames / 20:
            halfway()
        return [Circle(rng.uniform(-1.7, 1.7), rng.uniform(-1, 1), 0.03, Color.WHITE) for _ in range(300)]

    s = Scene(320, 180, 10, Color.BLACK)
    s.add_layer(Circle(0, 0, 0.5, color))
    s.add_updater(dots)
    s.wait(frames / 10)
    s.render(str(path))


def test_two_renders_to_one_path_leave_one_whole_video(tmp_path):
    target = tmp_path / "out.mp4"
    # Each render has its own length and colour, so that a mix of the two shows: a short render
    # runs from start to end while a long one waits halfway (its first frames written).
    halfway, short_done = threading.Event(), threading.Event()

    def wait_for_the_short_render():
        if not halfway.is_set():
            halfway.set()
            short_done.wait(60)

    long_render = threading.Thread(target=busy_video, args=(target, 60, Color(1, 0, 0, 1), wait_for_the_short_render))
    long_render.start()
    try:
        assert halfway.wait(60)
        busy_video(target, 5, Color(0, 0, 1, 1))
    finally:
        short_done.set()
        long_render.join()
    frames = decode_frames(target)
    reds = {frame.pixel(160, 90)[0] > 128 for frame in frames}
    assert len(reds) == 1, "frames of both renders in one file"
    assert len(frames) == (60 if reds.pop() else 5)
    assert entries(tmp_path) == ["out.mp4"]


@pytest.mark.parametrize("name", ["x%d.png", "file:y.mp4", "-y.mp4", "pipe:1", "concat:a|b"])
def test_the_path_is_one_file_never_a_pattern_protocol_or_option(tmp_path, monkeypatch, name):
    monkeypatch.chdir(tmp_path)
    short_video(name, frames=2)
    assert entries(tmp_path) == [name]
    copy = tmp_path.parent / f"{tmp_path.name}-copy.mp4"  # a name that ffprobe, too, reads as a file
    copy.write_bytes((tmp_path / name).read_bytes())
    assert int(probe(copy)["nb_read_frames"]) == 2


@pytest.fixture
def tiny_filesystem(tmp_path):
    """A 32 KiB file system, mounted for the test (skipped where mounting is not allowed)."""
    mount = tmp_path / "small"
    mount.mkdir()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=32k", "tmpfs", str(mount)],
                      capture_output=True).returncode != 0:
        pytest.skip("cannot mount a tmpfs here")
    try:
        yield mount
    finally:
        subprocess.run(["umount", "-l", str(mount)], check=True)


@pytest.mark.parametrize("filled_kib", [24, 26, 28])
def test_a_full_disk_is_never_a_success(tiny_filesystem, filled_kib):
    target = tiny_filesystem / "out.mp4"
    target.write_bytes(b"earlier video")
    (tiny_filesystem / "filler").write_bytes(b"\0" * (filled_kib * 1024 - 4096))
    s = Scene(320, 180, 30, Color.BLACK)
    s.add_layer(Circle(0, 0, 0.5, Color.RED))
    s.add_updater(lambda t, dt: Circle(t - 0.5, 0, 0.2, Color.WHITE))  # frames that do not compress away
    s.wait(1)
    with pytest.raises(OSError) as info:
        s.render(str(target))
    assert str(info.value).startswith("render failed: "), info.value
    assert target.read_bytes() == b"earlier video"
    assert entries(tiny_filesystem) == ["filler", "out.mp4"]
