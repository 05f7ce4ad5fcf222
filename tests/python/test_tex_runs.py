"""TeX tool runs in practice: the time limit, errors that name their cause, file access closed to
the working directory, and many formulas typeset at once by one extraction."""
import os
import shutil
import signal
import stat
import subprocess
import sys
import textwrap
import threading
import time

import pytest

from conftest import decode_frames, processes_naming
from korvel import Circle, Color, Scene, Tex

W = Color.WHITE
HAVE_TEX = shutil.which("latex") is not None and shutil.which("dvisvgm") is not None
needs_tex = pytest.mark.skipif(not HAVE_TEX, reason="latex and dvisvgm are not installed")
SQUARE_SVG = "<svg viewBox='0 0 10 10'><path d='M0 0H10V10H0Z'/></svg>"
SEARCH_PATH = os.environ.get("PATH", os.defpath)


@pytest.fixture
def dirs(tmp_path, monkeypatch):
    """Private temporary and cache directories for the runs."""
    temp, cache = tmp_path / "tmp", tmp_path / "cache"
    temp.mkdir()
    monkeypatch.setenv("TMPDIR", str(temp))
    monkeypatch.setenv("KORVEL_TEX_CACHE_DIR", str(cache))
    monkeypatch.delenv("KORVEL_TEX_TIMEOUT", raising=False)
    return temp, cache


def add(*items):
    Scene(64, 48, 30, Color.BLACK).add_layer(list(items))


@needs_tex
def test_a_formula_that_never_ends_is_stopped_at_the_limit(dirs, monkeypatch):
    temp, cache = dirs
    monkeypatch.setenv("KORVEL_TEX_TIMEOUT", "2")
    with pytest.raises(ValueError) as error:
        add(Tex(0, 0, 0.3, W, r"\def\a{\a}\a"))
    assert str(error.value) == "latex failed: timed out after 2 s"
    assert os.listdir(temp) == []
    assert processes_naming(str(temp)) == []
    assert not cache.exists()
    add(Tex(0, 0, 0.3, W, r"\def\a{\a}\a", allow_stub=True))  # the placeholder


@needs_tex
@pytest.mark.parametrize("formula, message", [
    (r"\frac{1}{", "latex failed: ! File ended while scanning use of \\frac ."),
    (r"\undefinedmacro x", "latex failed: ! Undefined control sequence.\nl.6 $\\undefinedmacro"),
])
def test_ordinary_mistakes_name_their_cause(dirs, formula, message):
    with pytest.raises(ValueError) as error:
        add(Tex(0, 0, 0.3, W, formula))
    assert str(error.value) == message


@needs_tex
def test_files_outside_the_working_directory_are_closed(dirs, tmp_path, monkeypatch):
    temp, cache = dirs
    outside = tmp_path / "outside.tex"
    outside.write_text("SECRET")
    for formula in (r"\input{/etc/hostname}", rf"\input{{{outside}}}", r"\input{../outside}"):
        with pytest.raises(ValueError) as error:
            add(Tex(0, 0, 0.3, W, formula))
        assert str(error.value).startswith("latex failed: ")
        assert "(openin_any = p)" in str(error.value)
    assert os.listdir(temp) == []

    formula = r"\sum_{k=1}^{n} \frac{1}{\sqrt{k}}"
    add(Tex(0, 0, 0.3, W, formula))
    assert len(os.listdir(cache)) == 1
    # Served from the cache with no tool reachable.
    monkeypatch.setenv("PATH", str(tmp_path / "no-tools"))
    monkeypatch.delenv("KORVEL_TEX_BIN", raising=False)
    add(Tex(0, 0, 0.3, W, formula))


def install_stand_ins(bin_dir, log, latex_body):
    """A latex that logs "start <formula> <ns>" and "end ..." around `latex_body`, and a dvisvgm
    that writes a square."""
    bin_dir.mkdir()
    stamp = f'$(sed -n 6p formula.tex) $(date +%s%N)" >> "{log}"\n'
    scripts = {
        "latex": f'echo "start {stamp}{latex_body}\necho "end {stamp}touch formula.dvi\n',
        "dvisvgm": f'for a in "$@"; do case "$a" in --output=*) echo "{SQUARE_SVG}" > "${{a#--output=}}";; esac; done\n',
    }
    for name, body in scripts.items():
        path = bin_dir / name
        path.write_text("#!/bin/sh\nPATH=$PATH:/usr/bin:/bin\n" + body)
        path.chmod(stat.S_IRWXU)


