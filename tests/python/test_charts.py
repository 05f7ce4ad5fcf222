import pytest

from korvel import BarChart, Color, Dot, LineChart, Line, Rectangle, Scene, StateSlider, Text, ValueTracker
from conftest import f32, raised_message

NAN, INF = float("nan"), float("inf")


def kinds(pieces):
    return [type(p).__name__ for p in pieces]


def texts(pieces):
    return [p.content for p in pieces if isinstance(p, Text)]


def bars(chart):
    return [p for p in chart.pieces() if isinstance(p, Rectangle)]


@pytest.mark.parametrize("make,message", [
    (lambda: BarChart([]), "BarChart.values cannot be empty"),
    (lambda: BarChart([], cx=NAN), "BarChart.values cannot be empty"),
    (lambda: BarChart([1], cx=NAN, cy=NAN), "BarChart.cx must be finite"),
    (lambda: BarChart([1], cy=INF, width=0), "BarChart.cy must be finite"),
    (lambda: BarChart([1], width=0, height=0), "BarChart.width must be a finite value > 0"),
    (lambda: BarChart([1], height=-1, thickness=0), "BarChart.height must be a finite value > 0"),
    (lambda: BarChart([1], thickness=0, label_size=0), "BarChart.thickness must be a finite value > 0"),
    (lambda: BarChart([1], label_size=NAN, bar_gap=NAN), "BarChart.label_size must be a finite value > 0"),
    (lambda: BarChart([NAN], bar_gap=NAN), "BarChart.bar_gap must be finite"),
    (lambda: BarChart([NAN], bar_gap=-0.1), "BarChart.bar_gap must be >= 0"),
    (lambda: BarChart([1, NAN, -1]), "BarChart.values[1] must be finite"),
    (lambda: BarChart([1, -1, NAN]), "BarChart currently expects non-negative values"),
    (lambda: BarChart([1, 2], labels=["a"], max_value=0), "BarChart.labels length must match values length"),
    (lambda: BarChart([1, 2], max_value=0, width=0.01), "BarChart.max_value must be a finite value > 0"),
    (lambda: BarChart([1, 2], max_value=INF), "BarChart.max_value must be a finite value > 0"),
    (lambda: BarChart([1, 2, 3], width=0.03), "BarChart.bar_gap leaves no room for bars"),
])
def test_bar_chart_checks_in_order(make, message):
    assert raised_message(make) == message


def test_bar_chart_automatic_maximum_labels_and_changes():
    chart = BarChart([0.5, 0.25])
    first, second = bars(chart)
    assert first.height == pytest.approx(0.4)  # max_value is 1, not 0.5
    assert second.height == pytest.approx(0.2)
    assert texts(chart.pieces()) == ["0", "1"]
    assert chart.add_bar(4) is None
    assert texts(chart.pieces()) == ["0", "1", "2"]
    assert [b.height for b in bars(chart)] == pytest.approx([0.1, 0.05, 0.8])  # max_value became 4
    chart.set_value(2, 2)
    assert [b.height for b in bars(chart)] == pytest.approx([0.2, 0.1, 0.8])
    assert raised_message(lambda: chart.set_value(5, 1)) == "BarChart.set_value index out of range"
    assert raised_message(lambda: chart.set_value(5, -1)) == "BarChart currently expects non-negative values"
    assert raised_message(lambda: chart.add_bar(NAN)) == "BarChart.value must be finite"
    assert raised_message(lambda: chart.add_bar(-2)) == "BarChart currently expects non-negative values"
    for index in (-1, 2**64):  # integers out of range are OverflowError, as everywhere in the module
        with pytest.raises(OverflowError, match="^argument 'index' is out of range for an unsigned 64-bit integer$"):
            chart.set_value(index, 1)
    with pytest.raises(TypeError):
        chart.set_value(1.0, 1)
    assert len(bars(chart)) == 3  # failed changes leave the chart as it was


