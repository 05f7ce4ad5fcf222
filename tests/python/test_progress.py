"""The progress line a render shows on a terminal."""
import os
import pty
import subprocess
import sys
import textwrap

import pytest

from korvel import Color, Scene

RENDER = textwrap.dedent("""
    import sys
    import korvel
    s = korvel.Scene(64, 48, 30, korvel.Color.BLACK)
    if sys.argv[2] == "fails":
        s.add_updater(lambda t, dt: 1 / 0 if t > 0.5 else None)
    s.wait(1)
    try:
        s.render(sys.argv[1])
    except ValueError as e:
        print("raised", e, file=sys.stderr)
""")


def render_in_child(tmp_path, terminal, setting=None, outcome="works"):
    """Runs a 30-frame render in a child process; returns what it wrote to standard error."""
    script = tmp_path / "render.py"
    script.write_text(RENDER)
    env = {k: v for k, v in os.environ.items() if k != "KORVEL_PROGRESS"}
    if setting is not None:
        env["KORVEL_PROGRESS"] = setting
    command = [sys.executable, str(script), str(tmp_path / "clip.mp4"), outcome]
    if not terminal:
        return subprocess.run(command, env=env, capture_output=True, timeout=60).stderr.decode()
    controller, terminal_end = pty.openpty()
    child = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=terminal_end)
    os.close(terminal_end)
    written = b""
    while True:
        try:
            chunk = os.read(controller, 4096)
        except OSError:  # the child closed the terminal
            break
        if not chunk:
            break
        written += chunk
    os.close(controller)
    child.wait(timeout=60)
    return written.decode()


@pytest.mark.parametrize("terminal,setting", [(True, None), (True, " "), (True, "1"), (False, "1"), (False, " 1\n")])
def test_the_line_counts_frames_and_ends_cleanly(tmp_path, terminal, setting):
    written = render_in_child(tmp_path, terminal, setting)
    newline = "\r\n" if terminal else "\n"  # a terminal turns line feeds into CR LF
    assert written.startswith("\rclip.mp4  0/30 frames  0%\x1b[K"), repr(written)
    assert written.endswith("\rclip.mp4  30/30 frames  100%  " + written.rsplit("100%  ", 1)[1]), repr(written)
    assert written.endswith(" 0s left\x1b[K" + newline), repr(written)
    assert " fps  " in written


@pytest.mark.parametrize("terminal,setting", [(False, None), (False, ""), (True, "0"), (False, "0")])
def test_no_line_unless_wanted(tmp_path, terminal, setting):
    assert render_in_child(tmp_path, terminal, setting) == ""


def test_a_failed_render_ends_the_line_before_the_error(tmp_path):
    written = render_in_child(tmp_path, terminal=False, setting="1", outcome="fails")
    line, rest = written.rsplit("\x1b[K", 1)
    assert "/30 frames" in line and "30/30" not in line
    assert rest == "\nraised updater failed during render: ZeroDivisionError: division by zero\n"


@pytest.mark.parametrize("value", ["yes", "2", " 3 "])
def test_other_values_are_refused_before_anything_runs(tmp_path, monkeypatch, value):
    monkeypatch.setenv("KORVEL_PROGRESS", value)
    calls = []
    s = Scene(64, 48, 30, Color.BLACK)
    s.add_updater(lambda t, dt: calls.append(t))
    s.wait(0.1)
    with pytest.raises(ValueError) as info:
        s.render(str(tmp_path / "out.mp4"))
    assert str(info.value) == f'KORVEL_PROGRESS must be 0 or 1, not "{value.strip()}"'
    assert calls == [] and os.listdir(tmp_path) == []
