import math

import pytest

from korvel import Axes, Color, Line, ParametricFunction, Polygon, Rectangle, Scene, Text
from conftest import f32, raised_message as message, read_png

WHITE, RED = Color.WHITE, Color.RED
NAN, INF = float("nan"), float("inf")


def test_mapping_and_inverse():
    a = Axes((-1, 1), (-1, 1))
    assert a.c2p(0, 0) == (0, 0) and a.get_origin() == (0, 0)
    assert a.c2p(1, 1) == pytest.approx((0.8, 0.45)) and a.coords_to_point(1, 1) == a.c2p(1, 1)
    assert a.p2c((0.8, 0.45)) == pytest.approx((1, 1)) and a.point_to_coords([0.8, 0.45]) == a.p2c((0.8, 0.45))
    assert (a.x_min, a.x_max, a.x_step, a.y_step) == (-1, 1, 1, 1)
    assert a.i2gp(0.5, lambda x: 2 * x) == a.c2p(0.5, 1) == a.input_to_graph_point(0.5, lambda x: 2 * x)
    assert a.add_coordinate_labels() is None


@pytest.mark.parametrize("make,kind,text", [
    (lambda: Axes([0, 1], (0, 1)), TypeError, "x_range/y_range must be a 2-tuple or 3-tuple of floats"),
    (lambda: Axes((0, 1, 1, 1), (0, 1)), ValueError, "x_range/y_range must be a 2-tuple or 3-tuple"),
    (lambda: Axes((NAN, 1), (0, 1)), ValueError, "range min must be finite"),
    (lambda: Axes((0, 1), (0, INF)), ValueError, "range max must be finite"),
    (lambda: Axes((0, 1, NAN), (1, 0)), ValueError, "range step must be finite"),
    (lambda: Axes((1, 0), (0, 1)), ValueError, "range max must be greater than min"),
    (lambda: Axes((0, 1, 0), (0, 1)), ValueError, "Axes.x_step must be a finite value > 0"),
    (lambda: Axes((0, 10, 0.0001), (0, 1)), ValueError, "Axes.x_step produces too many steps; maximum is 20000"),
    (lambda: Axes((0, 1), (0, 1), width=0), ValueError, "Axes.width must be a finite value > 0"),
    (lambda: Axes((0, 1), (0, 1), label_size=0), ValueError, "Axes.label_size must be a finite value > 0"),
    (lambda: Axes((0, 1), (0, 1)).i2gp(0.5, 3), TypeError, "Axes.i2gp currently expects the original graph function callable"),
    (lambda: Axes((0, 1), (0, 1)).get_graph_point(NAN, abs), ValueError, "Axes.i2gp.x must be finite"),
    (lambda: Axes((0, 1), (0, 1)).c2p(NAN, 0), ValueError, "Axes.c2p.x must be finite"),
    (lambda: Axes((0, 1), (0, 1)).p2c([1]), TypeError, "Axes.p2c: point list must have at least 2 items"),
])
def test_messages(make, kind, text):
    assert message(make, kind) == text


def test_pieces_of_the_example_axes():
    pieces = Axes((-3, 3), (-2, 2)).pieces()
    assert len(pieces) == 22
    assert [p.content for p in pieces if isinstance(p, Text)] == ["-3", "-2", "-1", "1", "2", "3", "-2", "-1", "1", "2"]
    assert [type(p) for p in pieces[:4]] == [Line, Line, Line, Text]
    assert len(Axes((0.2, 0.8, 0.5), (0.2, 0.8)).pieces()) == 2


def test_graph_with_a_discontinuity():
    a = Axes((-1, 1), (-1, 1))
    seen = []
    lines = a.get_graph(lambda x: seen.append(x) or x, samples=5, discontinuities=0.0)
    assert seen == [-1, -0.5, 0, 0.5, 1]
    assert len(lines) == 3 and all(isinstance(l, Line) for l in lines)
    assert lines[1].x1 == 0 and lines[0].thickness == f32(0.008)
    assert len(a.get_graph(abs, x_range=(0, 1), samples=3, discontinuities=[0.25, 0.75])) == 0
    assert len(a.get_graph(abs, use_smoothing=True)) == 59


