import math

import pytest
from conftest import assert_uniform, decode_frames

from korvel import Circle, Color, CompositeScene, Julia, Mandelbrot, Rectangle, Scene, Text

RED, WHITE, BLUE = Color.RED, Color.WHITE, Color(0, 0, 1, 1)
NAN = float("nan")
TEXT_ANGLE = "CompositeScene child angle is not supported for Text; use position, scale, and opacity only"
NATIVE = ("CompositeScene child position, scale, and angle transforms are not supported for fractal or 3D "
          "native-coordinate shapes")


def circle():
    return Circle(0, 0, 0.1, RED)


def test_layers_children_and_counts():
    comp = CompositeScene()
    comp.add_layer([circle(), circle()])
    comp.add_layer(circle())
    comp.add_child("a", [circle(), circle()], x=0.5)
    comp.add_child(None, circle())
    comp.add_child(None, circle())  # anonymous children may repeat
    assert (comp.layer_count(), comp.shape_count()) == (5, 7)
    assert comp.show_child("a", False) is None
    assert (comp.layer_count(), comp.shape_count()) == (5, 5)
    comp.show_child("a", True)
    assert comp.shape_count() == 7


def test_default_layers_follow_the_existing_records(tmp_path):
    # Two add_layer calls give layers 0 and 1; the next child gets 2 and is drawn on top.
    comp = CompositeScene()
    comp.add_layer(Rectangle(0, 0, 1.6, 1.6, RED))
    comp.add_layer(Rectangle(0, 0, 0.8, 0.8, WHITE))
    comp.add_child("top", Circle(0, 0, 0.2, BLUE))
    comp.add_child("under", Circle(0, 0, 0.6, Color(0, 1, 0, 1)), layer=-1)  # hidden under the red
    s = Scene(64, 48, 10, Color.BLACK)
    s.add_composite(comp)
    s.wait(0.1)
    s.render(str(tmp_path / "out.mp4"))
    (frame,) = decode_frames(tmp_path / "out.mp4")
    assert_uniform(frame.region(31, 23, 33, 25), (0, 0, 255), tolerance=12)
    assert_uniform(frame.region(24, 16, 26, 18), (255, 255, 255), tolerance=12)
    assert_uniform(frame.region(17, 9, 19, 11), (255, 0, 0), tolerance=12)


@pytest.mark.parametrize(
    "call,message",
    [
        (lambda c, k, a: c.add_child("x", circle(), x=NAN, scale=0, opacity=2), "CompositeScene child x, y, and angle must be finite"),
        (lambda c, k, a: c.add_child("x", circle(), angle=math.inf), "CompositeScene child x, y, and angle must be finite"),
        (lambda c, k, a: c.add_child("x", circle(), scale=0, opacity=2), "CompositeScene child scale must be a finite value > 0"),
        (lambda c, k, a: c.add_child("x", circle(), opacity=-0.1), "CompositeScene child opacity must be finite and in [0, 1]"),
        (lambda c, k, a: c.add_child("a", 42, opacity=2), "CompositeScene child opacity must be finite and in [0, 1]"),
        (lambda c, k, a: c.add_child("a", 42), 'CompositeScene child "a" already exists'),
        (lambda c, k, a: c.add_child("b", [k, k]), "CompositeScene.add_child input contains duplicate shape ids"),
        (lambda c, k, a: c.add_child("b", [k, k, Text(0, 0, 0.1, RED, "t")], angle=0.1),
         "CompositeScene.add_child input contains duplicate shape ids"),
        (lambda c, k, a: c.add_child("b", a), "CompositeScene shape is already present"),
        (lambda c, k, a: c.add_child("t", Text(0, 0, 0.1, RED, "t"), angle=0.1), TEXT_ANGLE),
        (lambda c, k, a: c.add_child("m2", Mandelbrot(0, 0, 1, 10, RED, RED, 1), x=0.5), NATIVE),
        (lambda c, k, a: c.add_child(None, [circle(), Julia(0, 0, 1, 10, RED, RED, 1)], scale=2), NATIVE),
        (lambda c, k, a: c.add_layer([k, k]), "CompositeScene.add_layer input contains duplicate shape ids"),
        (lambda c, k, a: c.add_layer(a), "CompositeScene shape is already present"),
        (lambda c, k, a: c.move_child("missing", NAN, 0), "CompositeScene child position must be finite"),
        (lambda c, k, a: c.move_child("missing", 0, 0), 'CompositeScene child "missing" not found'),
        (lambda c, k, a: c.move_child("m", 0.1, 0), NATIVE),
        (lambda c, k, a: c.set_child_transform("m", 0, 0, 1, None, 0.2), NATIVE),
        (lambda c, k, a: c.set_child_transform("missing", NAN, 0), 'CompositeScene child "missing" not found'),
        (lambda c, k, a: c.set_child_transform("a", 0, 0, -1), "CompositeScene child scale must be a finite value > 0"),
        (lambda c, k, a: c.set_child_transform("a", 0, 0, 1, 1.5), "CompositeScene child opacity must be finite and in [0, 1]"),
        (lambda c, k, a: c.set_child_opacity("missing", 5), 'CompositeScene child "missing" not found'),
        (lambda c, k, a: c.set_child_opacity("a", 5), "CompositeScene child opacity must be finite and in [0, 1]"),
        (lambda c, k, a: c.show_child('q"\n', True), 'CompositeScene child "q\\"\\n" not found'),
    ],
)
def test_messages_in_order(call, message):
    comp, a, k = CompositeScene(), circle(), circle()
    comp.add_child("a", a)
    comp.add_child("m", Mandelbrot(0, 0, 1, 10, RED, RED, 1))
    before = comp.layer_count(), comp.shape_count()
    with pytest.raises(ValueError) as info:
        call(comp, k, a)
    assert str(info.value) == message
    assert (comp.layer_count(), comp.shape_count()) == before