def test_bar_chart_with_a_given_maximum_keeps_it_and_clamps():
    chart = BarChart([1, 3], max_value=2, height=1.0)
    assert [b.height for b in bars(chart)] == pytest.approx([0.5, 1.0])
    chart.add_bar(0, "zero")
    assert [b.height for b in bars(chart)] == pytest.approx([0.5, 1.0, 1e-6])
    assert texts(chart.pieces()) == ["0", "1", "zero"]


def test_bar_chart_pieces_layout():
    red = Color(1, 0, 0, 1)
    chart = BarChart([1, 0.5], labels=["a", "b"], cx=0.1, cy=0.2, width=1.0, height=0.6, bar_gap=0.2,
                     label_size=0.05, show_values=True, title="T", label_color=red)
    pieces = chart.pieces()
    assert kinds(pieces) == ["Line", "Text", "Line"] + ["Rectangle", "Text", "Text"] * 2
    base, title, side = pieces[:3]
    assert (base.x1, base.y1, base.x2, base.y2) == pytest.approx((-0.4, -0.1, 0.6, -0.1))
    assert (side.x1, side.y1, side.x2, side.y2) == pytest.approx((-0.4, -0.1, -0.4, 0.5))
    assert (title.content, title.cx, title.cy, title.size, title.origin) == ("T", f32(0.1), pytest.approx(0.555), f32(0.05), "center")
    bar, label, value = pieces[3:6]
    assert (bar.cx, bar.cy, bar.width, bar.height) == pytest.approx((-0.2, 0.2, 0.4, 0.6))
    assert (label.content, label.cx, label.cy) == ("a", pytest.approx(-0.2), pytest.approx(-0.14))
    assert (value.content, value.cy) == ("1", pytest.approx(0.5325))
    assert bar.color.a == pytest.approx(0.85) and label.color.r == 1 and label.color.g == 0
    assert pieces[6].cx == pytest.approx(0.4) and pieces[8].content == "0.50"
    chart.change_title("")
    assert kinds(chart.pieces())[:2] == ["Line", "Line"]


@pytest.mark.parametrize("value,text", [
    (3.0, "3"), (2.5, "2.50"), (1e10, "10000000000"), (2.999999, "3"), (0.5, "0.50"), (1.005, "1.00"),
    (0, "0"), (1e30, "9223372036854775807"),
])
def test_bar_value_labels_use_the_compact_format(value, text):
    chart = BarChart([value], show_values=True)
    assert chart.pieces()[-1].content == text


def test_add_bar_appends_before_the_room_check():
    chart = BarChart([1, 1], width=0.05, bar_gap=0.03)
    assert raised_message(lambda: chart.add_bar(1)) == "BarChart.bar_gap leaves no room for bars"
    assert raised_message(chart.pieces) == "BarChart.bar_gap leaves no room for bars"


@pytest.mark.parametrize("make,message", [
    (lambda: LineChart([(0, 0)], cx=NAN), "LineChart.points must contain at least two points"),
    (lambda: LineChart([(0, 0), (1, 1)], cx=NAN, cy=NAN), "LineChart.cx must be finite"),
    (lambda: LineChart([(0, 0), (1, 1)], cy=NAN, width=0), "LineChart.cy must be finite"),
    (lambda: LineChart([(0, 0), (1, 1)], width=0, height=0), "LineChart.width must be a finite value > 0"),
    (lambda: LineChart([(0, 0), (1, 1)], height=0, thickness=0), "LineChart.height must be a finite value > 0"),
    (lambda: LineChart([(0, 0), (1, 1)], thickness=0, dot_radius=0), "LineChart.thickness must be a finite value > 0"),
    (lambda: LineChart([(0, 0), (1, 1)], dot_radius=-1, x_min=NAN), "LineChart.dot_radius must be a finite value > 0"),
    (lambda: LineChart([(0, 0), (NAN, INF)]), "LineChart.points[1].x must be finite"),
    (lambda: LineChart([(0, INF), (NAN, 1)]), "LineChart.points[0].y must be finite"),
    (lambda: LineChart([(0, 0), (1, 1)], x_min=NAN, x_max=INF), "LineChart.x_min must be finite"),
    (lambda: LineChart([(0, 0), (1, 1)], x_max=INF, y_min=NAN), "LineChart.x_max must be finite"),
    (lambda: LineChart([(0, 0), (1, 1)], y_min=NAN, x_max=-1), "LineChart.y_min must be finite"),
    (lambda: LineChart([(0, 0), (1, 1)], y_max=INF, x_max=-1), "LineChart.y_max must be finite"),
    (lambda: LineChart([(1, 0), (1, 2)], y_max=-1), "LineChart.x_max must be > x_min"),
    (lambda: LineChart([(0, 0), (1, 2)], y_max=-1), "LineChart.y_max must be > y_min"),
])
def test_line_chart_checks_in_order(make, message):
    assert raised_message(make) == message


