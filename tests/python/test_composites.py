import inspect
import math

import pytest

import korvel
from korvel import (AngleMarker, Annulus, Arc, Arrow, BackgroundRectangle, Brace, BraceLabel, Checkmark, Circle, Color,
                    Cross, CurvedArrow, CurvedDoubleArrow, CurvedLine, DoubleArrow, Ellipse, Flash, Line, Polygon,
                    Rectangle, RegularPolygon, RightAngle, Scene, Sector, Star, StrokedPath, SurroundingRectangle, Text,
                    TickMarks, Underline, VGroup)

RED = Color.RED
NAN = math.nan


def ends(line):
    return pytest.approx((line.x1, line.y1, line.x2, line.y2), abs=1e-6)


def approx_points(points):
    return pytest.approx([c for p in points for c in p], abs=1e-6)


def flat(points):
    return [c for p in points for c in p]


def test_arrow_pieces():
    shaft, tip = Arrow((0, 0), (1, 0), RED).pieces()
    assert (type(shaft), type(tip)) == (Line, Polygon)
    assert (0, 0, 0.9, 0) == ends(shaft)
    assert flat(tip.points) == approx_points([(1, 0), (0.9, 0.05), (0.9, -0.05)])
    assert (shaft.thickness, shaft.color.r, tip.color.g) == (pytest.approx(0.02), 1, 0)
    shaft, end_tip, start_tip = DoubleArrow((0, 0), (1, 0), RED).pieces()
    assert (0.1, 0, 0.9, 0) == ends(shaft)
    assert flat(end_tip.points) == approx_points([(1, 0), (0.9, 0.05), (0.9, -0.05)])
    assert flat(start_tip.points) == approx_points([(0, 0), (0.1, 0.05), (0.1, -0.05)])


def test_brace_apex_is_on_the_right_of_the_walk():
    first, second = Brace((0, 0), (1, 0), RED).pieces()
    assert (0, 0, 0.5, -0.15) == ends(first) and (0.5, -0.15, 1, 0) == ends(second)
    back = Brace((1, 0), (0, 0), RED).pieces()[0]
    assert (back.x2, back.y2) == pytest.approx((0.5, 0.15))
    *_, label = BraceLabel((0, 0), (1, 0), "a", RED).pieces()
    assert type(label) is Text and (label.cx, label.cy, label.size) == pytest.approx((0.5, -0.23, 0.08))
    assert (label.content, label.origin) == ("a", "center")


def test_curves():
    (path,) = CurvedLine((0, 0), (1, 0), RED, segments=2).pieces()
    assert type(path) is StrokedPath and repr(path).startswith("StrokedPath(points=2,")
    assert VGroup(path).get_top()[1] == pytest.approx(0.2 + 0.01)  # the box covers the control point (0.5, 0.2)
    shaft, tip = CurvedArrow((0, 0), (1, 0), RED, arc_offset=0, tip_size=0.01, thickness=0.02).pieces()
    assert repr(shaft).startswith("StrokedPath(points=17,")
    assert flat(tip.points) == approx_points([(1, 0), (0.95, 0.025), (0.95, -0.025)])  # tip length 2.5 x thickness
    _, long_tip = CurvedArrow((0, 0), (1, 0), RED, arc_offset=0, tip_size=5).pieces()
    assert long_tip.points[1][0] == pytest.approx(0.55)  # the shaft loses at most 0.45 of the length
    start_tip, shaft, end_tip = CurvedDoubleArrow((0, 0), (1, 0), RED, arc_offset=0).pieces()
    assert flat(start_tip.points) == approx_points([(0, 0), (0.1, -0.05), (0.1, 0.05)])
    assert end_tip.points[0] == (1.0, 0.0) and type(shaft) is StrokedPath


def test_arc_family_and_polygons():
    arc = Arc(0, 0, 1, 0, 3.1415927, RED, segments=4).pieces()
    assert len(arc) == 4 and all(type(p) is Line for p in arc)
    assert arc[0].x1 == 1 and arc[-1].x2 == pytest.approx(-1)
    (sector,) = Sector(0, 0, 1, 0, math.pi / 2, RED).pieces()
    assert sector.points[0] == pytest.approx((-0.5, -0.5)) and len(sector.points) == 34
    (ring,) = Annulus(0, 0, 1, 0.5, RED, segments=4).pieces()
    assert len(ring.points) == 10 and ring.points[0] == (1, 0) and ring.points[5] == pytest.approx((0.5, 0), abs=1e-6)
    (ellipse,) = Ellipse(0, 0, 2, 1, RED, segments=8).pieces()
    assert len(ellipse.points) == 8 and ellipse.points[2] == pytest.approx((0, 1), abs=1e-6)
    (hexagon,) = RegularPolygon(6, 1, 1, 2, RED).pieces()
    assert len(hexagon.points) == 6 and hexagon.points[0] == (3, 1)
    (star,) = Star(5, 0, 0, 1, 0.4, RED).pieces()
    assert len(star.points) == 10 and star.points[0] == (1, 0)
    assert star.points[1] == pytest.approx((0.4 * math.cos(math.pi / 5), 0.4 * math.sin(math.pi / 5)))


