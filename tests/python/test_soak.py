"""A fault soak: renders that fail in varied ways leave no file, no child process, no temporary
directory, no open descriptor and no memory behind.

Short by default; the long run: pytest tests/python/test_soak.py --soak-renders 1000 -s
"""
import os
import random
import signal

import pytest
from conftest import LONG_RUNS

from korvel import Circle, Color, Scene

FRAMES = 10


def children():
    """Our direct child processes, but for the helper that multiprocessing keeps for the life of
    the process once any test has used a process pool."""
    mine = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read()
        except OSError:
            continue
        if int(stat.rsplit(")", 1)[1].split()[1]) == os.getpid() and b"multiprocessing.resource_tracker" not in command:
            mine.append(int(pid))
    return mine


def open_descriptors():
    return len(os.listdir("/proc/self/fd"))


def resident_kib():
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def raise_at(frame, error):
    def updater(t, dt):
        if round(t * 10) == frame:
            raise error
    return updater


def kill_ffmpeg_at(frame):
    def updater(t, dt):
        if round(t * 10) == frame:
            for pid in children():
                os.kill(pid, signal.SIGKILL)
    return updater


def interrupt_soon(rng):
    def interrupt(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGALRM, interrupt)
    signal.setitimer(signal.ITIMER_REAL, rng.uniform(0.01, 0.6))


def one_failing_render(kind, rng, folder, monkeypatch):
    s = Scene(32, 32, 10, Color.BLACK)
    s.add_layer(Circle(0, 0, 0.5, Color.RED))
    s.wait(FRAMES / 10)
    target, expected = folder / "out.mp4", OSError
    if kind == "updater raises":
        s.add_updater(raise_at(rng.randrange(FRAMES), ZeroDivisionError("at a random frame")))
        expected = ValueError
    elif kind == "ffmpeg killed":
        s.add_updater(kill_ffmpeg_at(rng.randrange(FRAMES)))
    elif kind == "missing directory":
        target = folder / "missing" / "out.mp4"
    elif kind == "directory as path":
        target = folder / "directory.mp4"
    elif kind == "unavailable encoder":
        monkeypatch.setenv("KORVEL_FFMPEG_ENCODER", "nosuch")
    elif kind == "interrupt":
        s.wait(36000)  # the timer fires long before the end, however fast frames are
        interrupt_soon(rng)
        expected = KeyboardInterrupt
    try:
        with pytest.raises(expected):
            s.render(str(target))
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, signal.SIG_DFL)
        monkeypatch.delenv("KORVEL_FFMPEG_ENCODER", raising=False)
    assert not target.is_file(), kind


KINDS = ["updater raises", "ffmpeg killed", "missing directory", "directory as path", "unavailable encoder",
         "interrupt"]


def test_failing_renders_leave_nothing_behind(tmp_path, monkeypatch):
    warm_up = 2 * len(KINDS)
    renders = max(LONG_RUNS["soak"] or 0, warm_up + len(KINDS))
    rng = random.Random(13)
    temporary = tmp_path / "tmp"
    temporary.mkdir()
    monkeypatch.setenv("TMPDIR", str(temporary))
    output = tmp_path / "out"
    output.mkdir()
    (output / "directory.mp4").mkdir()
    # Warm up with each kind twice (the GPU driver's caches grow over the first renders), then measure.
    for kind in KINDS * 2:
        one_failing_render(kind, rng, output, monkeypatch)
    descriptors, memory = open_descriptors(), resident_kib()
    for i in range(renders - warm_up):
        one_failing_render(rng.choice(KINDS), rng, output, monkeypatch)
    growth = resident_kib() - memory
    print(f"\nsoak: {renders} failing renders, descriptors {descriptors} -> {open_descriptors()}, "
          f"resident memory {memory} KiB -> {memory + growth} KiB ({growth:+d} KiB)")
    assert os.listdir(output) == ["directory.mp4"]
    assert os.listdir(output / "directory.mp4") == []
    assert os.listdir(temporary) == []
    assert children() == []
    assert open_descriptors() == descriptors
    assert growth < 8 * 1024
