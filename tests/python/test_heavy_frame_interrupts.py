"""Ctrl-C inside one very heavy frame: the frame stops, not only the next one."""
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
        max_iter = int(sys.argv[3])
        s.add_layer(korvel.Mandelbrot(-0.2, 0.0, 20.0, max_iter, korvel.Color.BLACK, korvel.Color.WHITE, 1.0))
    else:
        half = korvel.Color(0.5, 0.5, 0.5, 0.5)
        s.add_layer([korvel.Rectangle(0, 0, 4, 3, half) for _ in range(8000)])
    s.wait(10)  # a device that draws a frame at once is interrupted between frames
    print("rendering", flush=True)
    try:
        s.render(sys.argv[1])
    except BaseException as e:
        print("raised", repr(e), flush=True)
""")


# A GPU draws a fractal in bands of rows: the interrupt comes between bands. Each band holds at
# least a few rows, so the GPU's fractal costs seconds per frame on a software device, not minutes
# per band.
@pytest.mark.parametrize("renderer,content,max_iter", [
    ("cpu", "fractal", 2_000_000_000),
    ("cpu", "many-layers", 0),
    ("vulkan", "fractal", 20_000),
])
def test_ctrl_c_stops_a_heavy_frame(tmp_path, renderer, content, max_iter):
    script = tmp_path / "heavy_frame.py"
    script.write_text(HEAVY_FRAME)
    target = tmp_path / "out.mp4"
    env = dict(os.environ, KORVEL_RENDERER=renderer)
    child = subprocess.Popen([sys.executable, str(script), str(target), content, str(max_iter)], stdout=subprocess.PIPE,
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