def test_line_chart_bounds_pieces_and_added_points():
    chart = LineChart([(0, 0.2), (1, 0.4)], width=1.0, height=1.0, title="Growth")
    pieces = chart.pieces()
    assert kinds(pieces) == ["Line", "Text", "Line", "Line", "Dot", "Dot"]
    segment, first, second = pieces[3:]
    # y bounds 0 and 1, x bounds 0 and 1: the box is [-0.5, 0.5] on both axes
    assert (segment.x1, segment.y1, segment.x2, segment.y2) == pytest.approx((-0.5, -0.3, 0.5, -0.1))
    assert (first.cx, first.cy, first.radius) == pytest.approx((-0.5, -0.3, 0.018))
    assert first.color.g == pytest.approx(0.75)  # dots take the line colour
    assert pieces[1].cy == pytest.approx(0.5 + 0.036 + 0.04) and pieces[1].size == f32(0.05)
    assert chart.add_data_point((2, 5)) is None
    dots = [p for p in chart.pieces() if isinstance(p, Dot)]
    assert [(d.cx, d.cy) for d in dots] == [pytest.approx(p) for p in [(-0.5, -0.46), (0.0, -0.42), (0.5, 0.5)]]
    assert raised_message(lambda: chart.add_data_point((NAN, INF))) == "LineChart.add_data_point.x must be finite"
    assert raised_message(lambda: chart.add_data_point((0, INF))) == "LineChart.add_data_point.y must be finite"
    assert len([p for p in chart.pieces() if isinstance(p, Dot)]) == 3
    chart.change_title("")
    assert kinds(chart.pieces())[:2] == ["Line", "Line"]


def test_line_chart_with_given_bounds_rescales_only_on_autoscale():
    chart = LineChart([(0, 0), (1, 1)], x_min=0, x_max=2, y_min=0, y_max=2, width=1.0, height=1.0)
    chart.add_data_point((4, 4), autoscale=False)
    assert chart.pieces()[-1].cx == pytest.approx(1.5)  # drawn outside the chart, unclamped
    chart.add_data_point((4, 4))
    assert chart.pieces()[-1].cx == pytest.approx(0.5)
    partial = LineChart([(0, 0), (1, 1)], x_min=0, x_max=2, y_min=0, width=1.0, height=1.0)
    partial.add_data_point((4, 1), autoscale=False)  # a bound left None rescales anyway
    assert partial.pieces()[-1].cx == pytest.approx(0.5)


class Source:
    def __init__(self, value):
        self.value = value

    def get_value(self):
        return self.value


