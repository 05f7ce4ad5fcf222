import pytest
from conftest import assert_uniform, decode_frames, probe, read_png

from korvel import (Axes, Circle, Color, Create, FadeIn, FadeOut, Line, Polygon, ReplacementTransform, Rectangle, Scene,
                    ShowCreation, Square, Svg, Transform, Write)

W, H = 64, 48
RED = Color.RED


def srgb_byte(linear):
    encoded = 12.92 * linear if linear <= 0.0031308 else 1.055 * linear ** (1 / 2.4) - 0.055
    return round(encoded * 255)


def scene(fps=10):
    return Scene(W, H, fps, Color.BLACK)


def full_frame(color=Color.WHITE):
    return Rectangle(0, 0, 4, 4, color)


def test_aliases_are_the_same_classes():
    assert Write is ShowCreation and Create is ShowCreation and ReplacementTransform is Transform


def test_fade_in_brightness_per_frame(video):
    s = scene()
    s.play(FadeIn(full_frame()), run_time=1)
    s.render(str(video))
    frames = decode_frames(video)
    assert len(frames) == 10
    for k, frame in enumerate(frames):
        level = srgb_byte(min((k + 1) / 10 if k == 9 else k / 10, 1.0))
        assert_uniform(frame.region(8, 8, W - 8, H - 8), (level, level, level), tolerance=4)


@pytest.mark.parametrize("run_time,fps,frames", [(0, 30, 1), (0.05, 30, 2), (1 / 60, 30, 1), (1, 24, 24)])
def test_play_frame_counts(video, run_time, fps, frames):
    s = scene(fps)
    s.play(FadeIn(Circle(0, 0, 0.5, RED)), run_time=run_time)
    s.render(str(video))
    assert int(probe(video)["nb_read_frames"]) == frames


def test_what_stays_registered_after_rates_that_end_at_zero():
    s = scene()
    c = Circle(0, 0, 0.5, RED)
    s.play(FadeIn(c), rate_func="there_and_back")
    with pytest.raises(ValueError, match="^FadeOut target is not present in the scene$"):
        s.play(FadeOut(c))
    s.play(FadeIn(c))
    s.play(FadeOut(c), rate_func="wiggle")
    s.play(FadeOut(c))  # still registered after the wiggle
    with pytest.raises(ValueError, match="^FadeOut target is not present in the scene$"):
        s.play(FadeOut(c))