def test_marks():
    u = Underline(Text(0, 0, 0.1, RED, "ab")).pieces()
    assert len(u) == 1 and (-0.0605, -0.08, 0.0605, -0.08) == ends(u[0])
    sides = SurroundingRectangle((0.0, 0.0)).pieces()
    assert [(round(s.x1, 6), round(s.y1, 6)) for s in sides] == [(-0.05, -0.05), (0.05, -0.05), (0.05, 0.05), (-0.05, 0.05)]
    t = Text(0, 0, 0.1, RED, "ab")
    (bg,) = BackgroundRectangle(t, color=Color(1, 0, 0, 0.5), fill_opacity=0.5).pieces()
    assert type(bg) is Rectangle and bg.color.a == 0.25 and (bg.width, bg.height) == pytest.approx((0.11, 0.1))
    (black,) = BackgroundRectangle(t).pieces()
    assert (black.color.r, black.color.a) == (0, 0.75)
    top, right = RightAngle(0, 0, 0.2, RED).pieces()
    assert (-0.1, 0.1, 0.1, 0.1) == ends(top) and (0.1, -0.1, 0.1, 0.1) == ends(right)
    assert (0, 0.2, 0.2, 0.2) == ends(RightAngle(0, 0, 0.2, RED, origin="corner").pieces()[0])
    assert (-0.4, 0.1, -0.1, -0.3) == ends(Checkmark(0, 0, 1, RED).pieces()[0])
    assert (-0.5, 0.5, 0.5, -0.5) == ends(Cross(0, 0, 1, RED).pieces()[1])
    arc, label = AngleMarker(0, 0, 0.2, 0, math.pi / 2, label="θ").pieces()
    assert math.hypot(label.cx, label.cy) == pytest.approx(0.26) and label.content == "θ"
    assert label.color.g == pytest.approx(0.85) and arc.color.r == pytest.approx(0.95)
    assert len(AngleMarker(0, 0, 0.2, 0, 1).pieces()) == 1
    assert len(Flash(0, 0).pieces()) == 8 and (0.035, 0, 0.12, 0) == ends(Flash(0, 0).pieces()[0])
    ticks = TickMarks(0, 0, 1, 0, 2).pieces()
    assert [(0, -0.02, 0, 0.02), (1, -0.02, 1, 0.02)] == [ends(t) for t in ticks]


def test_target_marks_follow_their_target():
    g = VGroup(Circle(0, 0, 0.1, RED))
    mark = SurroundingRectangle(g, buff=0)
    assert mark.pieces()[1].x1 == pytest.approx(0.1)
    g.add(Circle(1, 0, 0.1, RED))
    assert mark.pieces()[1].x1 == pytest.approx(1.1)
    with pytest.raises(ValueError, match="^SurroundingRectangle target: no measurable primitive pieces$"):
        SurroundingRectangle("text").pieces()
    with pytest.raises(ValueError, match="^Underline target: no measurable primitive pieces$"):
        Underline([]).pieces()
    with pytest.raises(ValueError, match="^BackgroundRectangle target: no measurable primitive pieces$"):
        BackgroundRectangle(None).pieces()
    bad = Circle(0, 0, 1, RED)
    bad.radius = 0
    with pytest.raises(ValueError, match="^Circle.radius must be a finite value > 0$"):
        Underline(bad).pieces()