@pytest.mark.parametrize("make,message,kind", [
    (lambda: StateSlider("x", min_value=NAN), "StateSlider.min_value must be finite", ValueError),
    (lambda: StateSlider("x", max_value=INF), "StateSlider.max_value must be finite", ValueError),
    (lambda: StateSlider(0.5, min_value=1, max_value=1), "StateSlider.max_value must be greater than min_value", ValueError),
    (lambda: StateSlider("x", cx=NAN, cy=NAN), "StateSlider.cx must be finite", ValueError),
    (lambda: StateSlider("x", cy=NAN, width=0), "StateSlider.cy must be finite", ValueError),
    (lambda: StateSlider("x", width=0, height=0), "StateSlider.width must be a finite value > 0", ValueError),
    (lambda: StateSlider("x", height=0, label_size=0), "StateSlider.height must be a finite value > 0", ValueError),
    (lambda: StateSlider("x", label_size=0), "StateSlider.label_size must be a finite value > 0", ValueError),
    (lambda: StateSlider("x"), "StateSlider.value must be a float or an object with get_value()", TypeError),
    (lambda: StateSlider(type("NotCallable", (), {"get_value": 3})()),
     "StateSlider.value must be a float or an object with get_value()", TypeError),
    (lambda: StateSlider(Source(NAN)), "StateSlider.value must be finite", ValueError),
    (lambda: StateSlider(INF), "StateSlider.value must be finite", ValueError),
])
def test_state_slider_checks_in_order(make, message, kind):
    assert raised_message(make, kind) == message


def test_state_slider_follows_its_source_until_set_value():
    assert StateSlider(ValueTracker(0.25)).get_value() == 0.25
    source = Source(0.25)
    slider = StateSlider(source, label="v")
    source.value = 0.75
    assert slider.get_value() == 0.75
    assert slider.pieces()[-1].content == "v 0.75"
    assert slider.set_value(0.9) is None
    source.value = 0.1
    assert slider.get_value() == f32(0.9)
    assert slider.pieces()[-1].content == "v 0.90"
    assert raised_message(lambda: slider.set_value(NAN)) == "StateSlider.value must be finite"
    with pytest.raises(TypeError):
        slider.set_value(source)


def test_state_slider_source_errors_propagate():
    source = Source(0.5)
    slider = StateSlider(source)
    source.value = INF
    assert raised_message(slider.get_value) == "StateSlider.value must be finite"
    assert raised_message(slider.pieces) == "StateSlider.value must be finite"

    class Failing:
        def get_value(self):
            raise KeyError("boom")

    with pytest.raises(KeyError):
        StateSlider(Failing())


@pytest.mark.parametrize("value,fill,handle_x,text", [
    (0.5, 0.5, 0.0, "Speed 0.50"),
    (-1.0, 1e-6, -0.5, "Speed -1"),  # at or below min_value: a sliver at the left end
    (0.0, 1e-6, -0.5, "Speed 0"),
    (2.0, 1.0, 0.5, "Speed 2"),  # shown unchanged while the fill stays full
    (3e9, 1.0, 0.5, "Speed 2147483647"),
])
def test_state_slider_pieces(value, fill, handle_x, text):
    track, filled, handle, label = StateSlider(value, label="Speed").pieces()
    assert (track.cx, track.cy, track.width, track.height) == pytest.approx((0, 0, 1.0, 0.07))
    assert (filled.width, filled.cx) == pytest.approx((fill, -0.5 + fill / 2))
    assert (handle.x1, handle.y1, handle.x2, handle.y2, handle.thickness) == pytest.approx(
        (handle_x, -0.0525, handle_x, 0.0525, 0.0154))
    assert (label.content, label.cy) == (text, pytest.approx(0.105))
    assert track.color.r == pytest.approx(0.35) and filled.color.b == 1


def test_unlabelled_slider_has_three_pieces():
    assert kinds(StateSlider(0.2).pieces()) == ["Rectangle", "Rectangle", "Line"]


@pytest.mark.parametrize("make", [lambda: BarChart([1, 2]), lambda: LineChart([(0, 0), (1, 1)]),
                                  lambda: StateSlider(0.3, label="s")])
def test_chart_pieces_keep_stable_ids(make):
    shape = make()
    assert type(shape).pieces.__qualname__ == type(shape).__name__ + ".pieces"
    scene = Scene(8, 8, 1, Color.BLACK)
    scene.add_layer(shape.pieces())
    for piece in shape.pieces():
        with pytest.raises(ValueError, match="already present"):
            scene.add_layer(piece)
