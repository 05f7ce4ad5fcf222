"""korvel_tools.render_chunked: chunks rendered in worker processes (or a Dask cluster), joined
without re-encoding, and re-rendered only where frames changed."""
import functools
import os
import re
import signal
import subprocess
import sys
import textwrap
import time

import pytest

from conftest import decode_frames, probe, processes_naming, raised_message
from korvel import AnimateValue, Circle, Color, DynamicCircle, Rectangle, Scene, StateExpr, Text, ValueTracker
from korvel_tools import ChunkError, ScriptBuild, render_chunked
from korvel_tools.chunked import plan_chunks

W, H, FPS = 64, 36, 10
EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "chunked_explainer.py")


def lesson(last_color=(0.9, 0.3, 0.1), fail_at=None, pause=0.0):
    """3.5 s in four plays: updaters that keep state, a tracker, a state value and a dynamic
    factory. The last play's colour is the edit; the updater raises on frame `fail_at` and
    sleeps `pause` seconds per frame."""
    scene = Scene(W, H, FPS, Color(0.1, 0.1, 0.2, 1))
    tracker = ValueTracker(0)
    frames = []

    def counter(t, dt):
        frames.append(t)
        if len(frames) - 1 == fail_at:
            raise RuntimeError("frame went wrong")
        time.sleep(pause)
        return Rectangle(-1.5 + 0.05 * len(frames), -0.6, 0.3, 0.3, Color(0.9, 0.9, 0.1, 1))

    scene.add_updater(counter)
    scene.add_dynamic(lambda: Circle(0, 0.5 * tracker.get_value(), 0.2, Color.WHITE))
    scene.bind_state_value("v", tracker)
    scene.add_dynamic_expr(DynamicCircle(1.0, 0.5 * StateExpr.var("v"), 0.15, Color(0.2, 0.8, 0.3, 1)))
    scene.add_layer(Text(-1.2, 0.7, 0.3, Color.WHITE, "k"))
    scene.play(AnimateValue(tracker, 1), run_time=1)
    scene.wait(0.5)
    scene.play(AnimateValue(tracker, -1), run_time=1, rate_func="smooth")
    scene.add_layer(Circle(-1, 0.5, 0.2, Color(*last_color, 1)))
    scene.play(AnimateValue(tracker, 0), run_time=1)
    return scene


def not_a_scene():
    return 42


@pytest.mark.parametrize("starts, total, chunk, expected", [
    ([0], 100, 20, [(0, 20), (20, 40), (40, 60), (60, 80), (80, 100)]),
    ([0, 10, 35], 50, 20, [(0, 10), (10, 35), (35, 50)]),  # cut where plays start
    ([0, 4, 30], 50, 20, [(0, 30), (30, 50)]),  # a short play joins the next
    ([0, 50], 52, 20, [(0, 20), (20, 52)]),  # a long play cut every 20 frames from its start; a short tail joins
    ([0], 3, 20, [(0, 3)]),
    ([0, 1, 2, 3], 4, 1, [(0, 1), (1, 2), (2, 3), (3, 4)]),
])
def test_chunks_follow_plays_within_a_factor_of_two(starts, total, chunk, expected):
    assert plan_chunks(starts, total, chunk) == expected


def test_an_earlier_play_that_changes_length_keeps_the_later_chunks():
    before = plan_chunks([0, 10, 60], 120, 20)
    after = plan_chunks([0, 14, 64], 124, 20)
    assert [(a - 4, b - 4) for a, b in after[-3:]] == before[-3:]


