import math

import pytest

from korvel import Circle, Color, Dot, Line, Polygon, Rectangle, Scene, Square, StrokedPath
from conftest import f32, read_png

RED = Color.RED


@pytest.mark.parametrize(
    "make,message",
    [
        (lambda: Color(1, 0, 0, 1.0000001), "Color.a must be a finite value in [0, 1]"),
        (lambda: Color(2, -1, 0, 0), "Color.r must be a finite value in [0, 1]"),
        (lambda: Color(0, float("nan"), 0, 0), "Color.g must be a finite value in [0, 1]"),
        (lambda: Circle(float("inf"), 0, 1, RED), "Circle.x must be finite"),
        (lambda: Circle(0, 0, 1e39, RED), "Circle.radius must be a finite value > 0"),
        (lambda: Circle(0, 0, 0, RED), "Circle.radius must be a finite value > 0"),
        (lambda: Rectangle(0, 0, 1, -1, RED), "Rectangle.height must be a finite value > 0"),
        (lambda: Rectangle(0, 0, 0, -1, RED), "Rectangle.width must be a finite value > 0"),
        (lambda: Line(0, 0, 0, 0, 0.01, RED), "Line: start and end must differ"),
        (lambda: Line(0, 0, 0, 1e-6, 0.01, RED), "Line: start and end must differ"),
        (lambda: Line(0, float("nan"), 0, 0, -1, RED), "Line.y1 must be finite"),
        (lambda: Line(0, 0, 1, 0, 0, RED), "Line.thickness must be a finite value > 0"),
        (lambda: Polygon([(0, 0), (1, 0)], RED), "Polygon: points must contain at least 3 vertices"),
        (lambda: Polygon([(0, 0), (1, 0), (0, float("nan"))], RED), "Polygon.points[2].y must be finite"),
        (lambda: StrokedPath([(0, 0)], RED, -1), "StrokedPath.thickness must be a finite value > 0"),
        (lambda: StrokedPath([(0, 0)], RED, 0.01), "StrokedPath: points must contain at least two points"),
        (lambda: StrokedPath([(0, 0), (math.inf, 0)], RED, 0.01), "StrokedPath.points[1].x must be finite"),
        (lambda: Dot(0, 0, None, -0.1), "Dot.radius must be a finite value > 0"),
        (lambda: Square(side_length=0), "Square.side_length must be a finite value > 0"),
        (lambda: Square(cx=float("nan"), side_length=0), "Square.cx must be finite"),
    ],
)
def test_validation_messages(make, message):
    with pytest.raises(ValueError) as info:
        make()
    assert str(info.value) == message


@pytest.mark.parametrize(
    "make",
    [
        lambda: Circle("0", 0, 1, RED),
        lambda: Circle(0, 0, float("nan"), "red"),  # conversion precedes validation
        lambda: Polygon("abc", RED),
        lambda: Polygon([[0, 0], [1, 0], [0, 1]], RED),
        lambda: Polygon(iter([(0, 0), (1, 0), (0, 1)]), RED),
        lambda: StrokedPath([(0, 0, 0), (1, 1, 1)], RED, 0.1),
        lambda: Dot(0, 0, 5),
    ],
)
def test_conversion_failures_are_type_errors(make):
    with pytest.raises(TypeError):
        make()


def test_numbers_are_narrowed_to_32_bits():
    class Half:
        def __float__(self):
            return 0.5

    assert Circle(0, 0, Half(), RED).radius == 0.5
    assert Dot(0, 0, None, 0.1).radius == 0.10000000149011612
    assert Circle(0, 0, 1e-40, RED).radius > 0
    assert Line(0, 0, 0, 1e-5, 0.01, RED).y2 == pytest.approx(1e-5)


def test_defaults_and_square():
    assert Dot(0, 0).color.a == 1 and Dot(0, 0).color.r == 1
    assert Dot(0, 0).radius == pytest.approx(0.04)
    s = Square()
    assert isinstance(s, Rectangle)
    assert (s.cx, s.cy, s.width, s.height) == (0, 0, pytest.approx(0.4), pytest.approx(0.4))
    assert repr(Square(color=RED).color) == "Color(r=1, g=0, b=0, a=1)"


def test_reprs():
    assert repr(Color.WHITE) == "Color(r=1, g=1, b=1, a=1)"
    assert repr(Circle(0, 0.5, 1, RED)) == "Circle(x=0, y=0.5, radius=1, color=Color(r=1, g=0, b=0, a=1))"
    assert repr(Rectangle(0.1, -2, 3, 0.25, Color(0, 0, 1, 0.5))) == (
        "Rectangle(cx=0.1, cy=-2, width=3, height=0.25, color=Color(r=0, g=0, b=1, a=0.5))"
    )
    assert repr(StrokedPath([(0, 0), (1, 1), (2, 0)], RED, 0.02)) == (
        "StrokedPath(points=3, color=Color(r=1, g=0, b=0, a=1), thickness=0.02)"
    )
    assert repr(Line(0, 0, 1, 1, 0.1, RED)).startswith("<korvel.Line object")


