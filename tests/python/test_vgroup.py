import inspect
import math

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

from korvel import Arrow, Circle, Color, Dot, Line, Polygon, Rectangle, Scene, StrokedPath, Tex, Text, VGroup

RED = Color.RED
DIRECTION_ERROR = '; expected LEFT, RIGHT, UP, DOWN, UR, UL, DR, or DL'


def centres(pieces):
    return [(round(p.x, 5), round(p.y, 5)) for p in pieces]


def test_items_add_and_flattening_with_stable_composite_ids():
    a = Circle(0, 0, 0.1, RED)
    arrow = Arrow((0, 0), (1, 0), RED)
    inner = VGroup(a)
    g = VGroup(inner, arrow, "anything")
    assert g.add(Dot(0, 0)) is None
    assert g.items[:2] == [inner, arrow]
    g.items.append(a)  # a copy: the group changes only through add
    assert len(g.items) == 4
    first = g.pieces()
    assert [type(p).__name__ for p in first] == ["Circle", "Line", "Polygon", "str", "Dot"]
    assert first[0] is a  # members are not copied by flattening
    second = g.pieces()
    assert first[1] is not second[1] and len(arrow.__korvel_piece_ids__) == 2
    s = Scene(8, 8, 1, Color.BLACK)
    s.add_layer(first[1])
    with pytest.raises(ValueError, match="^add_layer shape is already present in the scene$"):
        s.add_layer(second[1])  # the arrow's shaft keeps its id from call to call
    assert VGroup().pieces() == []


def test_group_pieces_keep_their_own_ids_in_a_scene():
    s = Scene(8, 8, 1, Color.BLACK)
    a = Circle(0, 0, 0.1, RED)
    s.add_layer(VGroup(a))  # no piece ids are applied to a group's pieces
    with pytest.raises(ValueError, match="^add_layer shape is already present in the scene$"):
        s.add_layer(a)


def test_depth_limits_and_cycles():
    g = VGroup()
    g.add(g)
    with pytest.raises(ValueError, match="^VGroup nesting is too deep or cyclic$"):
        g.pieces()
    deep = VGroup(Circle(0, 0, 1, RED))
    for _ in range(32):
        deep = VGroup(deep)
    assert len(deep.pieces()) == 1
    with pytest.raises(ValueError, match="^VGroup nesting is too deep or cyclic$"):
        VGroup(deep).pieces()
    nested = [Circle(0, 0, 1, RED)]
    for _ in range(33):
        nested = [nested]
    with pytest.raises(ValueError, match="^shape bounds nesting is too deep or cyclic$"):
        VGroup(nested).get_width()


def test_measuring_rule():
    g = VGroup(Circle(0, 0, 0.1, RED), (1.0, 2.0))
    assert g.get_width() == pytest.approx(1.1)
    assert g.get_top() == pytest.approx((0.45, 2.0))
    # A list of two numbers is no point; strings are not measurable; short polygons are skipped.
    short = Polygon([(0, 0), (1, 0), (0, 1)], RED)
    short.points = [(0, 0), (5, 5)]
    assert VGroup(Circle(0, 0, 0.1, RED), [7, 7], "x", short).get_right() == pytest.approx((0.1, 0.0))
    assert VGroup(Line(0, 0, 3, 4, 0.1, RED)).get_left() == pytest.approx((-0.05, 2.0))
    path = StrokedPath([(0, 0), (1, 1)], RED, 0.2)
    assert VGroup(path).get_bottom() == pytest.approx((0.5, -0.1))
    assert VGroup(Text(0, 0, 0.1, RED, "  ")).get_width() == pytest.approx(0.055)
    assert VGroup(Text(0, 0, 0.1, RED, "x" * 20)).get_width() == pytest.approx(0.6)
    assert VGroup(Tex(0, 0, 0.1, RED, "ab")).get_height() == pytest.approx(0.1)


@pytest.mark.parametrize("method", ["origin", "get_center", "center", "move_to", "get_width", "get_height",
                                    "get_left", "get_right", "get_top", "get_bottom"])
