"""Work that must stay bounded: stepping loops far from zero, counts that cannot be built, long
native calls that Ctrl-C must end. Each case runs in a child with an address-space limit and a
time limit, so a regression fails the test instead of taking the machine down."""
import resource
import signal
import subprocess
import sys
import textwrap
import threading
import time

import pytest
from conftest import assert_uniform, longest_gap, read_png, ticks_during

from korvel import Color, Conway, Grid

GiB = 1 << 30
U32_MAX = 2**32 - 1

# Prints what the statement raised (type and message), or "done".
CHILD = textwrap.dedent("""
    import signal, sys
    from korvel import *
    signal.signal(signal.SIGINT, signal.default_int_handler)
    print("started", flush=True)
    try:
        exec(sys.argv[1])
        print("done", flush=True)
    except BaseException as e:
        print(type(e).__name__, e, flush=True)
""")


def child(statement, address_space):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))

    return subprocess.Popen([sys.executable, "-c", CHILD, statement], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, preexec_fn=limit)


def outcome(statement, address_space=2 * GiB, timeout=60):
    proc = child(statement, address_space)
    try:
        out, err = proc.communicate(timeout=timeout)
    finally:
        proc.kill()
        proc.wait()
    lines = out.splitlines()
    assert lines[:1] == ["started"], err
    return lines[1] if len(lines) > 1 else err


@pytest.mark.parametrize("statement,message", [
    ("NumberLine(0, 0, 2e7, 2e7 + 10, step=1).pieces()", "NumberLine.step is too small to advance x"),
    ("NumberLine(0, 0, -2e7 - 10, -2e7, step=1).pieces()", "NumberLine.step is too small to advance x"),
    ("Axes((2e7, 2e7 + 10, 1), (0, 1, 1)).pieces()", "Axes.x_step is too small to advance x"),
    ("Axes((0, 1, 1), (2e7, 2e7 + 10, 1)).pieces()", "Axes.y_step is too small to advance y"),
    ("CoordinateScene(center_x=2e7).pieces()", "CoordinateScene.x_step is too small to advance x"),
    ("CoordinateScene(center_y=2e7).pieces()", "CoordinateScene.y_step is too small to advance y"),
    # Near zero the loops run on to a fixed tolerance, which a tiny step never crosses.
    ("NumberLine(0, 0, 0, 1e-30, step=1e-34).pieces()", "NumberLine.step is too small to advance x"),
    ("PolarPlane(0, 0, 1e-30, radial_step=1e-34).pieces()", "PolarPlane.radial_step is too small to advance r"),
    ("Scene(64, 48, 30, Color.BLACK).add_layer(PolarPlane(0, 0, 1e-30, radial_step=1e-34))",
     "PolarPlane.radial_step is too small to advance r"),
])
def test_a_step_that_cannot_advance_far_from_zero_fails_at_once(statement, message):
    assert outcome(statement) == "ValueError " + message


@pytest.mark.parametrize("statement,pieces", [
    # The spacing of floats at 2e7 is 2: a step of 2 still reaches every tick.
    ("NumberLine(0, 0, 2e7, 2e7 + 10, step=2).pieces()", 1 + 6),
    ("Axes((2e7, 2e7 + 10, 2), (0, 1, 1)).pieces()", 2 + 2 * 6 + 2 * 1),
    ("CoordinateScene(center_x=2e7, x_step=2, show_labels=False).pieces()", 1 + 1),
])
def test_a_step_wider_than_the_float_spacing_still_draws(statement, pieces):
    assert outcome(f"print(len({statement}))") == str(pieces)


ENTRIES = "[['1'] * 100] * 1000"


