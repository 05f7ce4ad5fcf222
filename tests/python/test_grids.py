import pytest

from korvel import (Circle, Color, ComplexPlane, CoordinateScene, Grid, Line, NumberLine, NumberPlane, PolarPlane,
                    Rectangle, Scene, Text)
from conftest import f32, raised_message as message

WHITE, RED = Color.WHITE, Color.RED
NAN, INF = float("nan"), float("inf")


def test_number_plane_snapped_origin_and_mappings():
    p = NumberPlane(-3, 5, -1, 1, 1, 0.5)
    assert p.get_origin() == (1, 0)
    assert p.c2p(0, 0) == (1, 0) and p.c2p(1, 1) == (2, 0.5)
    assert p.coords_to_point(1, 1) == (2, 0.5)
    assert p.p2c((2, 0.5)) == (1, 1) and p.point_to_coords([2, 0.5, "ignored"]) == (1, 1)
    assert p.p2c((2, 0.5, 9)) == (1, 1)
    assert p.p2c(Circle(2, 0.5, 0.1, RED)) == (1, 1)  # a measurable object gives the centre of its box
    assert NumberPlane.coords_to_point.__doc__.endswith("Verbose alias for `c2p`.")
    pieces = p.pieces()
    assert all(isinstance(l, Line) for l in pieces)
    x_axis, y_axis = pieces[-2:]
    assert (x_axis.y1, x_axis.y2, y_axis.x1, y_axis.x2) == (0, 0, 1, 1)
    assert y_axis.thickness == f32(0.01) and y_axis.color.g == 1
    assert all(l.x1 != 1 for l in pieces[:-2])
    assert [round(c, 6) for c in NumberPlane(0, 1, 0, 1).get_origin()] == [0.4, 0.4]  # q = 2.5 rounds down
    assert p.grid_color.r == f32(0.3) and p.x_step == 1


@pytest.mark.parametrize("make,text", [
    (lambda: NumberPlane(NAN, 1, 0, 1, 0), "NumberPlane.x_min must be finite"),
    (lambda: NumberPlane(0, INF, 0, 1, 0), "NumberPlane.x_max must be finite"),
    (lambda: NumberPlane(0, 1, 0, 0, 0), "NumberPlane: max must be > min"),
    (lambda: NumberPlane(0, 1, 0, 1, 0), "NumberPlane.x_step must be a finite value > 0"),
    (lambda: NumberPlane(0, 10000, 0, 1, x_step=0.1, thickness=0), "NumberPlane.x_step produces too many steps; maximum is 20000"),
    (lambda: NumberPlane(0, 1, 0, 1, y_step=0.00001), "NumberPlane.y_step produces too many steps; maximum is 20000"),
    (lambda: NumberPlane(0, 1, 0, 1, thickness=0), "NumberPlane.thickness must be a finite value > 0"),
    (lambda: NumberPlane(0, 1, 0, 1, axis_thickness=-1), "NumberPlane.axis_thickness must be a finite value > 0"),
    (lambda: ComplexPlane(1, 0, NAN, 0, 0), "ComplexPlane: max must be > min"),
    (lambda: ComplexPlane(0, 1, 0, 1, 0.5, 0), "ComplexPlane: step must be > 0"),
    (lambda: PolarPlane(0, 0, 0, 0), "PolarPlane: max_radius must be > 0"),
    (lambda: PolarPlane(0, 0, 1, 0), "PolarPlane: radial_step must be > 0"),
    (lambda: PolarPlane(0, 0, 1, angular_divisions=1), "PolarPlane: angular_divisions must be >= 2"),
    (lambda: PolarPlane(0, 0, 1, ring_segments=2), "PolarPlane: ring_segments must be >= 3"),
    (lambda: NumberLine(NAN, 0, 0, 1), "NumberLine.cx must be finite"),
    (lambda: NumberLine(0, 0, 1, 1, length=0), "NumberLine: x_max must be > x_min"),
    (lambda: NumberLine(0, 0, 0, 1, step=0), "NumberLine.step must be a finite value > 0"),
    (lambda: NumberLine(0, 0, 0, 1, label_size=0), "NumberLine.label_size must be a finite value > 0"),
    (lambda: Grid(0, 1, width=0), "rows and cols must be >= 1"),
    (lambda: Grid(1, 1, height=0), "width and height must be > 0"),
    (lambda: CoordinateScene(center_x=NAN, zoom=0), "CoordinateScene.center_x must be finite"),
    (lambda: CoordinateScene(zoom=0, label_size=0), "CoordinateScene.zoom must be a finite value > 0"),
    (lambda: CoordinateScene(y_step=-1), "CoordinateScene.y_step must be a finite value > 0"),
    (lambda: CoordinateScene(axis_thickness=0, label_size=0), "CoordinateScene.axis_thickness must be a finite value > 0"),
])
def test_construction_messages_in_order(make, text):
    assert message(make) == text