def test_a_joined_video_has_the_frames_of_a_single_render(tmp_path):
    whole, joined = tmp_path / "whole.mp4", tmp_path / "joined.mp4"
    lesson().render(str(whole))
    report = render_chunked(lesson, joined, chunk_frames=8)
    assert [(c.start, c.stop) for c in report.chunks] == [(0, 10), (10, 15), (15, 25), (25, 35)]
    assert int(probe(joined)["nb_read_frames"]) == 35
    pairs = list(zip(decode_frames(whole), decode_frames(joined)))
    assert all(x.data == y.data for x, y in pairs[:10])  # the first chunk is encoded exactly as in the whole video
    # Later chunks start with a key frame where the whole video has none, so the encoder's
    # choices differ from there on (the frames given to it are equal: see the range tests).
    # Measured: at most 19 levels at a pixel and 1.3 on average over a frame.
    differences = [[abs(a - b) for a, b in zip(x.data, y.data)] for x, y in pairs]
    assert max(max(d) for d in differences) <= 24
    assert max(sum(d) / len(d) for d in differences) <= 2
    assert sorted(os.listdir(tmp_path)) == ["joined.mp4", "whole.mp4"]


def test_a_cached_render_renders_only_the_chunks_that_changed(tmp_path):
    cache, out = tmp_path / "cache", tmp_path / "out.mp4"
    first = render_chunked(lesson, out, chunk_frames=8, cache_dir=cache)
    assert len(first.rendered) == 4 and len(os.listdir(cache)) == 4
    again = render_chunked(lesson, out, chunk_frames=8, cache_dir=cache)
    assert again.rendered == []
    edited = functools.partial(lesson, last_color=(0.1, 0.3, 0.9))
    changed = render_chunked(edited, out, chunk_frames=8, cache_dir=cache)
    assert [(c.start, c.stop) for c in changed.rendered] == [(25, 35)]
    assert int(probe(out)["nb_read_frames"]) == 35
    blue = decode_frames(out)[-1].pixel(round(W / 2 - 1 * H / 2), round(H / 2 - 0.5 * H / 2))
    assert blue[2] > 150 and blue[0] < 100
    # A truncated entry (the newest: the edited last chunk) is not joined but rendered again.
    victim = max((os.path.join(cache, n) for n in os.listdir(cache)), key=os.path.getmtime)
    with open(victim, "r+b") as f:
        f.truncate(os.path.getsize(victim) // 2)
    repaired = render_chunked(edited, out, chunk_frames=8, cache_dir=cache)
    assert [(c.start, c.stop) for c in repaired.rendered] == [(25, 35)]
    assert int(probe(out)["nb_read_frames"]) == 35
    assert not [n for n in os.listdir(cache) if n.startswith(".")]


def test_one_progress_line_covers_every_chunk(tmp_path, monkeypatch, capfd):
    monkeypatch.setenv("KORVEL_PROGRESS", "1")
    render_chunked(lesson, tmp_path / "out.mp4", chunk_frames=8)
    line = capfd.readouterr().err
    assert line.startswith("\rout.mp4  0/35 frames  0%\x1b[K")
    assert re.search(r"\rout.mp4  35/35 frames  100%  [0-9.]+ fps  0s left\x1b\[K\n$", line)
    assert line.count("\n") == 1  # the workers draw none of their own
    monkeypatch.setenv("KORVEL_PROGRESS", "yes")
    assert raised_message(lambda: render_chunked(lesson, tmp_path / "out.mp4")) == 'KORVEL_PROGRESS must be 0 or 1, not "yes"'


@pytest.mark.parametrize("call, kind, text", [
    (lambda out: render_chunked(42, out), TypeError, "build must be a callable"),
    (lambda out: render_chunked(not_a_scene, out), TypeError, "must return a korvel.Scene, not int"),
    (lambda out: render_chunked(lesson, out, chunk_frames=0), ValueError, "chunk_frames must be at least 1 frame, got 0"),
    (lambda out: render_chunked(lesson, out, chunk_frames=2.5), TypeError, "chunk_frames must be an integer"),
    (lambda out: render_chunked(lesson, out, executor="dask"), TypeError, "executor must be a concurrent.futures.Executor"),
    (lambda out: render_chunked(lesson, os.path.join(out, "missing", "x.mp4")), OSError, "cannot write the video"),
    (lambda out: render_chunked(lesson, os.path.dirname(out)), OSError, "cannot write the video"),
])
def test_bad_arguments_fail_before_any_work(tmp_path, call, kind, text):
    assert text in raised_message(lambda: call(str(tmp_path / "out.mp4")), kind)
    assert os.listdir(tmp_path) == []


def clean_temporary_directory(monkeypatch, tmp_path):
    """A temporary directory of the test's own, for this process and the workers it starts."""
    temporary = tmp_path / "tmp"
    temporary.mkdir()
    monkeypatch.setenv("TMPDIR", str(temporary))
    import tempfile
    monkeypatch.setattr(tempfile, "tempdir", None)
    return temporary


def test_a_failing_chunk_names_its_frames_and_leaves_nothing(tmp_path, monkeypatch):
    temporary = clean_temporary_directory(monkeypatch, tmp_path)
    out = tmp_path / "out" / "video.mp4"
    out.parent.mkdir()
    with pytest.raises(ChunkError) as raised:
        render_chunked(functools.partial(lesson, fail_at=30), out, chunk_frames=8)  # in the last chunk only
    assert str(raised.value) == ("chunk of frames [25, 35) failed: ValueError: "
                                 "updater failed during render: RuntimeError: frame went wrong")
    assert (raised.value.start, raised.value.stop) == (25, 35)
    assert os.listdir(out.parent) == [] and os.listdir(temporary) == []


INTERRUPTED = textwrap.dedent("""
    import functools, signal, sys
    signal.signal(signal.SIGINT, signal.default_int_handler)  # also when started with SIGINT ignored
    sys.path.insert(0, {tests!r})
    from test_chunked import lesson
    from korvel_tools import render_chunked
    render_chunked(functools.partial(lesson, pause=0.2), {out!r}, chunk_frames=5)
""")


def test_an_interrupt_stops_every_chunk_and_leaves_nothing(tmp_path):
    temporary, out = tmp_path / "tmp", tmp_path / "out" / "video.mp4"
    temporary.mkdir()
    out.parent.mkdir()
    script = INTERRUPTED.format(tests=os.path.dirname(__file__), out=str(out))
    child = subprocess.Popen([sys.executable, "-c", script], stderr=subprocess.PIPE, text=True,
                             env={**os.environ, "TMPDIR": str(temporary), "KORVEL_PROGRESS": "0"})
    deadline = time.monotonic() + 60
    def chunk_started():
        return list(temporary.glob("**/korvel-chunk-*"))
    while not chunk_started() and time.monotonic() < deadline:
        time.sleep(0.05)
    assert chunk_started(), "no chunk started"
    interrupted = time.monotonic()
    child.send_signal(signal.SIGINT)
    try:
        _, errors = child.communicate(timeout=30)
    finally:
        child.kill()
    assert child.returncode != 0 and "KeyboardInterrupt" in errors
    assert time.monotonic() - interrupted < 10
    assert os.listdir(out.parent) == [] and os.listdir(temporary) == []
    assert processes_naming(str(temporary)) == [] and processes_naming(str(out.parent)) == []


def test_a_dask_cluster_renders_the_chunks(tmp_path):
    distributed = pytest.importorskip("distributed")
    out = tmp_path / "out.mp4"
    build = ScriptBuild(EXAMPLE, "build", (W, H, FPS))
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        report = render_chunked(build, out, executor=client.get_executor(), chunk_frames=6)
    assert int(probe(out)["nb_read_frames"]) == build().frame_count() == report.chunks[-1].stop
    assert len(report.rendered) == len(report.chunks) > 2


def test_the_example_renders_chunked(tmp_path):
    out = tmp_path / "explainer.mp4"
    subprocess.run([sys.executable, EXAMPLE, str(out), "96", "54", "10"], check=True, capture_output=True, timeout=300)
    assert int(probe(out)["nb_read_frames"]) == ScriptBuild(EXAMPLE, "build", (96, 54, 10))().frame_count() == 70
    assert len(os.listdir(tmp_path / "explainer-chunks")) == 3  # chunks [0, 20), [20, 50), [50, 70)
