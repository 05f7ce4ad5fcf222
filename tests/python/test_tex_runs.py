"""TeX tool runs in practice: the time limit, errors that name their cause, file access closed to
the working directory, and many formulas typeset at once by one extraction."""
import os
import shutil
import stat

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