def test_the_step_limit_fails_before_building_anything():
    # A 0.00001 step over the frame would be 200,000 lines; the check runs first.
    assert message(lambda: NumberPlane(-1, 1, -1, 1, 0.00001, 0.00001)) == \
        "NumberPlane.x_step produces too many steps; maximum is 20000"
    # 20001 vertical lines less the axis, the line y = 1, then both axes.
    assert len(NumberPlane(0, 2500, 0, 1, 0.125, 1).pieces()) == 20000 + 1 + 2


@pytest.mark.parametrize("point,kind,text", [
    ([1.0], TypeError, "NumberPlane.p2c: point list must have at least 2 items"),
    ((1.0,), TypeError, "NumberPlane.p2c: point tuple must have at least 2 items"),
    ((NAN, 0), ValueError, "NumberPlane.p2c produced a non-finite point"),
    ("12", TypeError, "NumberPlane.p2c: expected a point tuple or measurable object"),
])
def test_point_argument_rule(point, kind, text):
    assert message(lambda: NumberPlane(-3, 5, -1, 1, 1, 0.5).p2c(point), kind) == text


def test_c2p_checks_its_inputs_and_result():
    p = NumberPlane(-3, 5, -1, 1, 1, 0.5)
    assert message(lambda: p.c2p(NAN, 0)) == "NumberPlane.c2p.x must be finite"
    assert message(lambda: p.coords_to_point(0, INF)) == "NumberPlane.coords_to_point.y must be finite"
    wide = NumberPlane(-4, 4, -1, 1, 2, 0.5)
    assert message(lambda: wide.c2p(3e38, 0)) == "NumberPlane.c2p produced a non-finite point"


def test_plot():
    p = NumberPlane(-3, 5, -1, 1, 1, 0.5)
    (line,) = p.plot(lambda t: (t, t), (0, 1), samples=2)
    assert (line.x1, line.y1, line.x2, line.y2) == (1, 0, 2, 0.5)
    assert line.thickness == f32(0.006) and line.color.b == 1
    lines = p.plot(lambda t: (t, 0), [0, 1], color=RED, thickness=0.01)
    assert len(lines) == 95 and lines[-1].x2 == 2 and lines[0].color.g == 0
    calls = []
    p.plot(lambda t: calls.append(t) or (t, t), (0, 1), samples=5)
    assert calls == [0, 0.25, 0.5, 0.75, 1]


@pytest.mark.parametrize("kwargs,kind,text", [
    (dict(f=lambda t: (t, t), t_range=(0, 1), samples=1, thickness=0), ValueError, "plot: samples must be >= 2"),
    (dict(f=lambda t: (t, t), t_range=(0, 1), samples=10001), ValueError, "plot.samples must be <= 10000"),
    (dict(f=lambda t: (t, t), t_range=(NAN, 1)), ValueError, "plot.t_range min must be finite"),
    (dict(f=lambda t: (t, t), t_range=(0, INF)), ValueError, "plot.t_range max must be finite"),
    (dict(f=lambda t: (t, t), t_range=(1, 1)), ValueError, "plot: t_range max must be > min"),
    (dict(f=lambda t: (t, t), t_range=(0, 1), thickness=0), ValueError, "plot.thickness must be a finite value > 0"),
    (dict(f=lambda t: [t, t], t_range=(0, 1)), TypeError, "plot: callable must return (x, y) tuple"),
    (dict(f=lambda t: (t, t, t), t_range=(0, 1)), TypeError, "plot: callable must return (x, y) tuple"),
    (dict(f=lambda t: (NAN, t), t_range=(0, 1)), ValueError, "plot callable x must be finite"),
    (dict(f=lambda t: (t, INF), t_range=(0, 1)), ValueError, "plot callable y must be finite"),
    (dict(f=lambda t: (3e38, t), t_range=(0, 1)), ValueError, "plot point produced a non-finite point"),
])
def test_plot_messages(kwargs, kind, text):
    assert message(lambda: NumberPlane(-4, 4, -1, 1, 2, 0.5).plot(**kwargs), kind) == text


def test_plot_propagates_the_callables_exception():
    def boom(t):
        raise KeyError("mine")

    with pytest.raises(KeyError, match="mine"):
        NumberPlane(0, 1, 0, 1).plot(boom, (0, 1))