@pytest.mark.parametrize("statement,message", [
    ("Scene(64, 48, 30, Color.BLACK).add_layer(Grid(20_000_000, 1))",
     "ValueError shape target expands to more than 8192 shapes"),
    (f"Scene(64, 48, 30, Color.BLACK).add_layer(Matrix(1000, 100, {ENTRIES}))",
     "ValueError shape target expands to more than 8192 shapes"),
    (f"Scene(64, 48, 30, Color.BLACK).add_layer(PolarPlane(0, 0, 1, ring_segments={U32_MAX}))",
     "ValueError shape target expands to more than 8192 shapes"),
    ("Scene(64, 48, 30, Color.BLACK).add_layer(Arc(0, 0, 1, 0, 3, Color.RED, segments=5_000_000))",
     "ValueError shape target expands to more than 8192 shapes"),
    (f"Grid({U32_MAX}, 1).pieces()", "MemoryError Grid.rows needs"),
    (f"Grid(1, {U32_MAX}).pieces()", "MemoryError Grid.cols needs"),
    (f"PolarPlane(0, 0, 1, ring_segments={U32_MAX}).pieces()", "MemoryError PolarPlane.ring_segments needs"),
    (f"PolarPlane(0, 0, 1, angular_divisions={U32_MAX}).pieces()", "MemoryError PolarPlane.angular_divisions needs"),
    (f"Arc(0, 0, 1, 0, 3, Color.RED, segments={U32_MAX})", "MemoryError Arc.segments needs"),
    (f"Annulus(0, 0, 1, 0.5, Color.RED, segments={U32_MAX})", "MemoryError Annulus.segments needs"),
    (f"CurvedArrow((0, 0), (1, 0), Color.RED, segments={U32_MAX})", "MemoryError CurvedArrow.segments needs"),
    (f"CurvedLine((0, 0), (1, 0), Color.RED, segments={U32_MAX})", "MemoryError CurvedLine.segments needs"),
    (f"Sector(0, 0, 1, 0, 3, Color.RED, segments={U32_MAX})", "MemoryError Sector.segments needs"),
    (f"Ellipse(0, 0, 1, 0.5, Color.RED, segments={U32_MAX})", "MemoryError Ellipse.segments needs"),
    (f"RegularPolygon({U32_MAX}, 0, 0, 1, Color.RED)", "MemoryError RegularPolygon.n needs"),
    (f"Star({U32_MAX}, 0, 0, 1, 0.5, Color.RED)", "MemoryError Star.n_points needs"),
    (f"AngleMarker(0, 0, 1, 0, 3, segments={U32_MAX})", "MemoryError AngleMarker.segments needs"),
    (f"Flash(0, 0, n_lines={U32_MAX})", "MemoryError Flash.n_lines needs"),
    (f"TickMarks(0, 0, 1, 0, {U32_MAX})", "MemoryError TickMarks.count needs"),
    (f"TorusSurface(0.6, 0.2, Color.RED, major_segments={U32_MAX})",
     "MemoryError TorusSurface.major_segments needs"),
    (f"SphereSurface(0.6, Color.RED, v_steps={U32_MAX})", "MemoryError SphereSurface.v_steps needs"),
    ("Conway(4096, 4096).to_image_layer(color_dead=Color.RED)", "MemoryError Conway.to_image_layer needs"),
])
def test_a_count_that_cannot_be_built_fails_before_building(statement, message):
    result = outcome(statement)
    assert result.startswith(message), result
    if result.startswith("MemoryError"):
        assert result.endswith("bytes, more memory than this process can use")


def test_the_piece_limit_still_counts_pieces_it_cannot_foresee():
    # A 1 x 1 grid is 4 lines: after 8188 circles it fills the target exactly, after 8189 it is
    # refused before it is built, counting the records already walked.
    statement = "Scene(64, 48, 30, Color.BLACK).add_layer([Circle(0, 0, 0.1, Color.RED) for _ in range({})] + [Grid(1, 1)])"
    assert outcome(statement.format(8188)) == "done"
    assert outcome(statement.format(8189)) == "ValueError shape target expands to more than 8192 shapes"


@pytest.mark.parametrize("surface", [
    "TorusSurface(0.6, 0.2, Color.RED, thickness=1e6)",  # every edge covers every frame
    "TorusSurface(1e6, 0.2, Color.RED, thickness=0.01)",  # a wireframe far larger than the frame
])
def test_a_wireframe_beyond_the_frame_costs_no_more_than_one_filling_it(tmp_path, surface):
    png = tmp_path / "frame.png"
    statement = (f"s = Scene(32, 32, 30, Color.BLACK); s.add_layer({surface}); s.wait(1 / 30)\n"
                 f"s.save_frame({str(png)!r})")
    assert outcome(statement, address_space=1 * GiB, timeout=120) == "done"
    frame = read_png(png)
    if "thickness=1e6" in surface:
        assert_uniform(frame.region(0, 0, 32, 32), (255, 0, 0, 255), tolerance=0)


