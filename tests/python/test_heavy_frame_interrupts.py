"""Ctrl-C inside one very heavy frame on the CPU backend: the frame stops, not only the next one."""
import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest

# One frame that takes minutes: it only ends early if the signal stops it inside the frame.
HEAVY_FRAME = textwrap.dedent("""
    import signal, sys
    import korvel

    signal.signal(signal.SIGINT, signal.default_int_handler)
    s = korvel.Scene(320, 180, 30, korvel.Color.BLACK)
    if sys.argv[2] == "fractal":
        # Every sample lies inside the set, so each one runs all of max_iter.
        s.add_layer(korvel.Mandelbrot(-0.2, 0.0, 20.0, 2_000_000_000, korvel.Color.BLACK, korvel.Color.WHITE, 1.0))
    else:
        half = korvel.Color(0.5, 0.5, 0.5, 0.5)
        s.add_layer([korvel.Rectangle(0, 0, 4, 3, half) for _ in range(8000)])
    s.wait(1 / 30)
    print("rendering", flush=True)
    try:
        s.render(sys.argv[1])
    except BaseException as e:
        print("raised", repr(e), flush=True)
""")


@pytest.mark.parametrize("content", ["fractal", "many-layers"])
def test_ctrl_c_stops_a_heavy_frame_on_the_cpu(tmp_path, content):
    script = tmp_path / "heavy_frame.py"
    script.write_text(HEAVY_FRAME)
    target = tmp_path / "out.mp4"
    env = dict(os.environ, KORVEL_RENDERER="cpu")
    child = subprocess.Popen([sys.executable, str(script), str(target), content], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, start_new_session=True, env=env)
    try:
        assert child.stdout.readline() == "rendering\n"
        time.sleep(1.0)  # inside the frame
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=30)
        stopped_after = time.monotonic() - sent
    finally:
        child.kill()
        child.wait()
    assert out == "raised KeyboardInterrupt()\n", err
    assert stopped_after < 2.0
    assert not target.exists()