def test_complex_and_polar_planes():
    pieces = ComplexPlane(-2, 2, -1, 1, axis_color=RED).pieces()
    re, im = pieces[-2:]
    assert (re.content, im.content) == ("Re", "Im")
    assert (re.cx, re.cy) == pytest.approx((1.92, 0.08)) and (im.cx, im.cy) == pytest.approx((0.08, 0.92))
    assert re.color.g == 0 and re.origin == "center"  # the label colour follows the axis colour
    rings = PolarPlane(0, 0, 1).pieces()
    assert len(rings) == 4 * 32 + 8
    assert rings[-8].x2 == 1 and rings[-8].thickness == f32(0.01)


def test_number_line_labels():
    pieces = NumberLine(0, 0, 0, 1, step=0.25, include_labels=True).pieces()
    assert [p.content for p in pieces if isinstance(p, Text)] == ["0", "0.25", "0.5", "0.75", "1"]
    assert [type(p) for p in pieces[:3]] == [Line, Line, Text]
    assert len(NumberLine(0, 0, 0.5, 3).pieces()) == 1 + 3


def test_grid_cells():
    g = Grid(3, 4)
    assert g.cell_center(0, 0) == pytest.approx((-0.6, 0.3))
    r = g.cell_rect(0, 0, padding=1.0)
    assert isinstance(r, Rectangle) and (r.width, r.height) == pytest.approx((0.02 * 0.4, 0.02 * 0.3), abs=1e-8)
    assert g.cell_rect(2, 3, color=RED).width == pytest.approx(0.4)
    t = g.cell_text(1, 2, "x", color=RED)
    assert (t.content, t.size, t.origin, t.color.g) == ("x", f32(0.08), "center", 0)
    assert message(lambda: g.cell_text(3, 0, "x")) == "cell index out of range: row=3, col=0, grid=3x4"
    assert message(lambda: g.cell_center(0, 4)) == "cell index out of range: row=0, col=4, grid=3x4"
    assert len(g.pieces()) == 4 + 5


def test_coordinate_scene_view_and_pixels():
    v = CoordinateScene(zoom=2, center_x=1)
    assert v.c2p(1.5, 0.25) == (1, 0.5)
    assert v.pixel_to_point(0, 0, 100, 50) == pytest.approx((0.55, 0.3))
    assert v.point_to_pixel(0.55, 0.3, 100, 50) == pytest.approx((0, 0), abs=1e-4)
    assert message(lambda: v.pixel_to_point(0, 0, 0, 100)) == "pixel_width and pixel_height must be > 0"
    assert message(lambda: v.pixel_to_point(NAN, 0, 0, 100)) == "CoordinateScene.pixel_to_point.px must be finite"
    assert message(lambda: v.point_to_pixel(0, NAN, 1, 1)) == "CoordinateScene.point_to_pixel.y must be finite"
    assert message(lambda: v.c2p(3e38, 0)) == "CoordinateScene.c2p.output.x must be finite"
    v.set_view(0, 0, 0.5)
    assert (v.center_x, v.zoom) == (0, 0.5)
    assert message(lambda: v.set_view(0, 0, 0)) == "CoordinateScene.zoom must be a finite value > 0"
    assert v.zoom == 0.5  # a refused view is not stored


def test_coordinate_scene_attributes_are_checked_by_every_method():
    v = CoordinateScene()
    v.width = 0
    assert v.width == 0
    for call in (v.pieces, lambda: v.c2p(0, 0), lambda: v.pixel_to_point(0, 0, 1, 1)):
        assert message(call) == "CoordinateScene.width must be a finite value > 0"
    v.width, v.zoom = 1.8, 0.00008
    assert message(v.pieces) == "CoordinateScene.x_step produces too many grid lines; maximum is 20000"


def test_coordinate_scene_labels():
    v = CoordinateScene(zoom=0.5, y_step=0.5)
    labels = [p.content for p in v.pieces() if isinstance(p, Text)]
    assert labels == ["-1", "1", "-1", "-0.50", "0.50", "1"]
    v.show_labels = False
    assert not any(isinstance(p, Text) for p in v.pieces())


def test_grid_pieces_render_through_a_scene():
    s = Scene(64, 64, 30, Color.BLACK)
    plane = NumberPlane(-1, 1, -1, 1, 0.5, 0.5)
    s.add_layer([plane, plane.plot(lambda t: (t, t * t), (-1, 1))])
    assert len(plane.__korvel_piece_ids__) == len(plane.pieces())