# One frame each, beside 8191 shapes that stay on screen. Sharing nothing, each would copy about
# 0.75 MB of records: gigabytes over the scene.
CROWD = ("s = Scene(64, 48, 30, Color.BLACK)\n"
         "crowd = [Circle(0, 0, 0.1, Color.RED) for _ in range(8191)]; dot = Dot(0, 0)\n"
         "s.add_layer(crowd + [dot])\n")


@pytest.mark.parametrize("scene", [
    "for _ in range(2500): s.wait(1 / 30)",
    "for i in range(2500): s.play(Transform(dot, Dot(i % 7 * 0.1, 0)), run_time=1 / 30)",
    "for i in range(2500): s.play(FadeIn(Square(0, 0, 0.1)) if i % 2 == 0 else FadeOut(crowd[i]), run_time=1 / 30)",
], ids=["waits", "transforms", "fades"])
def test_a_long_scene_costs_what_its_segments_change(scene):
    assert outcome(CROWD + scene, address_space=1 * GiB) == "done"


@pytest.mark.parametrize("statement,address_space", [
    (f"Conway(4096, 4096, 'random').step({U32_MAX})", 2 * GiB),
    ("Conway(4096, 4096).to_image_layer(color_dead=Color.RED)", 8 * GiB),
    ("Grid(20_000_000, 1).pieces()", 8 * GiB),
], ids=["conway-step", "to_image_layer", "pieces"])
def test_ctrl_c_ends_long_native_work(statement, address_space):
    proc = child(statement, address_space)
    try:
        assert proc.stdout.readline() == "started\n"
        # Well inside the call, with millions of objects built: freeing them before the
        # exception reaches the script would take longer than the bound below.
        time.sleep(2.0)
        sent = time.monotonic()
        proc.send_signal(signal.SIGINT)
        line = proc.stdout.readline()
        waited = time.monotonic() - sent
        out, err = proc.communicate(timeout=30)
    finally:
        proc.kill()
        proc.wait()
    assert line == "KeyboardInterrupt \n", err
    assert waited < 0.4


def test_an_interrupted_step_leaves_whole_generations():
    script = ("c = Conway(256, 256, 'random', 3)\n"
              "try:\n"
              f"    c.step({U32_MAX})\n"
              "except KeyboardInterrupt:\n"
              "    pass\n"
              "d = Conway(256, 256, 'random', 3); d.step(c.generation)\n"
              "print(c.generation > 0, c.cells() == d.cells())\n"
              "raise SystemExit")
    proc = child(script, 2 * GiB)
    try:
        assert proc.stdout.readline() == "started\n"
        time.sleep(0.5)
        proc.send_signal(signal.SIGINT)
        out, err = proc.communicate(timeout=60)
    finally:
        proc.kill()
        proc.wait()
    assert out.splitlines()[0] == "True True", err


@pytest.mark.parametrize("work", [
    lambda: Grid(2_000_000, 1).pieces(),
    lambda: Conway(2048, 1024).to_image_layer(color_dead=Color.RED),
], ids=["pieces", "to_image_layer"])
def test_other_threads_run_while_long_work_holds_the_interpreter(work):
    stamps = ticks_during(work)
    duration = stamps[-1] - stamps[0]
    assert longest_gap(stamps) < max(0.5, duration / 4), (longest_gap(stamps), duration)


def test_other_threads_run_while_the_automaton_steps():
    board = Conway(1024, 1024, "random", 1)
    errors = []

    def read_board():
        try:
            board.cells()
        except RuntimeError as e:
            errors.append(str(e))

    stamps = ticks_during(lambda: board.step(100), read_board)
    assert longest_gap(stamps) < max(0.5, (stamps[-1] - stamps[0]) / 4)
    assert set(errors) == {"Conway is in use by another thread"}
    assert board.generation == 100