def test_transform_keeps_the_source_identity(video):
    s = scene()
    circle, square = Circle(0, 0, 0.3, RED), Square(0, 0, 1.8, Color.WHITE)
    s.add_layer(circle)
    s.play(Transform(circle, square), run_time=1)
    with pytest.raises(ValueError, match="^FadeOut target is not present in the scene$"):
        s.play(FadeOut(square))
    s.render(str(video))
    frames = decode_frames(video)
    x = W // 2 - 15  # outside the circle (radius 7 px), inside the square (half side 21 px)
    assert frames[3].pixel(x, H // 2)[0] < 20  # progress 0.3: still the circle
    assert_uniform([frames[5].pixel(x, H // 2)], (255, 255, 255), tolerance=6)  # 0.5: the square
    s.play(FadeOut(circle))


def test_transform_target_rules():
    s = scene()
    a, b = Circle(0, 0, 0.3, RED), Circle(0, 0, 0.4, RED)
    with pytest.raises(ValueError, match="^Transform source is not present in the scene$"):
        s.play(Transform(a, b))
    s.add_layer([a, b])
    with pytest.raises(ValueError, match="^Transform target is already present in the scene$"):
        s.play(Transform(a, b))
    s.play(Transform(a, a))


def test_grouped_play_with_lag_ratio_one(video):
    s = scene()
    left, right = Rectangle(-1, 0, 1.2, 2, Color.WHITE), Rectangle(1, 0, 1.2, 2, Color.WHITE)
    s.play([FadeIn(left), FadeIn(right)], run_time=1, lag_ratio=1.0)
    s.render(str(video))
    frames = decode_frames(video)
    lx, rx = W // 2 - W // 4, W // 2 + W // 4
    assert frames[4].pixel(lx, H // 2)[0] > 150 and frames[4].pixel(rx, H // 2)[0] < 10
    assert frames[9].pixel(lx, H // 2)[0] > 245 and frames[9].pixel(rx, H // 2)[0] > 245


@pytest.mark.parametrize(
    "animation,kwargs,kind,message",
    [
        ([], {}, ValueError, "play animation list cannot be empty"),
        ([FadeIn(Circle(0, 0, 1, RED))], {"lag_ratio": -1}, ValueError, "lag_ratio must be finite and >= 0"),
        ([FadeIn(Circle(0, 0, 1, RED))], {"lag_ratio": float("nan")}, ValueError, "lag_ratio must be finite and >= 0"),
        (5, {}, TypeError, "play expects a FadeIn, FadeOut, ShowCreation, Transform, AnimateValue, AnimateCamera, "
                           "or list/tuple of visual animations"),
        (FadeIn(Circle(0, 0, 1, RED)), {"rate_func": "Linear"}, ValueError,
         "unknown rate_func: \"Linear\" (expected linear, smooth, there_and_back, or an easing name like quad, "
         "sine_out, bounce, elastic)"),
        (FadeIn(Circle(0, 0, 1, RED)), {"run_time": -1}, ValueError, "run_time must be >= 0"),
    ],
)
def test_play_errors(animation, kwargs, kind, message):
    with pytest.raises(kind) as info:
        scene().play(animation, **kwargs)
    assert str(info.value) == message


def test_play_checks_in_order():
    s = scene()
    a = Circle(0, 0, 1, RED)
    with pytest.raises(ValueError, match="^FadeOut target is not present in the scene$"):
        s.play([FadeIn(a), FadeOut(a)])
    s.add_layer(a)
    with pytest.raises(ValueError, match="^FadeIn target is already present in the scene$"):
        s.play([FadeIn(a), FadeOut(a)])
    b = Circle(0, 0, 1, RED)
    with pytest.raises(ValueError, match="^grouped play cannot target the same shape id more than once$"):
        s.play((FadeIn(b), ShowCreation(b)))
    s.play(FadeIn(b), lag_ratio=-1)  # a single animation ignores lag_ratio
    s.fps = 0
    with pytest.raises(ValueError, match="^Scene.fps must be > 0$"):
        s.play(5, rate_func="nope")  # size first, then the rate, then the animation


def test_show_creation_targets():
    with pytest.raises(ValueError, match="^ShowCreation target is empty$"):
        ShowCreation([])
    a = Circle(0, 0, 1, RED)
    with pytest.raises(ValueError, match="^ShowCreation target contains duplicate shape ids$"):
        scene().play(ShowCreation([a, a]))
    s = scene()
    s.add_layer(a)
    with pytest.raises(ValueError, match="^ShowCreation target is already present in the scene$"):
        s.play(ShowCreation([Line(0, 0, 1, 1, 0.1, RED), a]))
    with pytest.raises(TypeError):
        FadeIn([a])
    bad = Circle(0, 0, 1, RED)
    bad.radius = -1
    with pytest.raises(ValueError, match="^Circle.radius must be a finite value > 0$"):
        Transform(a, bad)


def test_animations_store_copies(video):
    c = Circle(0, 0, 0.5, RED)
    fade = FadeIn(c)
    c.radius = -1  # the animation keeps the values it was built with
    s = scene()
    s.play(fade, run_time=0)
    s.render(str(video))
    assert decode_frames(video)[0].pixel(W // 2, H // 2)[0] > 200


def test_show_creation_reveals_a_line_progressively(video):
    s = scene()
    s.play(Write(Line(-1.3, 0, 1.3, 0, 0.4, Color.WHITE)), run_time=1)
    s.render(str(video))
    frames = decode_frames(video)
    row = H // 2
    assert frames[5].pixel(W // 4, row)[0] > 240 and frames[5].pixel(3 * W // 4, row)[0] < 10
    assert frames[9].pixel(3 * W // 4, row)[0] > 240



def test_transform_takes_from_by_keyword():
    a, b = Circle(0, 0, 0.5, RED), Square()
    for kwargs in ({"from": a, "to": b}, {"from_": a, "to": b}):
        s = scene()
        s.add_layer(a)
        s.play(Transform(**kwargs))
    with pytest.raises(TypeError):
        Transform(a, **{"from": a, "to": b})
    with pytest.raises(TypeError):
        Transform(a)
    with pytest.raises(TypeError):
        Transform(a, b, into=b)


def test_writing_an_outline_keeps_its_subpaths_apart(video):
    """Half-written, two squares far apart show no filled wedge between them."""
    squares = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 10">'
               '<path d="M0 0 L10 0 L10 10 L0 10 Z M40 10 L50 10 L50 0 L40 0 Z"/></svg>')
    s = Scene(100, 40, 10, Color.BLACK)
    s.play(Write(Svg(0, 0, 1.0, Color.WHITE, squares)), run_time=1)
    s.render(str(video))
    frames = decode_frames(video)
    for frame in frames:
        assert_uniform(frame.region(24, 0, 76, 40), (0, 0, 0))
    assert_uniform(frames[9].region(82, 14, 98, 28), (255, 255, 255))


def test_show_creation_of_lines_draws_nothing_where_they_have_not_started(tmp_path, monkeypatch):
    monkeypatch.setenv("KORVEL_RENDERER", "cpu")
    # A graph rising left to right across the frame, half drawn: lines not yet started used to
    # show as a row of dots.
    graph = Axes((0, 1), (0, 1), width=1.6, height=1.2).get_graph(lambda x: x, samples=17, thickness=0.04)
    s = Scene(128, 96, 10, Color.BLACK)
    s.play(ShowCreation(graph), run_time=1, rate_func="linear")
    s.save_frame(str(tmp_path / "half.png"), t=0.5)
    image = read_png(tmp_path / "half.png")
    assert len(image.region(0, 48, 64, 96)) > 1  # the drawn half, lower left
    assert image.region(72, 0, 128, 40) == {(0, 0, 0, 255)}  # the upper right, not yet drawn