def test_group_box_context_messages(method):
    context = "origin" if method in ("get_center", "center", "move_to") else method
    with pytest.raises(ValueError, match=f"^VGroup.{context}: group has no measurable primitive pieces$"):
        getattr(VGroup("x"), method)()


def test_transforms_never_touch_the_group_or_members():
    c = Circle(1, 0, 0.5, RED)
    g = VGroup(c)
    assert centres(g.shift(0.5, 1)) == [(1.5, 1.0)]
    assert centres(g.move_to(2, 2)) == [(2.0, 2.0)]
    assert centres(g.center()) == [(0.0, 0.0)]
    scaled = g.scale(2.0)
    assert centres(scaled) == [(2.0, 0.0)] and scaled[0].radius == 1.0
    assert centres(g.scale(2.0, about=(1.0, 0.0))) == [(1.0, 0.0)]
    assert centres(g.rotate(math.pi / 2)) == [(0.0, 1.0)]
    assert (c.x, c.y, c.radius) == (1.0, 0.0, 0.5) and list(g.items) == [c]
    assert g.shift(0, 0)[0] is not c
    assert VGroup().shift(1, 1) == [] and VGroup().scale(2) == [] and VGroup().rotate(1) == []


def test_copy_and_transform_of_each_kind():
    path = StrokedPath([(0, 0), (1, 0)], RED, 0.02)
    other = object()
    g = VGroup(Rectangle(1, 0, 0.4, 0.2, RED), Line(0, 0, 1, 0, 0.1, RED), Polygon([(0, 0), (1, 0), (0, 1)], RED),
               Dot(1, 1), Text(1, 0, 0.1, RED, "a", "top_left"), Tex(1, 0, 0.1, RED, "x", font_size=2.0), path, other)
    r, line, poly, dot, text, tex, stroked, same = g.scale(2.0)
    assert (r.cx, r.cy, r.width, r.height) == (2.0, 0.0, pytest.approx(0.8), pytest.approx(0.4))
    assert (line.x2, line.thickness) == (2.0, pytest.approx(0.2))
    assert poly.points == [(0.0, 0.0), (2.0, 0.0), (0.0, 2.0)]
    assert (dot.cx, dot.radius) == (2.0, pytest.approx(0.08))
    assert (text.cx, text.size, text.origin, text.content) == (2.0, pytest.approx(0.2), "top_left", "a")
    assert (tex.size, tex.font_size) == (pytest.approx(0.2), 2.0)
    assert stroked.thickness == pytest.approx(0.04) and stroked is not path
    assert same is other
    rotated = VGroup(Rectangle(1, 0, 0.4, 0.2, RED)).rotate(math.pi / 2)[0]
    assert type(rotated) is Rectangle and (rotated.width, rotated.height) == (pytest.approx(0.4), pytest.approx(0.2))
    assert (rotated.cx, rotated.cy) == (pytest.approx(0, abs=1e-6), pytest.approx(1))


def test_invalid_members_raise_before_anything_is_built():
    bad = Line(0, 0, 1, 0, 0.1, RED)
    bad.x2 = 0
    for call in (lambda g: g.shift(1, 0), lambda g: g.arrange(), lambda g: g.get_width(), lambda g: g.scale(2)):
        with pytest.raises(ValueError, match="^Line: start and end must differ$"):
            call(VGroup(Circle(0, 0, 1, RED), bad))


def test_arrange():
    g = VGroup(Circle(5, 5, 0.1, RED), Circle(-3, 2, 0.1, RED))
    assert centres(g.arrange()) == [(-0.125, 0.0), (0.125, 0.0)]
    assert centres(g.arrange("UR")) == centres(g.arrange("RIGHT"))
    assert centres(g.arrange(" down ")) == [(0.0, 0.125), (0.0, -0.125)]
    assert centres(g.arrange(center=False)) == [(5.0, 5.0), (5.25, 5.0)]
    # Unmeasurable members are copied unmoved and keep the previous box.
    mixed = VGroup(Circle(0, 0, 0.1, RED), "x", Circle(9, 9, 0.1, RED)).arrange(buff=0.0, center=False)
    assert mixed[1] == "x" and centres([mixed[0], mixed[2]]) == [(0.0, 0.0), (0.2, 0.0)]
    assert VGroup().arrange(center=False) == []
    with pytest.raises(ValueError, match="^VGroup.arrange: no measurable primitive pieces$"):
        VGroup().arrange()
    with pytest.raises(ValueError, match='^unknown direction "NORTH"' + DIRECTION_ERROR + "$"):
        g.arrange("north")


