"""Ctrl-C and other signals during a render, and other Python threads while it runs."""
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time

import pytest
from conftest import decode_frames, longest_gap, probe, processes_naming, ticks_during

from korvel import Circle, Color, Scene, Text

# A render of several minutes: it only ends early if the signal stops it.
LONG_RENDER = textwrap.dedent("""
    import signal, sys
    import korvel

    class Stop(Exception):
        pass

    def stop(signum, frame):
        raise Stop("asked to stop")

    # Installed explicitly: a child of a non-interactive shell may inherit SIGINT ignored.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGUSR1, stop)
    s = korvel.Scene(160, 90, 30, korvel.Color.BLACK)
    s.add_layer(korvel.Circle(0, 0, 0.5, korvel.Color.RED))
    if sys.argv[2] == "updater":
        s.add_updater(lambda t, dt: korvel.Circle(t % 1, 0, 0.2, korvel.Color.WHITE))
    s.wait(600)
    print("rendering", flush=True)
    try:
        s.render(sys.argv[1])
    except BaseException as e:
        print("raised", repr(e), flush=True)
""")


@pytest.mark.parametrize(
    "callbacks,send,raised",
    [
        ("none", lambda p: p.send_signal(signal.SIGINT), "raised KeyboardInterrupt()"),
        ("updater", lambda p: p.send_signal(signal.SIGINT), "raised KeyboardInterrupt()"),
        # Ctrl-C on a terminal signals the whole process group, ffmpeg included.
        ("none", lambda p: os.killpg(p.pid, signal.SIGINT), "raised KeyboardInterrupt()"),
        ("updater", lambda p: p.send_signal(signal.SIGUSR1), "raised Stop('asked to stop')"),
    ],
    ids=["sigint", "sigint-in-callbacks", "sigint-to-the-group", "raising-handler"],
)
def test_a_raising_signal_handler_stops_the_render(tmp_path, callbacks, send, raised):
    script = tmp_path / "long_render.py"
    script.write_text(LONG_RENDER)
    target = tmp_path / "out.mp4"
    child = subprocess.Popen([sys.executable, str(script), str(target), callbacks], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, start_new_session=True)
    try:
        assert child.stdout.readline() == "rendering\n"
        time.sleep(1.5)  # well inside the frame loop
        assert processes_naming(str(target)), "ffmpeg should be running"
        send(child)
        out, err = child.communicate(timeout=10)
    finally:
        child.kill()
        child.wait()
    assert out == raised + "\n", err
    assert not target.exists()
    assert os.listdir(tmp_path) == ["long_render.py"]
    assert processes_naming(str(target)) == []


def test_a_handler_that_does_not_raise_lets_the_render_go_on(video):
    calls = []
    previous = signal.signal(signal.SIGUSR1, lambda signum, frame: calls.append(signum))
    try:
        s = Scene(64, 48, 30, Color.BLACK)
        s.add_updater(lambda t, dt: os.kill(os.getpid(), signal.SIGUSR1) if t < 0.5 else None)
        s.wait(1)
        s.render(str(video))
    finally:
        signal.signal(signal.SIGUSR1, previous)
    assert len(calls) >= 15
    assert probe(video)["nb_read_frames"] == "30"


def test_other_threads_run_while_frames_are_drawn(video):
    errors = []
    s = Scene(320, 180, 30, Color.BLACK)
    s.add_layer(Circle(0, 0, 0.5, Color.RED))
    s.wait(2)

    def touch_scene():
        try:
            s.fps  # the scene belongs to the thread that created it
        except RuntimeError as e:
            errors.append(str(e))

    stamps = ticks_during(lambda: s.render(str(video)), touch_scene)
    assert len(stamps) > 102
    assert longest_gap(stamps) < (stamps[-1] - stamps[0]) / 4, "the thread was held up for most of the render"
    assert errors and set(errors) == {"Scene objects can only be used from the thread that created them"}
    assert probe(video)["nb_read_frames"] == "60"


def test_scenes_render_in_several_threads_at_once(tmp_path):
    def render(path):
        s = Scene(64, 48, 10, Color.BLACK)
        s.add_layer([Circle(0.2, 0, 0.4, Color.RED), Text(0, 0.5, 0.3, Color.WHITE, "threads")])
        s.add_updater(lambda t, dt: Circle(t - 0.5, 0, 0.1, Color.WHITE))
        s.wait(1)
        s.render(str(path))

    render(tmp_path / "alone.mp4")
    threads = [threading.Thread(target=render, args=(tmp_path / f"together{i}.mp4",)) for i in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    alone = [frame.data for frame in decode_frames(tmp_path / "alone.mp4")]
    assert len(alone) == 10
    for i in range(2):
        assert [frame.data for frame in decode_frames(tmp_path / f"together{i}.mp4")] == alone