@pytest.fixture
def stand_ins(dirs, tmp_path, monkeypatch):
    """Installs stand-in tools, alone on PATH; returns the installer's log reader."""
    log = tmp_path / "log"
    monkeypatch.setenv("PATH", str(tmp_path / "bin"))
    monkeypatch.delenv("KORVEL_TEX_BIN", raising=False)

    def install(latex_body):
        install_stand_ins(tmp_path / "bin", log, latex_body)
        return lambda: [line.split() for line in log.read_text().splitlines()]
    return install


def most_at_once(events):
    changes = sorted((int(nanos), 1 if word == "start" else -1) for word, _, nanos in events)
    now = most = 0
    for _, change in changes:
        now += change
        most = max(most, now)
    return most


def test_cold_formulas_are_typeset_concurrently_one_per_core(stand_ins, dirs, video, monkeypatch):
    _, cache = dirs
    read_log = stand_ins("sleep 0.5")
    cores = len(os.sched_getaffinity(0))
    s = Scene(96, 64, 10, Color.BLACK)
    # Eight formulas down the left half, between other shapes and in layered tuples.
    formulas = [Tex(-1.2, 0.9 - 0.25 * i, 0.1, W, f"x_{i}") for i in range(8)]
    s.add_layer([formulas[:3], Circle(1, 0, 0.3, W), [(f, 2) for f in formulas[3:]]])
    events = read_log()
    assert sorted(formula for word, formula, _ in events if word == "start") == sorted(f"$x_{i}$" for i in range(8))
    assert most_at_once(events) == min(cores, 8)
    assert len(os.listdir(cache)) == 8

    # Each outline went to its own record: a small square at each formula's place.
    monkeypatch.setenv("PATH", SEARCH_PATH)  # for ffmpeg
    s.wait(0.1)
    s.render(str(video))
    (frame,) = decode_frames(video)
    for i in range(8):
        y = round(32 - 32 * (0.9 - 0.25 * i))
        assert max(frame.pixel(round(48 - 1.2 * 32), y)) > 200, i
    assert max(frame.pixel(48 + 32, 32)) > 200
    assert max(frame.pixel(48 - 10, 32)) < 30


def test_the_first_failure_in_order_is_reported(stand_ins, dirs, monkeypatch):
    _, cache = dirs
    # The third formula fails late, the sixth at once.
    stand_ins("case $(sed -n 6p formula.tex) in\n"
              "'$f3$') sleep 1; echo third >&2; exit 1;;\n"
              "'$f6$') echo sixth >&2; exit 1;;\n"
              "esac")
    formulas = [Tex(0, 0, 0.1, W, f"f{i}") for i in range(1, 9)]
    for later_mistake in ([], ["not a shape"]):
        shutil.rmtree(cache, ignore_errors=True)
        with pytest.raises(ValueError) as error:
            add(*formulas, *later_mistake)
        assert str(error.value) == "latex failed: third"
        # What one formula after another would have stored: the first two.
        assert len(os.listdir(cache)) == 2
        monkeypatch.setenv("PATH", "/nonexistent")
        add(*formulas[:2])
        monkeypatch.setenv("PATH", str(cache.parent / "bin"))


# Typesets `count` formulas in one add_layer, with TMPDIR, the cache and PATH as the test sets them.
TYPESETTING = textwrap.dedent("""
    import signal, sys
    import korvel

    signal.signal(signal.SIGINT, signal.default_int_handler)
    formulas = [korvel.Tex(0, 0, 0.1, korvel.Color.WHITE, f"y_{{{i}}}") for i in range(int(sys.argv[1]))]
    print("typesetting", flush=True)
    try:
        korvel.Scene(64, 48, 30, korvel.Color.BLACK).add_layer(formulas)
        print("done", flush=True)
    except BaseException as e:
        print("raised", repr(e), flush=True)
""")


