import math

import pytest

import korvel
from korvel import Arrow, Circle, Color, Dot, Line, Polygon, Rectangle, StrokedPath, Svg, Tex, Text, VGroup

RED = Color.RED
SVG = '<svg viewBox="0 0 10 10"><path d="M0 0 L10 0 L10 10 Z"/></svg>'


def all_kinds():
    return [Circle(0.1, 0.2, 0.3, RED), Rectangle(0.1, 0.2, 0.4, 0.2, RED), Line(0, 0, 1, 0.5, 0.02, RED),
            Polygon([(0, 0), (1, 0), (0, 1)], RED), Dot(0.1, 0.2), Text(0.1, 0.2, 0.1, RED, "ab", "top_left"),
            Tex(0.1, 0.2, 0.1, RED, "x^2", font_size=2.0), Svg(0.1, 0.2, 0.1, RED, SVG, "left")]


FIELDS = {
    Circle: ("x", "y", "radius"), Rectangle: ("cx", "cy", "width", "height"), Line: ("x1", "y1", "x2", "y2", "thickness"),
    Polygon: ("points",), Dot: ("cx", "cy", "radius"), Text: ("cx", "cy", "size", "content", "origin"),
    Tex: ("cx", "cy", "size", "content", "align", "font_size", "allow_stub", "origin"),
    Svg: ("cx", "cy", "size", "content", "align", "origin"),
}


def fields(obj):
    return tuple(getattr(obj, f) for f in FIELDS[type(obj)])


def rgba(color):
    return (color.r, color.g, color.b, color.a)


@pytest.mark.parametrize("obj", all_kinds(), ids=lambda o: type(o).__name__)
def test_methods_return_new_objects_and_leave_the_input_alone(obj):
    before = fields(obj), rgba(obj.color)
    copy = obj.copy()
    assert type(copy) is type(obj) and copy is not obj and fields(copy) == fields(obj)
    green = obj.set_color(Color(0, 1, 0, 1))
    assert rgba(green.color) == (0, 1, 0, 1) and fields(green) == fields(obj)
    assert obj.set_opacity(0.5).color.a == 0.5
    moved = obj.shift(1, 2)
    assert moved.get_center() == pytest.approx((obj.get_center()[0] + 1, obj.get_center()[1] + 2))
    assert obj.move_to(3, 4).get_center() == pytest.approx((3, 4))
    assert obj.center().get_center() == pytest.approx((0, 0), abs=1e-6)
    assert obj.shift().get_center() == pytest.approx(obj.get_center())
    for method in (lambda o: o.scale(2), lambda o: o.rotate(0.3), lambda o: o.to_edge(), lambda o: o.to_corner(),
                   lambda o: o.next_to((0, 0)), lambda o: o.align_to((0, 0))):
        method(obj)
    assert (fields(obj), rgba(obj.color)) == before


def test_scale_rotate_and_fields_they_change():
    c = Circle(1, 0, 0.5, RED)
    assert (c.scale(2).x, c.scale(2).radius) == (2, 1)
    assert (c.scale(2, about=(1, 0)).x, c.scale(2, about=(1, 0)).y) == (1, 0)
    tex = Tex(1, 0, 0.1, RED, "x", font_size=2.0).scale(3)
    assert (tex.cx, tex.size, tex.font_size) == (3, pytest.approx(0.3), 2.0)
    line = Line(0, 0, 1, 0, 0.1, RED).scale(2)
    assert (line.x2, line.thickness) == (2, pytest.approx(0.2))
    rotated = Rectangle(0, 0, 2, 1, RED).rotate(math.pi / 2)
    assert type(rotated) is Polygon and rotated.points[0] == pytest.approx((0.5, -1.0))
    assert type(Circle(1, 0, 0.1, RED).rotate(1)) is Circle
    text = Text(1, 0, 0.1, RED, "a").rotate(math.pi / 2, about=(0, 0))
    assert (text.cx, text.cy, text.size) == (pytest.approx(0, abs=1e-6), pytest.approx(1), pytest.approx(0.1))


