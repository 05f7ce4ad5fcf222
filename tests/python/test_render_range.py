"""Scene.frame_count, segment_starts, render_range and frame_digests: a range of the timeline on
its own, with the pixels it has in the whole video."""
import os

import pytest

from conftest import decode_frames, probe, raised_message
from korvel import AnimateValue, Circle, Color, DynamicCircle, Rectangle, Scene, StateExpr, Text, ValueTracker

W, H, FPS = 64, 36, 10


def busy_scene(fail_at=None):
    """Updaters that count their calls (so a frame depends on every earlier one), a tracker, a
    state value and a dynamic factory; the updater raises on frame `fail_at`."""
    scene = Scene(W, H, FPS, Color(0.1, 0.1, 0.2, 1))
    calls = []
    tracker = ValueTracker(0)

    def counter(t, dt):
        calls.append(t)
        if fail_at is not None and len(calls) - 1 == fail_at:
            raise RuntimeError("frame went wrong")
        return Rectangle(-1.5 + 0.1 * len(calls), 0, 0.3, 0.3, Color(0.9, 0.3, 0.1, 1))

    scene.add_updater(counter)
    scene.add_dynamic(lambda: Circle(0, 0.5 * tracker.get_value(), 0.2, Color.WHITE))
    scene.bind_state_value("v", tracker)
    scene.add_dynamic_expr(DynamicCircle(1.0, -0.5 + 0.5 * StateExpr.var("v"), 0.15, Color(0.2, 0.8, 0.3, 1)))
    scene.add_layer(Text(-1.2, 0.7, 0.3, Color.WHITE, "k"))
    scene.play(AnimateValue(tracker, 1), run_time=1)
    scene.wait(0.5)
    scene.play(AnimateValue(tracker, -1), run_time=1, rate_func="smooth")
    return scene


def still_then_moving():
    scene = Scene(W, H, FPS, Color.BLACK)
    tracker = ValueTracker(0)
    scene.bind_state_value("x", tracker)
    scene.add_dynamic_expr(DynamicCircle(StateExpr.var("x"), 0, 0.3, Color.RED))
    scene.wait(0.4)
    scene.play(AnimateValue(tracker, 1), run_time=0.6)
    return scene


def test_frame_count_and_segment_starts_follow_the_timeline():
    scene = Scene(W, H, FPS, Color.BLACK)
    assert (scene.frame_count(), scene.segment_starts()) == (0, [])
    scene.wait(0.5)
    scene.wait(0)
    scene.play(AnimateValue(ValueTracker(0), 1), run_time=1.25)
    assert (scene.frame_count(), scene.segment_starts()) == (19, [0, 5, 6])


@pytest.mark.parametrize("start, stop", [(0, 0), (5, 5), (7, 3), (0, 26), (25, 26), (2**31, 2**32 - 1)])
def test_bad_ranges_name_the_valid_range(tmp_path, start, stop):
    scene = busy_scene()  # 25 frames
    expected = f"frame range must satisfy 0 <= start < stop <= 25 (the timeline's frame count), got start={start}, stop={stop}"
    assert raised_message(lambda: scene.render_range(str(tmp_path / "r.mp4"), start, stop)) == expected
    assert raised_message(lambda: scene.frame_digests(start, stop)) == expected
    assert not os.listdir(tmp_path)
    with pytest.raises(OverflowError):
        scene.frame_digests(-1, 3)
    assert "timeline is empty" in raised_message(lambda: Scene(W, H, FPS, Color.BLACK).frame_digests(0, 1), OSError)