def start_typesetting(tmp_path, count):
    script = tmp_path / "typeset.py"
    script.write_text(TYPESETTING)
    child = subprocess.Popen([sys.executable, str(script), str(count)], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, start_new_session=True)
    assert child.stdout.readline() == "typesetting\n"
    return child


def wait_until(condition, seconds=10):
    deadline = time.monotonic() + seconds
    while not condition():
        assert time.monotonic() < deadline, "timed out"
        time.sleep(0.01)


@pytest.mark.parametrize("send", [
    lambda p: p.send_signal(signal.SIGINT),
    lambda p: os.killpg(p.pid, signal.SIGINT),  # Ctrl-C on a terminal: the whole group
], ids=["to-python", "to-the-group"])
def test_ctrl_c_during_a_cold_batch_stops_at_once_and_caches_nothing_unfinished(stand_ins, dirs, send):
    temp, cache = dirs
    read_log = stand_ins("sleep 30")  # each formula would take half a minute
    child = start_typesetting(temp.parent, 40)
    try:
        wait_until(lambda: len(processes_naming(str(temp))) >= 2)
        sent = time.monotonic()
        send(child)
        out, err = child.communicate(timeout=10)
        stopped_after = time.monotonic() - sent
    finally:
        child.kill()
        child.wait()
    assert out == "raised KeyboardInterrupt()\n", err
    assert stopped_after < 1.0
    wait_until(lambda: processes_naming(str(temp)) == [], seconds=2)  # killed, being torn down
    assert os.listdir(temp) == []
    assert not cache.exists() or os.listdir(cache) == []
    assert all(word == "start" for word, _, _ in read_log())


def test_other_threads_run_while_a_cold_batch_waits(stand_ins, dirs):
    stand_ins("sleep 0.5")
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)
            time.sleep(0.01)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        before = len(ticks)
        add(*(Tex(0, 0, 0.1, W, f"z_{i}") for i in range(4)))
        during = len(ticks) - before
    finally:
        stop.set()
        ticker.join()
    assert during >= 20, during  # about a second of typesetting, in 10 ms ticks


def test_a_killed_python_leaves_no_tool_running_and_its_directory_goes_at_the_next_start(stand_ins, dirs,
                                                                                        monkeypatch):
    temp, cache = dirs
    # A formula that does not end, busy as a looping latex is (bounded to half a minute or so, in
    # case it outlives the test).
    stand_ins("i=0; while [ $i -lt 100000000 ]; do i=$((i + 1)); done")
    child = start_typesetting(temp.parent, 1)
    wait_until(lambda: processes_naming(str(temp)))
    child.kill()
    child.wait()
    wait_until(lambda: processes_naming(str(temp)) == [], seconds=2)
    (left,) = os.listdir(temp)
    assert left.startswith(f"korvel-tex-{child.pid}-")
    (temp / f"korvel-tex-{os.getpid()}-1-abcdef").mkdir()  # a live process's: stays
    install_stand_ins(temp.parent / "quick-bin", temp.parent / "quick-log", "")
    monkeypatch.setenv("PATH", str(temp.parent / "quick-bin"))
    add(Tex(0, 0, 0.1, W, "fresh"))
    assert os.listdir(temp) == [f"korvel-tex-{os.getpid()}-1-abcdef"]


@pytest.mark.parametrize("damage", [lambda text: "", lambda text: text[:len(text) // 2]], ids=["emptied", "truncated"])
def test_a_damaged_cache_entry_is_rebuilt_with_one_warning(stand_ins, dirs, capfd, damage):
    _, cache = dirs
    read_log = stand_ins("")
    add(Tex(0, 0, 0.1, W, "w"))
    (entry,) = cache.iterdir()
    whole = entry.read_text()
    entry.write_text(damage(whole))
    capfd.readouterr()
    add(Tex(0, 0, 0.1, W, "w"))
    assert capfd.readouterr().err == (f'korvel: warning: the TeX cache entry "{entry}" was damaged; '
                                      "it is removed and the formula typeset again\n")
    assert entry.read_text() == whole
    assert [word for word, _, _ in read_log()].count("start") == 2
    add(Tex(0, 0, 0.1, W, "w"))  # whole again: used without a word
    assert capfd.readouterr().err == ""