def test_getters():
    line = Line(0, 0, 3, 4, 0.1, RED)
    assert line.get_length() == 5.0
    assert line.get_left() == pytest.approx((-0.05, 2.0))
    assert (line.get_start(), line.get_end()) == ((0.0, 0.0), (3.0, 4.0))
    assert Polygon([(0, 0), (1, 0), (0, 1)], RED).get_width() == 1.0
    assert Rectangle(0, 0, 2, 1, RED).get_top() == (0.0, 0.5)
    assert Dot(0, 0).get_bottom() == pytest.approx((0.0, -0.04))
    assert Text(0, 0, 0.1, RED, "ab").get_right() == pytest.approx((0.055, 0.0))
    short = Polygon([(0, 0), (1, 0), (0, 1)], RED)
    short.points = [(0, 0), (1, 1)]
    with pytest.raises(ValueError, match="^Polygon has no measurable area$"):
        short.get_width()
    bad = Line(0, 0, 1, 1, 0.1, RED)
    bad.y2 = math.nan
    with pytest.raises(ValueError, match="^Line.y2 must be finite$"):
        bad.get_end()


def test_placement_words_and_points():
    c = Circle(0, 0, 0.1, RED)
    target = Circle(1, 0, 0.2, RED)
    up = c.next_to(target, "UP", buff=0.05)
    assert (up.x, up.y) == (pytest.approx(1), pytest.approx(0.35))
    assert (c.next_to(target, " up ").x, c.next_to(target, " up ").y) == (up.x, up.y)
    dr = c.next_to(target, (3, -2))
    assert (dr.x, dr.y) == (pytest.approx(1.35), pytest.approx(-0.35))
    assert (c.to_edge("LEFT").x, c.to_edge("LEFT").y) == (pytest.approx(-0.85), 0)
    assert (c.to_corner().x, c.to_corner().y) == (pytest.approx(0.85), pytest.approx(0.85))
    assert c.align_to(target, "RIGHT").x == pytest.approx(1.1)
    # A shape, a group or a composite object can stand for a point.
    assert c.shift(target).x == 1
    assert c.move_to(VGroup(target)).x == pytest.approx(1)
    assert c.move_to(Arrow((0, 0), (2, 0), RED)).x == pytest.approx(0.995)  # the shaft widens the box to -0.01


@pytest.mark.parametrize(
    "call,kind,message",
    [
        (lambda c: c.next_to(c, "north"), ValueError, "unknown direction 'north'"),
        (lambda c: c.to_edge(5), ValueError, "unknown direction 5"),
        (lambda c: c.next_to(StrokedPath([(0, 0), (1, 1)], RED, 0.1)), TypeError,
         "expected a korvel primitive, point tuple, iterable, or object with pieces()"),
        (lambda c: c.next_to([]), ValueError, "object has no measurable primitive pieces"),
        (lambda c: c.set_opacity(1.5), ValueError, "opacity must be in [0, 1]"),
        (lambda c: c.set_opacity(math.nan), ValueError, "opacity must be finite"),
        (lambda c: c.scale(0), ValueError, "scale.factor must be > 0"),
        (lambda c: c.rotate(math.inf), ValueError, "rotate.angle must be finite"),
        (lambda c: c.shift(math.nan, 0), ValueError, "point.x must be finite"),
        (lambda c: c.move_to((0, math.inf)), ValueError, "point.y must be finite"),
        (lambda c: c.to_edge(buff=-1), ValueError, "to_edge.buff must be >= 0"),
        (lambda c: c.to_corner(frame_width=0), ValueError, "to_edge.frame_width must be > 0"),
        (lambda c: c.to_edge(frame_height=math.nan), ValueError, "to_edge.frame_height must be finite"),
        (lambda c: c.next_to(c, buff=-0.1), ValueError, "next_to.buff must be >= 0"),
        (lambda c: c.scale(1e40), ValueError, "Circle.radius must be a finite value > 0"),
    ],
)
def test_messages(call, kind, message):
    with pytest.raises(kind) as error:
        call(Circle(0, 0, 0.1, RED))
    assert str(error.value) == message


def test_only_the_eight_plain_classes_get_methods():
    assert not hasattr(StrokedPath, "shift") and not hasattr(Arrow, "copy")
    assert hasattr(Line, "get_length") and not hasattr(Circle, "get_length")


def test_prelude_names_and_clean_up():
    assert not hasattr(korvel, "_korvel_stabilize_pieces")
    for name in ("_korvel_cls", "_korvel_wrap_stable_pieces", "_korvel_stabilize_pieces_ref"):
        assert not hasattr(korvel, name)
    for name in ("_korvel_math", "_korvel_finite", "_korvel_direction", "_korvel_bounds", "_korvel_transform",
                 "_korvel_line_get_length"):
        assert hasattr(korvel, name)
    assert korvel._korvel_math is math
    assert not any(name.startswith("_korvel") for name in korvel.__all__)
