import pytest
from conftest import assert_uniform, decode_frames

from korvel import Circle, Color, Julia, Mandelbrot, Rectangle, Scene, Transform

RED, WHITE, BLUE = Color.RED, Color.WHITE, Color(0, 0, 1, 1)
NAN, INF = float("nan"), float("inf")
W, H = 64, 48


@pytest.mark.parametrize(
    "make,message",
    [
        (lambda: Mandelbrot(NAN, NAN, 0, 0, RED, RED, NAN), "Mandelbrot.cx must be finite"),
        (lambda: Mandelbrot(0, INF, 0, 0, RED, RED, NAN), "Mandelbrot.cy must be finite"),
        (lambda: Mandelbrot(0, 0, 0, 0, RED, RED, NAN), "Mandelbrot.zoom must be a finite value > 0"),
        (lambda: Mandelbrot(0, 0, -1, 10, RED, RED, 1), "Mandelbrot.zoom must be a finite value > 0"),
        (lambda: Mandelbrot(0, 0, 1e39, 10, RED, RED, 1), "Mandelbrot.zoom must be a finite value > 0"),
        (lambda: Mandelbrot(0, 0, 1, 0, RED, RED, NAN), "Mandelbrot: max_iter must be > 0"),
        (lambda: Mandelbrot(0, 0, 1, 1, RED, RED, NAN), "Mandelbrot.alpha must be finite"),
        (lambda: Julia(NAN, 0, 0, 0, RED, RED, NAN), "Julia.zoom must be a finite value > 0"),
        (lambda: Julia(NAN, 0, 1, 0, RED, RED, NAN), "Julia: max_iter must be > 0"),
        (lambda: Julia(NAN, NAN, 1, 5, RED, RED, NAN), "Julia.c_re must be finite"),
        (lambda: Julia(0, -INF, 1, 5, RED, RED, NAN), "Julia.c_im must be finite"),
        (lambda: Julia(0, 0, 1, 5, RED, RED, INF), "Julia.alpha must be finite"),
    ],
)
def test_validation_messages_in_order(make, message):
    with pytest.raises(ValueError) as info:
        make()
    assert str(info.value) == message


def test_accepted_values_and_properties():
    # Alpha is only required to be finite; a subnormal zoom is a positive value.
    m = Mandelbrot(-0.5, 0.25, 1e-45, 4294967295, RED, WHITE, 7.5)
    assert (m.cx, m.cy, m.max_iter, m.alpha) == (-0.5, 0.25, 4294967295, 7.5)
    assert m.zoom > 0
    j = Julia(-0.8, 0.156, 1.5, 200, RED, WHITE, -2)
    assert j.c_re == pytest.approx(-0.8) and j.c_im == pytest.approx(0.156)
    j.color_b = BLUE
    j.max_iter = 0  # setters store without checking
    assert repr(j.color_b) == "Color(r=0, g=0, b=1, a=1)" and j.max_iter == 0


@pytest.mark.parametrize(
    "make,error",
    [
        (lambda: Mandelbrot(0, 0, 1, -1, RED, RED, 1), OverflowError),
        (lambda: Mandelbrot(0, 0, 1, 2**32, RED, RED, 1), OverflowError),
        (lambda: Mandelbrot(0, 0, 1, 1.5, RED, RED, 1), TypeError),
        (lambda: Julia(0, 0, 0, 0, None, RED, 1), TypeError),  # conversion precedes validation
        (lambda: Julia(0, 0, 1, 5, RED, RED), TypeError),  # every argument is required
    ],
)
def test_conversion_failures(make, error):
    with pytest.raises(error):
        make()


@pytest.mark.parametrize(
    "field,value,message",
    [
        ("zoom", 0, "Julia.zoom must be a finite value > 0"),
        ("max_iter", 0, "Julia: max_iter must be > 0"),
        ("c_im", NAN, "Julia.c_im must be finite"),
    ],
)
def test_extraction_checks_the_fields_again(field, value, message):
    j = Julia(0, 0, 1, 5, RED, RED, 1)
    setattr(j, field, value)
    with pytest.raises(ValueError) as info:
        Scene(W, H, 10, Color.BLACK).add_layer(j)
    assert str(info.value) == message


def render_one_frame(tmp_path, build):
    s = Scene(W, H, 10, Color.BLACK)
    build(s)
    s.wait(0.1)
    path = tmp_path / "out.mp4"
    s.render(str(path))
    return decode_frames(path)[0]


def centre(frame):
    return frame.region(W // 2 - 4, H // 2 - 4, W // 2 + 4, H // 2 + 4)


def test_centre_of_the_set_is_color_a_scaled_by_alpha(tmp_path):
    frame = render_one_frame(tmp_path, lambda s: s.add_layer(Mandelbrot(0, 0, 1, 64, Color(1, 1, 1, 0.5), RED, 1)))
    assert_uniform(centre(frame), (188, 188, 188))


def test_alpha_zero_is_invisible(tmp_path):
    frame = render_one_frame(tmp_path, lambda s: s.add_layer(Mandelbrot(0, 0, 1, 64, RED, WHITE, 0)))
    assert_uniform(frame.region(0, 0, W, H), (0, 0, 0))


def test_two_mandelbrots_in_one_frame_keep_their_colours(tmp_path):
    frame = render_one_frame(tmp_path, lambda s: s.add_layer([Mandelbrot(0, 0, 1, 32, RED, WHITE, 1),
                                                              Mandelbrot(0, 0, 1, 32, BLUE, WHITE, 0.5)]))
    assert_uniform(centre(frame), (188, 0, 188), tolerance=12)


def test_fractal_is_drawn_in_order_between_shapes(tmp_path):
    # cx = 10 escapes everywhere at once: the whole frame is color_a at alpha 0.5.
    def build(s):
        s.add_layer([(Rectangle(-1, 0, 2, 2, RED), 0), (Mandelbrot(10, 0, 1, 8, Color(0, 1, 0, 1), RED, 0.5), 1),
                     (Circle(0.8, 0, 0.3, BLUE), 2)])

    frame = render_one_frame(tmp_path, build)
    assert_uniform(frame.region(4, 20, 20, 28), (188, 188, 0), tolerance=12)  # red under half green
    assert_uniform(frame.region(W // 2 + 16, 22, W // 2 + 22, 26), (0, 0, 255), tolerance=12)  # blue on top
    assert_uniform(frame.region(W // 2 + 2, 2, W // 2 + 10, 8), (0, 188, 0), tolerance=12)


def test_transform_between_fractals_interpolates_their_parameters(tmp_path):
    a = Mandelbrot(0, 0, 1, 32, RED, WHITE, 1)
    b = Mandelbrot(0, 0, 2, 64, BLUE, WHITE, 1)
    s = Scene(W, H, 4, Color.BLACK)
    s.add_layer(a)
    s.play(Transform(a, b), run_time=1)
    path = tmp_path / "out.mp4"
    s.render(str(path))
    frames = decode_frames(path)
    assert len(frames) == 4
    assert_uniform(centre(frames[0]), (255, 0, 0), tolerance=12)
    assert_uniform(centre(frames[2]), (188, 0, 188), tolerance=12)  # halfway, mixed in linear light