@pytest.mark.parametrize("call,kind,text", [
    (lambda a: a.get_graph(abs, samples=1, thickness=0), ValueError, "samples must be >= 2"),
    (lambda a: a.get_graph(abs, samples=10001), ValueError, "get_graph.samples must be <= 10000"),
    (lambda a: a.get_graph(abs, thickness=0), ValueError, "get_graph.thickness must be a finite value > 0"),
    (lambda a: a.get_graph(abs, discontinuities=object()), TypeError, "get_graph.discontinuities: expected a float or iterable of floats"),
    (lambda a: a.get_graph(abs, discontinuities=[NAN]), ValueError, "get_graph.discontinuities must be finite"),
    (lambda a: a.get_graph(abs, x_range=(1, 0)), ValueError, "x_range max must be greater than min"),
    (lambda a: a.get_graph(lambda x: INF), ValueError, "function output must be finite"),
    (lambda a: a.get_area_under_graph(abs, samples=10001), ValueError, "get_area_under_graph.samples must be <= 10000"),
    (lambda a: a.get_riemann_rectangles(abs, x_range=(1, 1)), ValueError, "x_range max must be greater than min"),
    (lambda a: a.get_riemann_rectangles(abs, dx=0), ValueError, "get_riemann_rectangles.dx must be a finite value > 0"),
    (lambda a: a.get_riemann_rectangles(abs, dx=1e-6), ValueError, "get_riemann_rectangles.dx produces too many steps; maximum is 20000"),
    (lambda a: a.get_riemann_rectangles(abs, input_sample_type="Left"), ValueError,
     'unknown input_sample_type "Left"; expected left, right, or center'),
    (lambda a: a.get_tangent_line(abs, NAN), ValueError, "get_tangent_line.x must be finite"),
    (lambda a: a.get_tangent_line(abs, 0.5, length=0), ValueError, "get_tangent_line.length must be a finite value > 0"),
    (lambda a: a.get_tangent_line(abs, 0.5, thickness=0), ValueError, "get_tangent_line.thickness must be a finite value > 0"),
    (lambda a: a.get_tangent_line(lambda x: 1.0, 0.5, dx=1e-12), ValueError, "get_tangent_line: tangent direction is degenerate"),
    (lambda a: a.get_h_line_to_point(NAN, 0), ValueError, "get_h_line_to_point.x must be finite"),
    (lambda a: a.get_v_line_to_point(0, 0, thickness=-1), ValueError, "get_v_line_to_point.thickness must be a finite value > 0"),
    (lambda a: a.get_v_line_to_graph(lambda x: "1", 0.5), TypeError, "function output"),
])
def test_helper_messages(call, kind, text):
    with pytest.raises(kind) as e:
        call(Axes((0, 1), (0, 1)))
    assert text in str(e.value)
    if kind is ValueError:
        assert str(e.value) == text


def test_a_raising_function_propagates():
    def boom(x):
        raise ZeroDivisionError("from f")

    with pytest.raises(ZeroDivisionError, match="from f"):
        Axes((0, 1), (0, 1)).get_riemann_rectangles(boom)


def test_riemann_rectangles_area_and_tangent():
    a = Axes((0, 1), (0, 1))
    rects = a.get_riemann_rectangles(lambda x: 1.0, x_range=(0, 1), dx=0.3)
    assert len(rects) == 4 and all(isinstance(r, Rectangle) for r in rects)
    assert rects[-1].width == pytest.approx(0.1 * 1.6, abs=1e-5)
    assert rects[0].color.a == f32(0.45)
    area = a.get_area_under_graph(lambda x: x, samples=3)
    assert isinstance(area, Polygon) and len(area.points) == 5 and area.color.a == f32(0.35)
    t = a.get_tangent_line(lambda x: 1.0, 0.5)
    cx, cy = a.c2p(0.5, 1)
    assert (t.y1, t.y2) == (cy, cy) and (t.x1 + t.x2) / 2 == pytest.approx(cx, abs=1e-6)
    assert math.hypot(t.x2 - t.x1, t.y2 - t.y1) == pytest.approx(0.35)
    h = a.get_h_line_to_graph(lambda x: x, 1, color=RED)
    assert (h.x1, h.y1, h.x2, h.y2) == pytest.approx((-0.8, 0.45, 0.8, 0.45)) and h.color.g == 0
    v = a.get_v_line((0.8, 0.45))
    assert (v.x1, v.y1, v.x2, v.y2) == pytest.approx((0.8, -0.45, 0.8, 0.45)) and v.thickness == f32(0.005)


