import pytest

import korvel
from korvel import Color, DecimalNumber, Fraction, Integer, IntegerMatrix, Line, Matrix, Scene, Text
from conftest import f32

WHITE = Color.WHITE
RED = Color.RED


def texts(pieces):
    return [p.content for p in pieces]


@pytest.mark.parametrize("value,decimals,text", [
    (3.14159, 2, "3.14"),
    (3.14159, 0, "3"),
    (1.005, 2, "1.00"),  # the 32-bit value lies just below 1.005
    (0.125, 2, "0.12"),
    (0.375, 2, "0.38"),
    (2.5, 0, "2"),
    (3.5, 0, "4"),
    (-2.5, 0, "-2"),
    (-0.001, 2, "-0.00"),
    (0.1, 12, "0.100000001490"),
    (7, 32, "7." + "0" * 32),
])
def test_decimal_text_is_rounded_from_the_32_bit_value(value, decimals, text):
    pieces = DecimalNumber(value, 0.5, -0.25, 0.1, RED, num_decimals=decimals).pieces()
    assert len(pieces) == 1 and isinstance(pieces[0], Text)
    t = pieces[0]
    assert (t.content, t.cx, t.cy, t.size, t.origin) == (text, 0.5, -0.25, f32(0.1), "center")
    assert (t.color.r, t.color.g) == (1, 0)


NAN, INF = float("nan"), float("inf")


@pytest.mark.parametrize("make,message", [
    (lambda: DecimalNumber(NAN, NAN, 0, 0, WHITE, 40), "DecimalNumber.value must be finite"),
    (lambda: DecimalNumber(1e39, 0, 0, 1, WHITE), "DecimalNumber.value must be finite"),
    (lambda: DecimalNumber(1, INF, NAN, 0, WHITE, 40), "DecimalNumber.cx must be finite"),
    (lambda: DecimalNumber(1, 0, NAN, 0, WHITE, 40), "DecimalNumber.cy must be finite"),
    (lambda: DecimalNumber(1, 0, 0, 0, WHITE, 40), "DecimalNumber.size must be a finite value > 0"),
    (lambda: DecimalNumber(3.14159, 0, 0, 0.1, WHITE, num_decimals=33), "DecimalNumber.num_decimals must be <= 32"),
    (lambda: Integer(1, NAN, NAN, 0, WHITE), "Integer.cx must be finite"),
    (lambda: Integer(1, 0, INF, 0, WHITE), "Integer.cy must be finite"),
    (lambda: Integer(1, 0, 0, -1, WHITE), "Integer.size must be a finite value > 0"),
    (lambda: Fraction(1, 0, NAN, 0, 0, WHITE, 0), "Fraction: denominator must not be zero"),
    (lambda: Fraction(1, 2, NAN, 0, 0, WHITE, 0), "Fraction.cx must be finite"),
    (lambda: Fraction(1, 2, 0, NAN, 0, WHITE, 0), "Fraction.cy must be finite"),
    (lambda: Fraction(1, 2, 0, 0, 0, WHITE, 0), "Fraction.size must be a finite value > 0"),
    (lambda: Fraction(1, 2, 0, 0, 0.1, WHITE, 0), "Fraction.thickness must be a finite value > 0"),
    (lambda: Matrix(0, 2, []), "Matrix: rows and cols must be >= 1"),
    (lambda: Matrix(1, 1, [["1"]], cell_h=0), "Matrix: cell_w and cell_h must be > 0"),
    (lambda: Matrix(3, 2, [["1", "2"]]), "Matrix: entries has 1 rows, expected 3"),
    (lambda: Matrix(2, 2, [["1", "2"], ["3"]]), "Matrix: entries[1] has 1 cols, expected 2"),
    (lambda: Matrix(2, 2, [["1"], ["3", "4", "5"]]), "Matrix: entries[0] has 1 cols, expected 2"),
])
def test_construction_checks_in_order(make, message):
    with pytest.raises(ValueError) as e:
        make()
    assert str(e.value) == message


@pytest.mark.parametrize("make,arg", [
    (lambda: DecimalNumber("1", 0, 0, 0.1, WHITE), "value"),
    (lambda: Integer(1.5, 0, 0, 0.1, WHITE), "value"),
    (lambda: Fraction(1, 0, "x", 0, 0.1, WHITE), "cx"),  # conversion comes before the zero check
    (lambda: Matrix(1, 1, [[1]]), "entries"),
    (lambda: Matrix(1, 1, "1"), "entries"),
])
def test_conversion_errors_come_first(make, arg):
    with pytest.raises(TypeError, match=f"argument '{arg}'"):
        make()