@pytest.mark.parametrize(
    "call,message",
    [
        (lambda g: g.arrange(buff=-1), "VGroup.arrange: buff must be finite and >= 0"),
        (lambda g: g.arrange(buff=math.nan, direction="nowhere"), "VGroup.arrange: buff must be finite and >= 0"),
        (lambda g: g.shift(math.inf, 0), "VGroup.shift.dx must be finite"),
        (lambda g: g.shift(0, math.nan), "VGroup.shift.dy must be finite"),
        (lambda g: g.move_to(0, math.nan), "VGroup.move_to.y must be finite"),
        (lambda g: g.scale(0), "VGroup.scale.factor must be a finite value > 0"),
        (lambda g: g.scale(1, about=(math.nan, 0)), "VGroup.scale.about.x must be finite"),
        (lambda g: g.rotate(math.inf), "VGroup.rotate.angle must be finite"),
        (lambda g: g.rotate(1, (0, math.nan)), "VGroup.rotate.about.y must be finite"),
        (lambda g: g.next_to((0.0, 0.0), buff=-1), "VGroup.next_to.buff must be >= 0"),
        (lambda g: g.next_to(math, "north"), "VGroup.next_to target: no measurable primitive pieces"),
        (lambda g: g.next_to((0.0, 0.0), "north"), 'unknown direction "NORTH"' + DIRECTION_ERROR),
        (lambda g: g.align_to("x"), "VGroup.align_to target: no measurable primitive pieces"),
        (lambda g: g.to_edge(buff=math.nan), "VGroup.to_edge.buff must be finite"),
        (lambda g: g.to_corner(frame_width=0), "VGroup.to_edge.frame_width must be a finite value > 0"),
        (lambda g: g.to_edge(frame_height=-1), "VGroup.to_edge.frame_height must be a finite value > 0"),
        (lambda g: g.surrounding_rectangle(buff=-0.1), "VGroup.surrounding_rectangle.buff must be >= 0"),
        (lambda g: g.surrounding_rectangle(thickness=0), "VGroup.surrounding_rectangle.thickness must be a finite value > 0"),
        (lambda g: g.underline(buff=-1), "VGroup.underline.buff must be >= 0"),
        (lambda g: g.underline(stretch_factor=0), "VGroup.underline.stretch_factor must be a finite value > 0"),
        (lambda g: g.next_to((math.inf, 0.0)), "bounds target.x must be finite"),
    ],
)
def test_argument_checks(call, message):
    with pytest.raises(ValueError) as error:
        call(VGroup(Circle(0, 0, 0.1, RED)))
    assert str(error.value) == message


@pytest.mark.parametrize(
    "method", ["next_to", "align_to", "to_edge", "surrounding_rectangle", "underline"])
def test_missing_own_box_messages(method):
    args = ((0.0, 0.0),) if method in ("next_to", "align_to") else ()
    with pytest.raises(ValueError, match=f"^VGroup.{method}: no measurable primitive pieces$"):
        getattr(VGroup(), method)(*args)


def test_argument_conversion_errors():
    g = VGroup(Circle(0, 0, 0.1, RED))
    for call in (lambda: g.scale(2, about=[0, 0]), lambda: g.scale(2, about=None), lambda: g.rotate(1, about=g),
                 lambda: g.arrange(1), lambda: g.arrange(center=1), lambda: g.underline(color="red")):
        with pytest.raises(TypeError):
            call()


