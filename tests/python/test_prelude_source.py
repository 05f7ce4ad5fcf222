"""The prelude's lines show in tracebacks and through inspect."""
import inspect
import linecache
import os
import re
import subprocess
import sys
import traceback

import pytest

import korvel
from korvel import Circle, Color, Dot, Line, Text

PRELUDE_NAME = os.path.join(os.path.dirname(korvel.__file__), "korvel-prelude.py")
PRELUDE_PATH = os.path.join(os.path.dirname(__file__), "..", "..", "src", "python", "prelude.py")


def prelude_lines():
    with open(PRELUDE_PATH, encoding="utf-8") as source:
        return source.read().splitlines()


@pytest.mark.parametrize("call, functions", [
    (lambda: Circle(0, 0, 0.1, Color.RED).rotate(float("nan")), ["_korvel_rotate", "_korvel_finite"]),
    (lambda: Dot(0, 0).scale(0), ["_korvel_scale", "_korvel_positive"]),
    (lambda: Line(0, 0, 1, 1, 0.01, Color.RED).set_opacity(2), ["_korvel_set_opacity", "_korvel_color_with_opacity"]),
    (lambda: Text(0, 0, 0.1, Color.RED, "a").next_to(object()), ["_korvel_next_to", "_korvel_bounds"]),
], ids=["rotate", "scale", "set_opacity", "next_to"])
def test_a_fluent_method_error_shows_the_prelude_lines_it_passed_through(call, functions):
    with pytest.raises((ValueError, TypeError)) as raised:
        call()
    linecache.checkcache()  # as a traceback printer does before reading lines
    frames = [frame for frame in traceback.extract_tb(raised.value.__traceback__) if frame.filename == PRELUDE_NAME]
    lines = prelude_lines()
    assert [frame.name for frame in frames] == functions
    for frame in frames:
        assert frame.line and frame.line == lines[frame.lineno - 1].strip()
    printed = "".join(traceback.format_exception(raised.value))
    assert f'File "{PRELUDE_NAME}", line {frames[-1].lineno}, in {functions[-1]}\n    {frames[-1].line}\n' in printed


def test_inspect_reads_a_fluent_method_from_the_prelude():
    source = inspect.getsource(Circle.shift)
    assert inspect.getsourcefile(Circle.shift) == PRELUDE_NAME
    assert source.startswith("def _korvel_shift(self, dx=None, dy=None):\n")
    start = Circle.shift.__code__.co_firstlineno
    assert source.splitlines() == prelude_lines()[start - 1:start - 1 + len(source.splitlines())]


def test_the_interpreters_own_traceback_printer_shows_the_prelude_line():
    # It reads source files only, not linecache: the installed copy must be the embedded source.
    with open(PRELUDE_NAME, encoding="utf-8") as installed:
        assert installed.read().splitlines() == prelude_lines()
    failed = subprocess.run([sys.executable, "-c", "import korvel; korvel.Dot(0, 0).scale(0)"],
                            capture_output=True, text=True, timeout=60)
    printed = re.search(r'File "(.*)", line (\d+), in _korvel_positive\n(.*)\n', failed.stderr)
    assert printed, failed.stderr
    assert printed[1] == PRELUDE_NAME
    assert printed[3].strip() == prelude_lines()[int(printed[2]) - 1].strip() != ""