def test_a_range_has_exactly_the_pixels_of_the_whole_video(tmp_path, monkeypatch):
    # A lossless encoder (in a QuickTime file, which takes it) shows every pixel: the range's
    # frames are the whole video's, byte for byte.
    monkeypatch.setenv("KORVEL_FFMPEG_ENCODER", "ffv1")
    whole, part = tmp_path / "whole.mov", tmp_path / "part.mov"
    busy_scene().render(str(whole))
    busy_scene().render_range(str(part), 12, 21)
    whole_frames, part_frames = decode_frames(whole), decode_frames(part)
    assert len(part_frames) == 9
    assert [f.data for f in part_frames] == [f.data for f in whole_frames[12:21]]
    assert part_frames[0].data != part_frames[1].data  # the updaters keep moving things


def test_a_range_is_a_standalone_h264_video(tmp_path):
    out = tmp_path / "part.mp4"
    busy_scene().render_range(str(out), 3, 13)
    info = probe(out)
    assert (info["codec_name"], info["pix_fmt"], info["width"], info["height"], info["r_frame_rate"]) == (
        "h264", "yuv420p", W, H, "10/1")
    assert int(info["nb_read_frames"]) == 10


@pytest.mark.parametrize("fail_at", [4, 15])  # before the range (only stepped through) and inside it
def test_a_callback_error_ends_a_range_as_it_ends_a_render(tmp_path, fail_at):
    out = tmp_path / "part.mp4"
    message = raised_message(lambda: busy_scene(fail_at).render_range(str(out), 10, 20))
    assert message == "updater failed during render: RuntimeError: frame went wrong"
    assert not os.listdir(tmp_path)


def test_digests_are_equal_exactly_where_frames_are():
    digests = still_then_moving().frame_digests(0, 10)
    assert len(digests) == 10 and all(len(d) == 32 and set(d) <= set("0123456789abcdef") for d in digests)
    assert len(set(digests[:5])) == 1  # the pause, and the play's first frame (progress 0)
    assert len(set(digests[4:])) == 6  # then every frame of the play differs
    # A range's digests are the whole timeline's, callbacks and all, in any process.
    busy = busy_scene().frame_digests(0, 25)
    assert busy_scene().frame_digests(9, 17) == busy[9:17]
    assert busy_scene().frame_digests(0, 25) == busy
    assert len(set(busy)) == 25


@pytest.mark.parametrize("change", [
    lambda s: setattr(s, "background", Color(0, 0, 0.01, 1)),
    lambda s: setattr(s, "width", W + 2),
    lambda s: s.add_layer(Circle(0.5, 0.5, 0.1, Color.RED)),
    lambda s: s.add_layer(Text(-1.2, 0.7, 0.3, Color.WHITE, "kk")),
    lambda s: s.set_camera_preset("front"),
])
def test_whatever_decides_the_pixels_changes_every_digest(change):
    # Changes before the first play, so that they reach every frame.
    def build(change=None):
        scene = Scene(W, H, FPS, Color.BLACK)
        scene.add_layer(Text(-1.2, 0.7, 0.3, Color.WHITE, "k"))
        if change:
            change(scene)
        scene.wait(0.3)
        return scene
    before, after = build().frame_digests(0, 3), build(change).frame_digests(0, 3)
    assert all(a != b for a, b in zip(before, after))


def test_the_renderer_setting_is_part_of_the_digest(monkeypatch):
    monkeypatch.setenv("KORVEL_RENDERER", "cpu")
    cpu = still_then_moving().frame_digests(0, 2)
    monkeypatch.setenv("KORVEL_RENDERER", "vulkan")
    assert still_then_moving().frame_digests(0, 2) != cpu


def test_the_progress_line_counts_the_frames_of_the_range(tmp_path, monkeypatch, capfd):
    monkeypatch.setenv("KORVEL_PROGRESS", "1")
    busy_scene().render_range(str(tmp_path / "part.mp4"), 10, 20)
    line = capfd.readouterr().err
    assert line.startswith("\rpart.mp4  0/10 frames  0%")
    assert "/25 frames" not in line and line.endswith("\n") and line.count("\n") == 1
    assert "\rpart.mp4  10/10 frames  100%" in line