def test_integer_range_is_64_bit():
    assert texts(Integer(-2**63, 0, 0, 0.1, WHITE).pieces()) == [str(-2**63)]
    with pytest.raises(OverflowError):
        Integer(2**63, 0, 0, 0.1, WHITE)
    with pytest.raises(OverflowError):
        DecimalNumber(1, 0, 0, 0.1, WHITE, num_decimals=-1)


def test_attributes_are_stored_unchecked_and_checked_by_pieces():
    d = DecimalNumber(3.14159, 0, 0, 0.1, WHITE)
    d.num_decimals = 40
    assert d.num_decimals == 40
    with pytest.raises(ValueError, match="^DecimalNumber.num_decimals must be <= 32$"):
        d.pieces()
    d.num_decimals, d.value, d.cx = 1, 9.96, 0.3
    assert texts(d.pieces()) == ["10.0"] and d.pieces()[0].cx == f32(0.3)

    i = Integer(-42, 0, 0, 0.1, WHITE)
    assert texts(i.pieces()) == ["-42"]
    i.size = 0
    with pytest.raises(ValueError, match="^Integer.size must be a finite value > 0$"):
        i.pieces()
    i.size, i.value = 0.2, 7
    assert texts(i.pieces()) == ["7"]

    f = Fraction(3, 4, 0, 0, 0.1, WHITE)
    f.denominator = 0
    with pytest.raises(ValueError, match="^Fraction: denominator must not be zero$"):
        f.pieces()


def test_fraction_pieces():
    num, bar, den = Fraction(3, 4, 0, 0, 0.1, RED).pieces()
    assert isinstance(num, Text) and isinstance(bar, Line) and isinstance(den, Text)
    assert (num.content, num.cx, num.cy) == ("3", 0, f32(f32(0.6) * f32(0.1)))
    assert (bar.x1, bar.y1, bar.x2, bar.y2) == pytest.approx((-0.07, 0, 0.07, 0), abs=1e-7)
    assert bar.thickness == f32(0.008) and bar.color.r == 1
    assert (den.content, den.cy) == ("4", pytest.approx(-0.06, abs=1e-7))


def test_matrix_layout_and_brackets():
    assert IntegerMatrix is Matrix
    m = Matrix(2, 2, [["1", "2"], ["3", "4"]])
    pieces = m.pieces()
    assert [type(p) for p in pieces] == [Text] * 4 + [Line] * 6
    assert texts(pieces[:4]) == ["1", "2", "3", "4"]
    centres = [v for t in pieces[:4] for v in (t.cx, t.cy)]
    assert centres == pytest.approx([-0.09, 0.07, 0.09, 0.07, -0.09, -0.07, 0.09, -0.07], abs=1e-7)
    assert all(t.size == f32(0.07) and t.color.b == 1 for t in pieces[:4])
    ends = [v for l in pieces[4:] for v in (l.x1, l.y1, l.x2, l.y2)]
    assert ends == pytest.approx([
        -0.22, -0.14, -0.22, 0.14, -0.22, 0.14, -0.18, 0.14, -0.22, -0.14, -0.18, -0.14,
        0.22, -0.14, 0.22, 0.14, 0.22, 0.14, 0.18, 0.14, 0.22, -0.14, 0.18, -0.14,
    ], abs=1e-7)
    assert all(l.thickness == f32(0.012) for l in pieces[4:])


def test_matrix_colours_and_unchecked_values():
    m = Matrix(1, 2, [("a", "b")], color=RED)
    assert (m.color.r, m.color.g, m.bracket_color.r, m.bracket_color.g) == (1, 0, 1, 0)
    m = Matrix(1, 1, [["x"]], color=RED, bracket_color=WHITE, cx=float("nan"))
    assert m.bracket_color.g == 1 and m.pieces()[0].color.g == 0
    assert m.rows == 1 and m.cols == 1 and m.bracket_lip == f32(0.04)
    with pytest.raises(AttributeError):
        m.cx = 0
    # A NaN cell size passes the construction check and reaches the pieces.
    assert len(Matrix(1, 1, [["x"]], cell_w=float("nan")).pieces()) == 7


def test_pieces_keep_stable_ids_and_are_checked_at_extraction():
    assert Matrix.pieces.__qualname__ == "Matrix.pieces"
    assert Fraction.pieces.__korvel_stable_piece_wrapper__ is True
    f = Fraction(1, 2, 0, 0, 0.1, WHITE)
    s = Scene(64, 64, 30, Color.BLACK)
    s.add_layer(f)
    ids = f.__korvel_piece_ids__
    assert len(ids) == 3
    s2 = Scene(64, 64, 30, Color.BLACK)
    s2.add_layer(f)
    assert f.__korvel_piece_ids__ == ids
    # Matrix does not check its text size; the Text pieces fail at extraction.
    with pytest.raises(ValueError, match="^Text.size must be a finite value > 0$"):
        Scene(64, 64, 30, Color.BLACK).add_layer(Matrix(1, 1, [["x"]], text_size=0))