def test_properties_store_unchecked_and_return_copies():
    c = Circle(0, 0, 1, RED)
    c.radius = -1
    assert c.radius == -1
    c.color = Color.WHITE
    color = c.color
    assert color is not c.color and color.g == 1
    with pytest.raises(TypeError):
        c.color = (1, 1, 1, 1)
    with pytest.raises(AttributeError):
        Color.RED.r = 0.5
    p = Polygon([(0, 0), (1, 0), (0, 1)], RED)
    assert p.points == [(0.0, 0.0), (1.0, 0.0), (0.0, 1.0)]
    p.points = [(0, 0), (2, 0)]
    assert len(p.points) == 2
    with pytest.raises(AttributeError):
        StrokedPath([(0, 0), (1, 1)], RED, 0.1).points


HOSTILE = [float("nan"), float("inf"), -float("inf"), 1e308, -1e308, 2**200, -(2**200), True, None, "1", b"1",
           [], (), [(0, 0)], object(), Color.RED, 1j]


@pytest.mark.parametrize("cls,arity", [(Color, 4), (Circle, 4), (Rectangle, 5), (Line, 6), (Polygon, 2), (Dot, 4),
                                       (StrokedPath, 3), (Square, 4)])
def test_hostile_arguments_raise_cleanly(cls, arity):
    good = {Color: (0.5, 0.5, 0.5, 1), Circle: (0, 0, 1, RED), Rectangle: (0, 0, 1, 1, RED),
            Line: (0, 0, 1, 1, 0.1, RED), Polygon: ([(0, 0), (1, 0), (0, 1)], RED), Dot: (0, 0, RED, 0.1),
            StrokedPath: ([(0, 0), (1, 1)], RED, 0.1), Square: (0, 0, 1, RED)}[cls]
    for position in range(arity):
        for value in HOSTILE:
            args = list(good)
            args[position] = value
            try:
                cls(*args)
            except (TypeError, ValueError, OverflowError):
                pass


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


@pytest.mark.parametrize("text,srgb", [
    ("#58c4dd", (0x58, 0xC4, 0xDD, 255)),
    ("#58C4DD80", (0x58, 0xC4, 0xDD, 0x80)),
    ("#fa0", (0xFF, 0xAA, 0x00, 255)),
    ("#0a08", (0x00, 0xAA, 0x00, 0x88)),
    ("#000000", (0, 0, 0, 255)),
])
def test_colours_from_hex_and_srgb_are_decoded_to_linear_light(text, srgb):
    expected = [f32(srgb_to_linear(v / 255)) for v in srgb[:3]] + [f32(srgb[3] / 255)]
    c = Color.from_hex(text)
    assert [c.r, c.g, c.b, c.a] == pytest.approx(expected, abs=1e-7)
    c = Color.from_srgb(*(v / 255 for v in srgb))
    assert [c.r, c.g, c.b, c.a] == pytest.approx(expected, abs=1e-7)


def test_colours_from_sRGB_show_the_bytes_they_were_written_with(tmp_path, monkeypatch):
    monkeypatch.setenv("KORVEL_RENDERER", "cpu")
    s = Scene(16, 16, 10, Color.from_hex("#58c4dd"))
    s.add_layer(Rectangle(0, 0, 0.5, 2, Color.from_srgb(128 / 255, 64 / 255, 1)))
    s.wait(0)
    s.save_frame(str(tmp_path / "frame.png"))
    image = read_png(tmp_path / "frame.png")
    assert image.pixel(0, 8) == (0x58, 0xC4, 0xDD, 255)
    assert image.pixel(8, 8) == (128, 64, 255, 255)


@pytest.mark.parametrize("call,kind,text", [
    (lambda: Color.from_hex("58c4dd"), ValueError,
     'Color.from_hex expects "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", got "58c4dd"'),
    (lambda: Color.from_hex("#58c4d"), ValueError,
     'Color.from_hex expects "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", got "#58c4d"'),
    (lambda: Color.from_hex("#58c4dg"), ValueError,
     'Color.from_hex expects "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", got "#58c4dg"'),
    (lambda: Color.from_hex(""), ValueError, 'Color.from_hex expects "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", got ""'),
    (lambda: Color.from_hex(0x58C4DD), TypeError, "argument 'hex' must be str, not 'int'"),
    (lambda: Color.from_srgb(1.5, 0, 0), ValueError, "Color.from_srgb.r must be a finite value in [0, 1]"),
    (lambda: Color.from_srgb(0, 0, 0, float("nan")), ValueError, "Color.from_srgb.a must be a finite value in [0, 1]"),
    (lambda: Color.from_srgb(0, "0", 0), TypeError, "argument 'g' must be a number, not 'str'"),
])
def test_malformed_colours_are_refused(call, kind, text):
    with pytest.raises(kind) as e:
        call()
    assert str(e.value) == text
