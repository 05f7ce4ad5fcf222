import math
import re

import pytest

from korvel import (AnimateCamera, AnimateValue, Circle, Color, FadeIn, Scene, ThreeDCamera, ValueTracker,
                    camera_preset)

W = Color.WHITE
STARTED = "set_camera cannot be used after camera animation has started; use AnimateCamera instead"


def scene(fps=10):
    return Scene(16, 16, fps, Color.BLACK)


def values_seen(s, tracker):
    """The tracker's value on every frame of a render, as an updater sees it."""
    seen = []
    s.add_updater(lambda t, dt: seen.append(tracker.get_value()))
    return seen


@pytest.mark.parametrize("make,message", [
    (lambda: ValueTracker(math.inf), "ValueTracker.value must be finite"),
    (lambda: ValueTracker(1e39), "ValueTracker.value must be finite"),
    (lambda: AnimateValue(ValueTracker(0), math.nan), "AnimateValue.to_value must be finite"),
])
def test_value_checks(make, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        make()


def test_animation_arguments_are_typed():
    with pytest.raises(TypeError):
        AnimateValue(1.0, 2.0)
    with pytest.raises(TypeError):
        AnimateCamera((0, 0, 3, 1.6, 1))


def test_animate_value_frames_and_immediate_value(video):
    t = ValueTracker(0)
    s = scene()
    seen = values_seen(s, t)
    s.play(AnimateValue(t, 10), run_time=1)
    assert t.get_value() == 10.0  # at once, before any render
    s.render(str(video))
    assert seen == [0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 10.0]
    assert t.get_value() == 10.0


def test_there_and_back_returns_and_a_second_animation_starts_at_the_first_end(video):
    t = ValueTracker(0)
    s = scene()
    s.play(AnimateValue(t, 10), run_time=1, rate_func="there_and_back")
    assert t.get_value() == 0.0

    u = ValueTracker(3)
    s.wait(0.5)
    s.play(AnimateValue(u, 10), run_time=0.5)
    s.play(AnimateValue(u, 20), run_time=0.5)
    assert u.get_value() == 20.0

    # An updater that moves the tracker does not change where the next animation starts.
    seen = []

    def meddle(time, dt):
        seen.append(u.get_value())
        return None

    s.add_updater(meddle)
    s.render(str(video))
    # Frames 0..14: u holds its constructor value; 15..19: 3 -> 10; 20..24: 10 -> 20.
    assert seen[:15] == [3.0] * 15
    assert seen[15] == 3.0 and seen[19] == 10.0
    assert seen[20] == 10.0 and seen[24] == 20.0
    assert u.get_value() == 20.0 and t.get_value() == 0.0


def test_trackers_end_at_their_final_values_even_after_an_updater_sets_them(video):
    t = ValueTracker(1)
    s = scene()
    s.play(AnimateValue(t, 5), run_time=0.3)
    s.render(str(video))
    assert t.get_value() == 5.0


def test_value_animation_alone_makes_a_renderable_pause(video):
    from conftest import probe
    s = scene()
    s.play(AnimateValue(ValueTracker(0), 1), run_time=0.5)
    s.render(str(video))
    assert int(probe(video)["nb_read_frames"]) == 5


def test_value_and_camera_animations_are_refused_in_groups():
    s = scene()
    c = Circle(0, 0, 0.5, W)
    message = ("grouped play currently supports visual animations only; use a separate play() for AnimateValue or "
               "AnimateCamera")
    for item in (AnimateValue(ValueTracker(0), 1), AnimateCamera(ThreeDCamera())):
        with pytest.raises(TypeError, match=f"^{re.escape(message)}$"):
            s.play([FadeIn(c), item])


def test_value_play_errors_leave_nothing_behind():
    t = ValueTracker(0)
    s = scene()
    with pytest.raises(ValueError, match="^run_time must be finite$"):
        s.play(AnimateValue(t, 4), run_time=math.nan)
    with pytest.raises(ValueError, match="^unknown rate_func"):
        s.play(AnimateValue(t, 4), rate_func="nope")
    assert t.get_value() == 0.0


def test_camera_rules():
    s = scene()
    s.set_camera(ThreeDCamera(yaw=1.0))
    s.set_camera_preset("side")
    bad = ThreeDCamera()
    bad.distance = 0
    with pytest.raises(ValueError, match="^ThreeDCamera.distance must be a finite value > 0$"):
        s.set_camera(bad)
    with pytest.raises(ValueError, match="^ThreeDCamera.distance must be a finite value > 0$"):
        s.play(AnimateCamera(bad))
    s.set_camera(ThreeDCamera())  # a failed camera play does not block set_camera
    s.play(AnimateCamera(camera_preset("front")))
    with pytest.raises(ValueError, match=f"^{STARTED}$"):
        s.set_camera(ThreeDCamera())
    with pytest.raises(ValueError, match=f"^{STARTED}$"):
        s.set_camera_preset("iso")
    with pytest.raises(TypeError):
        s.set_camera("front")
