import math
import os
import struct

import pytest
from conftest import read_png

from korvel import AnimateValue, Color, FadeIn, Rectangle, Scene, ValueTracker

W, H = 48, 32
FULL = 2 * W / H  # the frame's width in world units


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def full_frame(color):
    return Rectangle(0, 0, FULL + 0.2, 2.2, color)


def test_pixels_are_the_frame_exactly(tmp_path):
    s = Scene(W, H, 10, Color(0.5, 0.5, 0.5, 1))
    s.add_layer(Rectangle(FULL / 4, 0, FULL / 2, 2.2, Color(1, 1, 1, 0.5)))  # right half: white at half alpha
    s.wait(0.3)
    target = tmp_path / "frame.png"
    assert s.save_frame(str(target)) is None
    image = read_png(target)
    assert (image.width, image.height) == (W, H)
    assert image.region(0, 0, W // 2 - 1, H) == {(188, 188, 188, 255)}
    assert image.region(W // 2 + 1, 0, W, H) == {(225, 225, 225, 255)}
    assert os.listdir(tmp_path) == ["frame.png"]


def test_a_fades_kth_frame_is_the_shape_at_that_progress(tmp_path):
    fading = Scene(W, H, 10, Color.BLACK)
    fading.play(FadeIn(full_frame(Color.WHITE)), run_time=1)
    fading.save_frame(str(tmp_path / "fade.png"), t=0.4)  # frame 4 of 10: progress 4/10
    still = Scene(W, H, 10, Color.BLACK)
    still.add_layer(full_frame(Color(1, 1, 1, 0.4)))
    still.wait(0.1)
    still.save_frame(str(tmp_path / "still.png"))
    fade, expected = read_png(tmp_path / "fade.png"), read_png(tmp_path / "still.png")
    assert len(fade.region(0, 0, W, H)) == 1
    assert fade.data == expected.data
    fading.save_frame(str(tmp_path / "end.png"), t=1)  # the timeline's end: the finished fade
    assert read_png(tmp_path / "end.png").region(0, 0, W, H) == {(255, 255, 255, 255)}


def test_updaters_run_for_every_earlier_frame_as_render_runs_them(tmp_path):
    calls = []

    def slide(t, dt):
        calls.append((t, dt))  # stateful: the shape moves one step per call
        return Rectangle(-FULL / 2 + 0.1 * len(calls), 0, 0.1, 2.2, Color.WHITE)

    s = Scene(W, H, 10, Color.BLACK)
    s.add_updater(slide)
    s.wait(2)
    s.save_frame(str(tmp_path / "frame.png"), t=0.7)
    assert calls == [(f32(i / 10), f32(0.1)) for i in range(8)]  # frames 0 to 7, as render calls it
    rendered = calls[:]
    calls.clear()
    s.render(str(tmp_path / "out.mp4"))
    assert calls[:8] == rendered

    still = Scene(W, H, 10, Color.BLACK)
    still.add_layer(Rectangle(-FULL / 2 + 0.8, 0, 0.1, 2.2, Color.WHITE))
    still.wait(0.1)
    still.save_frame(str(tmp_path / "still.png"))
    assert read_png(tmp_path / "frame.png").data == read_png(tmp_path / "still.png").data


def test_default_is_the_last_frame(tmp_path):
    seen = []
    s = Scene(W, H, 30, Color.BLACK)
    s.add_updater(lambda t, dt: seen.append(t))
    s.wait(1)
    s.save_frame(str(tmp_path / "last.png"))
    assert len(seen) == 30 and seen[-1] == pytest.approx(29 / 30)


def test_failures_leave_no_file(tmp_path):
    def fails_at_frame_3(t, dt):
        if t > 0.25:
            1 / 0

    s = Scene(W, H, 10, Color.BLACK)
    s.wait(1.5)
    (tmp_path / "a directory").mkdir()
    cases = [
        (dict(t=-0.01), ValueError, "save_frame t must be a time within the timeline, [0, 1.5] seconds"),
        (dict(t=1.51), ValueError, "save_frame t must be a time within the timeline, [0, 1.5] seconds"),
        (dict(t=math.nan), ValueError, "save_frame t must be a time within the timeline, [0, 1.5] seconds"),
        (dict(t=math.inf), ValueError, "save_frame t must be a time within the timeline, [0, 1.5] seconds"),
        (dict(path=str(tmp_path / "missing" / "f.png")), OSError,
         f'save_frame failed: "{tmp_path / "missing" / "f.png"}": No such file or directory'),
        (dict(path=str(tmp_path / "a directory")), OSError,
         f'save_frame failed: "{tmp_path / "a directory"}": Is a directory'),
        (dict(path=str(tmp_path / "cut\0short.png")), OSError,
         f'save_frame failed: "{tmp_path / "cut"}\\0short.png": Invalid argument'),
    ]
    for arguments, kind, message in cases:
        arguments = {"path": str(tmp_path / "f.png"), **arguments}
        with pytest.raises(kind) as info:
            s.save_frame(**arguments)
        assert str(info.value) == message
    s.add_updater(fails_at_frame_3)
    with pytest.raises(ValueError) as info:
        s.save_frame(str(tmp_path / "f.png"), t=1)
    assert str(info.value) == "updater failed during render: ZeroDivisionError: division by zero"
    with pytest.raises(OSError) as info:
        Scene(W, H, 10, Color.BLACK).save_frame(str(tmp_path / "f.png"))
    assert str(info.value) == "timeline is empty \u2014 call play() or wait() before render()"
    with pytest.raises(TypeError):
        s.save_frame(tmp_path / "f.png")
    with pytest.raises(TypeError):
        s.save_frame(str(tmp_path / "f.png"), t="1")
    assert sorted(os.listdir(tmp_path)) == ["a directory"]
    assert os.listdir(tmp_path / "a directory") == []


def test_an_existing_file_is_replaced(tmp_path):
    target = tmp_path / "frame.png"
    target.write_bytes(b"old")
    s = Scene(W, H, 10, Color.WHITE)
    s.wait(0.1)
    s.save_frame(str(target), t=0)
    assert read_png(target).region(0, 0, W, H) == {(255, 255, 255, 255)}


def test_trackers_follow_their_tracks_up_to_the_frame_then_finish(tmp_path):
    tracker = ValueTracker(0)
    seen = []
    s = Scene(W, H, 10, Color.BLACK)
    s.add_updater(lambda t, dt: seen.append(tracker.get_value()))
    s.play(AnimateValue(tracker, 10), run_time=1)
    s.save_frame(str(tmp_path / "frame.png"), t=0.5)
    assert seen == [float(i) for i in range(6)]  # frames 0 to 5: progress i / 10
    assert tracker.get_value() == 10  # as after a render: the track's final value