@pytest.mark.parametrize(
    "make,message",
    [
        (lambda: Arrow((NAN, 0), (0, 0), RED, -1), "Arrow.x1 must be finite"),
        (lambda: Arrow((0, 0), (0, 0), RED), "Arrow: start and end must differ"),
        (lambda: Arrow((0, 0), (1, 0), RED, 0, 0), "Arrow.tip_size must be a finite value > 0"),
        (lambda: DoubleArrow((0, 0), (1, 0), RED, thickness=NAN), "DoubleArrow.thickness must be a finite value > 0"),
        (lambda: Brace((0, 0), (1, 0), RED, depth=0), "Brace.depth must be a finite value > 0"),
        (lambda: BraceLabel((0, 0), (0, 1e-7), "x", RED), "BraceLabel: start and end must differ"),
        (lambda: BraceLabel((0, 0), (1, 0), "x", RED, label_offset=0), "BraceLabel.label_offset must be a finite value > 0"),
        (lambda: CurvedLine((0, 0), (1, 0), RED, arc_offset=NAN, segments=0), "CurvedLine.arc_offset must be finite"),
        (lambda: CurvedLine((0, 0), (1, 0), RED, segments=1), "CurvedLine: segments must be >= 2"),
        (lambda: CurvedArrow((0, 0), (1, 0), RED, tip_size=0, thickness=0), "CurvedArrow.tip_size must be a finite value > 0"),
        (lambda: CurvedDoubleArrow((0, 0), (1, 0), RED, segments=1), "CurvedDoubleArrow: segments must be >= 2"),
        (lambda: Arc(0, 0, 0, 0, 0, RED, segments=0), "Arc: radius must be > 0"),
        (lambda: Arc(0, 0, 1, 1, 1.0000001, RED), "Arc: start_angle and end_angle must differ"),
        (lambda: Sector(0, 0, 1, 0, 1, RED, segments=1), "Sector: segments must be >= 2"),
        (lambda: Annulus(0, 0, 0.5, 0.5, RED), "Annulus: inner_radius must be < outer_radius"),
        (lambda: Annulus(0, 0, 1, -1, RED), "Annulus: radii must be > 0"),
        (lambda: Annulus(0, 0, 1, 0.5, RED, 1, 1), "Annulus: start_angle and end_angle must differ"),
        (lambda: Ellipse(0, 0, 1, 1, RED, segments=2), "Ellipse: segments must be >= 3"),
        (lambda: Ellipse(0, 0, 0, 1, RED, segments=2), "Ellipse: radii must be > 0"),
        (lambda: RegularPolygon(2, 0, 0, 0, RED), "RegularPolygon: n must be >= 3"),
        (lambda: Star(5, 0, 0, 1, 0, RED), "Star: radii must be > 0"),
        (lambda: Underline(None, buff=NAN), "Underline.buff must be finite"),
        (lambda: Underline(None, thickness=0), "Underline.thickness must be a finite value > 0"),
        (lambda: SurroundingRectangle(None, buff=-0.1), "SurroundingRectangle.buff must be >= 0"),
        (lambda: BackgroundRectangle(None, buff=-0.1, fill_opacity=2), "BackgroundRectangle.buff must be >= 0"),
        (lambda: BackgroundRectangle(None, fill_opacity=1.5), "BackgroundRectangle.fill_opacity must be in [0, 1]"),
        (lambda: BackgroundRectangle(None, fill_opacity=NAN), "BackgroundRectangle.fill_opacity must be finite"),
        (lambda: Checkmark(0, 0, 0, RED), "Checkmark: size must be > 0"),
        (lambda: Cross(0, 0, -1, RED), "Cross: size must be > 0"),
        (lambda: RightAngle(0, 0, 0.2, RED, origin="Corner"), "RightAngle: origin must be 'center' or 'corner'"),
        (lambda: AngleMarker(NAN, 0, 0, 0, 0), "AngleMarker.cx must be finite"),
        (lambda: AngleMarker(0, 0, 0.2, 0, NAN), "AngleMarker.end_angle must be finite"),
        (lambda: AngleMarker(0, 0, 0.2, 0, 1, label_size=0), "AngleMarker.label_size must be a finite value > 0"),
        (lambda: AngleMarker(0, 0, 0.2, 0, 1, segments=1), "AngleMarker: segments must be >= 2"),
        (lambda: AngleMarker(0, 0, 0.2, 0, 0.0000001), "AngleMarker: start_angle and end_angle must differ"),
        (lambda: Flash(NAN, 0, n_lines=0), "Flash.cx must be finite"),
        (lambda: Flash(0, 0, n_lines=1, inner_radius=0), "Flash.n_lines must be >= 2"),
        (lambda: Flash(0, 0, outer_radius=0.03), "Flash.outer_radius must be greater than inner_radius"),
        (lambda: TickMarks(0, 0, 0, 0, 1), "TickMarks: count must be >= 2"),
        (lambda: TickMarks(0, 0, 0, 0, 2), "TickMarks: start and end must differ"),
        (lambda: TickMarks(0, 0, 1, 0, 2, thickness=0), "TickMarks.thickness must be a finite value > 0"),
    ],
)
def test_construction_checks_in_order(make, message):
    with pytest.raises(ValueError) as error:
        make()
    assert str(error.value) == message


