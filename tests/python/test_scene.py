import threading

import pytest

from korvel import Circle, Color, Scene

BG = Color.BLACK


@pytest.mark.parametrize(
    "args,kind,message",
    [
        ((0, 10, 0, BG), ValueError, "Scene.width must be > 0"),
        ((10, 0, 30, BG), ValueError, "Scene.height must be > 0"),
        ((10, 10, 0, BG), ValueError, "Scene.fps must be > 0"),
        ((10, 10, 30, BG, "Pixel"), ValueError, "unknown coord_mode: \"Pixel\" (expected 'world' or 'pixel')"),
        ((10, 10, 30, BG, 'a"b\n'), ValueError, "unknown coord_mode: \"a\\\"b\\n\" (expected 'world' or 'pixel')"),
        ((-1, 10, 30, BG), OverflowError, None),
        ((2**32, 10, 30, BG), OverflowError, None),
        ((10.0, 10, 30, BG), TypeError, None),
        ((10, 10, 30, (0, 0, 0, 1)), TypeError, None),
        ((0, 10, 30, BG, 5), TypeError, None),
    ],
)
def test_constructor_checks(args, kind, message):
    with pytest.raises(kind) as info:
        Scene(*args)
    if message:
        assert str(info.value) == message


def test_properties_are_unchecked_until_use():
    s = Scene(10, 10, 30, BG, coord_mode="pixel")
    s.fps = 0
    assert s.fps == 0
    with pytest.raises(ValueError, match="^Scene.fps must be > 0$"):
        s.wait(1)
    s.height = 0
    with pytest.raises(ValueError, match="^Scene.height must be > 0$"):
        s.render("unused.mp4")
    s.background = Color.WHITE
    assert s.background.r == 1 and s.background is not s.background
    with pytest.raises(AttributeError):
        del s.width


@pytest.mark.parametrize(
    "duration,message",
    [
        (float("nan"), "run_time must be finite"),
        (float("inf"), "run_time must be finite"),
        (-1, "run_time must be >= 0"),
        (1e30, "run_time produces too many frames"),
    ],
)
def test_wait_errors(duration, message):
    with pytest.raises(ValueError) as info:
        Scene(10, 10, 30, BG).wait(duration)
    assert str(info.value) == message


def test_wait_accepts_zero_and_negative_zero():
    s = Scene(10, 10, 30, BG)
    s.wait(0)
    s.wait(-0.0)


def test_frame_counter_overflow():
    s = Scene(10, 10, 1000, BG)
    s.wait(4294967)  # 4294967000 frames
    with pytest.raises(ValueError, match="^timeline frame count overflowed u32$"):
        s.wait(1)
    s.wait(0.295)  # exactly fills the counter


def test_render_of_empty_timeline():
    s = Scene(10, 10, 30, BG)
    s.add_layer(Circle(0, 0, 1, Color.RED))
    with pytest.raises(OSError) as info:
        s.render("never.mp4")
    assert str(info.value) == "timeline is empty \u2014 call play() or wait() before render()"


def test_scene_is_bound_to_its_thread():
    s = Scene(10, 10, 30, BG)
    errors = []

    def use():
        try:
            s.wait(1)
        except RuntimeError as e:
            errors.append(e)

    t = threading.Thread(target=use)
    t.start()
    t.join()
    assert len(errors) == 1


def test_nested_use_during_a_method_is_refused():
    s = Scene(10, 10, 30, BG)
    seen = []

    class Sneaky:
        def pieces(self):
            try:
                s.wait(1)
            except RuntimeError as e:
                seen.append(e)
            return [Circle(0, 0, 1, Color.RED)]

    s.add_layer(Sneaky())
    assert len(seen) == 1