def test_accepted_transforms():
    comp = CompositeScene()
    comp.add_child("t", Text(0, 0, 0.1, RED, "t"), x=1)  # position and scale are fine for text
    comp.add_child("m", Mandelbrot(0, 0, 1, 10, RED, RED, 1))  # the identity is fine for fractals
    comp.set_child_transform("m", 0, 0, opacity=0.5)
    comp.set_child_opacity("m", 0)
    comp.add_child("e", [], x=3, angle=1)  # a child without records always passes
    comp.move_child("e", 4, 4)
    assert comp.shape_count() == 2


def test_add_composite_copies_the_current_content_once():
    comp = CompositeScene()
    a, b = circle(), circle()
    comp.add_child("a", a)
    s = Scene(64, 48, 10, Color.BLACK)
    s.add_layer(b)
    assert s.add_composite(comp) is None
    with pytest.raises(ValueError) as info:
        s.add_composite(comp)
    assert str(info.value) == "add_composite shape is already present in the scene"
    other = CompositeScene()
    other.add_layer(b)
    with pytest.raises(ValueError) as info:
        s.add_composite(other)
    assert str(info.value) == "add_composite shape is already present in the scene"
    with pytest.raises(TypeError):
        s.add_composite([a])


def test_rotated_child_renders_where_the_transform_puts_it(tmp_path):
    # A child rotated a quarter turn, doubled and moved by (-0.5, 0): the circle at (0.25, 0) lands
    # at (-0.5, 0.5); the lying rectangle becomes a polygon standing upright, x -0.1 ... 0.1, y -0.4 ... 0.4.
    comp = CompositeScene()
    comp.add_child("c", [Circle(0.25, 0, 0.1, RED), Rectangle(0, -0.25, 0.4, 0.1, WHITE)],
                   x=-0.5, scale=2, angle=math.pi / 2)
    s = Scene(96, 64, 10, Color.BLACK)
    s.add_composite(comp)
    s.wait(0.1)
    s.render(str(tmp_path / "out.mp4"))
    (frame,) = decode_frames(tmp_path / "out.mp4")
    unit = 32  # pixels per unit

    def at(x, y):
        return frame.region(int(48 + x * unit) - 1, int(32 - y * unit) - 1, int(48 + x * unit) + 1, int(32 - y * unit) + 1)

    assert_uniform(at(-0.5, 0.5), (255, 0, 0), tolerance=12)
    assert_uniform(at(0.0, 0.3), (255, 255, 255), tolerance=12)
    assert_uniform(at(0.0, -0.3), (255, 255, 255), tolerance=12)
    assert_uniform(at(0.3, 0.0), (0, 0, 0), tolerance=12)