def test_conversion_errors_and_unchecked_fields():
    for make in (lambda: Arrow([0, 0], (1, 0), RED), lambda: Arrow((0, 0, 0), (1, 0), RED), lambda: Arrow((0, 0), (1, 0), "red"),
                 lambda: Arc(0, 0, 1, 0, 1, RED, segments=2.0), lambda: Star(5.0, 0, 0, 1, 0.5, RED)):
        with pytest.raises(TypeError):
            make()
    with pytest.raises(OverflowError):
        Arc(0, 0, 1, 0, 1, RED, segments=-1)
    # Centres of the arc family and fixed marks are checked when the pieces are used.
    arc = Arc(NAN, 0, 1, 0, 1, RED)
    with pytest.raises(ValueError, match="^Line.x1 must be finite$"):
        Scene(8, 8, 1, Color.BLACK).add_layer(arc)
    Star(5, 0, 0, 0.4, 1, RED)  # no order between the radii


def test_read_only_attributes():
    a = CurvedArrow((0, 1), (2, 3), RED, segments=5)
    assert (a.start, a.end, a.segments, a.arc_offset) == ((0, 1), (2, 3), 5, pytest.approx(0.2))
    assert a.color.r == 1
    with pytest.raises(AttributeError):
        a.segments = 3
    assert BraceLabel((0, 0), (1, 0), "x", RED).content == "x"
    assert Annulus(0, 0, 1, 0.5, RED).end_angle == pytest.approx(6.2831855)
    marker = AngleMarker(0, 0, 0.2, 0, 1)
    assert (marker.label, marker.label_color.b) == (None, pytest.approx(0.2))
    assert (RightAngle(0, 0, 1, RED).origin, TickMarks(0, 0, 1, 0, 3).count) == ("center", 3)


CLASSES = [Arrow, Brace, DoubleArrow, BraceLabel, CurvedArrow, CurvedDoubleArrow, CurvedLine, TickMarks, AngleMarker,
           Arc, Cross, Checkmark, RightAngle, Ellipse, Annulus, Sector, RegularPolygon, Star, BackgroundRectangle,
           SurroundingRectangle, Underline, Flash]


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
def test_pieces_are_wrapped_for_stable_ids(cls):
    assert cls.pieces.__qualname__ == cls.__name__ + ".pieces"
    assert cls.pieces.__korvel_stable_piece_wrapper__ is True


def test_stable_ids_and_the_cache_attribute():
    arrow = Arrow((0, 0), (1, 0), RED)
    first, second = arrow.pieces(), arrow.pieces()
    s = Scene(8, 8, 1, Color.BLACK)
    s.add_layer(first)
    for piece in second:
        with pytest.raises(ValueError, match="already present"):
            s.add_layer(piece)
    other = Arrow((0, 0), (1, 0), RED)
    other.__korvel_piece_ids__ = [7]
    other.pieces()
    assert other.__korvel_piece_ids__[0] == 7 and len(other.__korvel_piece_ids__) == 2
    for bad in ("12", [-1], [1.5]):
        other.__korvel_piece_ids__ = bad
        with pytest.raises(ValueError, match="^stable composite piece id cache must contain unsigned integer ids$"):
            other.pieces()


def test_docstrings_and_signatures():
    assert CurvedLine.__doc__ == "A curved line: single stroked-path with no arrowhead."
    assert CurvedArrow.__doc__ == "A curved arrow: single stroked-path shaft and a filled triangular tip."
    assert CurvedDoubleArrow.__doc__ == "A curved arrow with tips at both ends."
    assert CurvedLine.pieces.__doc__ == "Returns [shaft]: a single StrokedPath spanning the full Bezier arc."
    assert CurvedArrow.pieces.__doc__ == "Returns [shaft, tip]: shaft is a StrokedPath, tip is a filled Polygon."
    assert CurvedDoubleArrow.pieces.__doc__ == "Returns [start_tip, shaft, end_tip]."
    assert str(inspect.signature(Annulus)) == (
        "(cx, cy, outer_radius, inner_radius, color, start_angle=0.0, end_angle=..., segments=32)")