def test_placement():
    g = VGroup(Circle(0, 0, 0.1, RED))
    up = g.next_to((0.0, 0.0), "UP", 0.1)[0]
    assert (up.x, up.y - up.radius) == (0.0, pytest.approx(0.1))
    right = g.next_to(Rectangle(1, 1, 0.2, 0.4, RED))[0]
    assert (right.x, right.y) == (pytest.approx(1.25), pytest.approx(1.0))
    aligned = g.align_to(Rectangle(1, 1, 0.2, 0.4, RED), "UL")[0]
    assert (aligned.x, aligned.y) == (pytest.approx(1.0), pytest.approx(1.1))
    assert centres(g.to_edge("LEFT")) == [(-0.85, 0.0)]
    assert centres(g.to_corner()) == [(0.85, 0.85)]
    assert centres(g.to_corner("dl", 0, 4, 2)) == [(-1.9, -0.9)]


def test_outline_and_underline():
    g = VGroup(Circle(0, 0, 0.1, RED))
    sides = g.surrounding_rectangle()
    assert [(round(s.x1, 5), round(s.y1, 5), round(s.x2, 5), round(s.y2, 5)) for s in sides] == [
        (-0.15, -0.15, 0.15, -0.15), (0.15, -0.15, 0.15, 0.15), (0.15, 0.15, -0.15, 0.15), (-0.15, 0.15, -0.15, -0.15)]
    assert sides[0].color.r == 1 and sides[0].color.g == 1 and sides[0].thickness == pytest.approx(0.006)
    u = g.underline(color=RED)
    assert type(u) is Line and u.color.g == 0
    assert (u.x1, u.x2, u.y1) == (pytest.approx(-0.11), pytest.approx(0.11), pytest.approx(-0.13))


def test_add_is_refused_while_a_method_of_the_group_runs():
    g = VGroup()

    class Sneaky:
        def pieces(self):
            g.add(Circle(0, 0, 1, RED))
            return []

    g.add(Sneaky())
    with pytest.raises(RuntimeError):
        g.pieces()


def test_signatures():
    assert str(inspect.signature(VGroup)) == "(*args)"
    assert str(inspect.signature(VGroup.scale)) == "(self, factor, about=...)"
    assert str(inspect.signature(VGroup.rotate)) == "(self, angle, about=...)"
    assert str(inspect.signature(VGroup.arrange)) == "(self, direction='RIGHT', buff=0.05, center=True)"
    assert str(inspect.signature(VGroup.underline)) == "(self, buff=0.03, color=None, thickness=0.006, stretch_factor=1.1)"
    assert VGroup.scale.__name__ == "scale" and VGroup.rotate.__text_signature__


sizes = st.floats(min_value=0.01, max_value=2.0, allow_nan=False)
coordinates = st.floats(min_value=-50, max_value=50, allow_nan=False)


@settings(max_examples=60, deadline=None)
@given(st.lists(st.tuples(coordinates, coordinates, sizes, sizes), min_size=1, max_size=8),
       st.sampled_from(["RIGHT", "LEFT", "UP", "DOWN"]), st.floats(min_value=0, max_value=0.5))
def test_arrange_leaves_gaps_of_buff_and_centres_the_block(boxes, direction, buff):
    group = VGroup(*(Rectangle(x, y, w, h, RED) for x, y, w, h in boxes))
    placed = group.arrange(direction, buff)
    assert len(placed) == len(boxes) and all(a is not b for a, b in zip(placed, group.items))
    column = direction in ("UP", "DOWN")
    sign = 1 if direction in ("RIGHT", "UP") else -1
    for before, after in zip(placed, placed[1:]):
        if column:
            gap = sign * (after.cy - before.cy) - (before.height + after.height) / 2
            assert after.cx == pytest.approx(before.cx, abs=1e-3)
        else:
            gap = sign * (after.cx - before.cx) - (before.width + after.width) / 2
            assert after.cy == pytest.approx(before.cy, abs=1e-3)
        assert gap == pytest.approx(buff, abs=1e-3)
    assert VGroup(*placed).get_center() == pytest.approx((0.0, 0.0), abs=1e-3)