def test_graph_label():
    a = Axes((0, 1), (0, 1))
    t = a.get_graph_label(lambda x: x)
    x, y = a.c2p(1, 1)
    assert (t.content, t.cx, t.cy, t.size, t.origin) == ("f(x)", f32(x + f32(0.04)), y, f32(0.05), "center")
    t = a.get_graph_label(lambda x: x, "g", x=0.5, direction="ul", buff=-0.1, size=0.2, color=RED)
    x, y = a.c2p(0.5, 0.5)
    assert (t.content, t.cx, t.cy, t.size, t.color.g) == ("g", pytest.approx(x + 0.1), pytest.approx(y - 0.1), f32(0.2), 0)
    assert message(lambda: a.get_graph_label(abs, buff=NAN)) == "get_graph_label.buff must be finite"
    assert message(lambda: a.get_graph_label(abs, size=0)) == "get_graph_label.size must be a finite value > 0"
    assert message(lambda: a.get_graph_label(abs, x=INF)) == "get_graph_label.x must be finite"
    with pytest.raises(ValueError, match="UPWARD"):
        a.get_graph_label(abs, direction="upward")


def test_parametric_function():
    circle = ParametricFunction(lambda t: (math.cos(t), math.sin(t)), (0, 2 * math.pi), RED, samples=5)
    lines = circle.pieces()
    assert len(lines) == 4 and lines[0].x1 == 1 and lines[1].x1 == pytest.approx(0, abs=1e-6)
    assert lines[0].thickness == f32(0.01) and lines[0].color.g == 0
    for make, text in [
        (lambda: ParametricFunction(abs, (NAN, 1), RED), "ParametricFunction.t_min must be finite"),
        (lambda: ParametricFunction(abs, (1, 1), RED), "ParametricFunction: t_range max must be > min"),
        (lambda: ParametricFunction(abs, (0, 1), RED, samples=1), "ParametricFunction: samples must be >= 2"),
        (lambda: ParametricFunction(abs, (0, 1), RED, samples=10001), "ParametricFunction.samples must be <= 10000"),
        (lambda: ParametricFunction(abs, (0, 1), RED, thickness=0), "ParametricFunction.thickness must be a finite value > 0"),
        (lambda: ParametricFunction(lambda t: (t, NAN), (0, 1), RED).pieces(), "ParametricFunction callable y must be finite"),
    ]:
        assert message(make) == text
    assert message(lambda: ParametricFunction(lambda t: [t, t], (0, 1), RED).pieces(), TypeError) == \
        "ParametricFunction: callable must return (x, y) tuple"


def test_guide_lines_to_points_on_their_axis_are_no_pieces():
    a = Axes((-1, 2), (-1, 2))
    square = lambda x: x * x
    for empty in (a.get_v_line_to_graph(square, 0), a.get_v_line_to_point(1.5, 0), a.get_h_line_to_point(0, 1.5),
                  a.get_h_line_to_graph(square, 0), a.get_v_line(a.c2p(1, 0)), a.get_h_line(a.c2p(0, 1))):
        assert empty == []
    assert isinstance(a.get_v_line_to_graph(square, 1), Line)


def test_an_updater_drawing_a_guide_line_through_a_root_renders(tmp_path, monkeypatch):
    monkeypatch.setenv("KORVEL_RENDERER", "cpu")
    a = Axes((-1, 1), (-1, 1))
    s = Scene(64, 36, 10, Color.BLACK)
    # x runs from -1 to 0.8 over the frames and meets the root of f at 0 on frame 5.
    s.add_updater(lambda t, dt: a.get_v_line_to_graph(lambda x: x, 2 * t - 1, thickness=0.05))
    s.wait(1)
    s.save_frame(str(tmp_path / "root.png"), t=0.5)
    s.save_frame(str(tmp_path / "last.png"))
    assert read_png(tmp_path / "root.png").region(0, 0, 64, 36) == {(0, 0, 0, 255)}
    assert len(read_png(tmp_path / "last.png").region(0, 0, 64, 36)) > 1


def test_curves_that_pause_leave_out_their_zero_length_steps():
    stalled = ParametricFunction(lambda t: (min(t, 0.5), 0.0), (0, 1), RED, samples=5)
    assert [(line.x1, line.x2) for line in stalled.pieces()] == [(0, 0.25), (0.25, 0.5)]
