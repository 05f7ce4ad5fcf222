"""KORVEL_SCALE: render and save_frame draw smaller frames of the same picture."""
import pytest

from conftest import mean_difference, probe, rgb_pixels
from korvel import Circle, Color, Rectangle, Scene

BLUE, GOLD = Color(0.05, 0.25, 0.85, 1), Color(0.95, 0.55, 0.04, 1)


def world_scene(width, height):
    scene = Scene(width, height, 10, Color.BLACK)
    scene.add_layer([Rectangle(-0.6, 0.2, 0.8, 0.5, BLUE), Circle(0.5, -0.3, 0.4, GOLD)])
    scene.wait(0.3)
    return scene


def pixel_scene(width, height):
    scene = Scene(width, height, 10, Color.BLACK, coord_mode="pixel")
    scene.add_layer([Rectangle(width * 0.3, height * 0.4, width * 0.3, height * 0.3, BLUE),
                     Circle(width * 0.7, height * 0.6, height * 0.2, GOLD)])
    scene.wait(0.3)
    return scene



@pytest.mark.parametrize("make", [world_scene, pixel_scene])
@pytest.mark.parametrize("width, height, scale, scaled", [
    (320, 180, "0.5", (160, 90)),
    (322, 182, " 0.5\n", (160, 90)),  # odd halves round down to even sizes; blanks around are ignored
    (300, 200, "0.25", (74, 50)),
])
def test_scaled_frames_show_the_same_picture(tmp_path, monkeypatch, make, width, height, scale, scaled):
    scene = make(width, height)
    scene.save_frame(str(tmp_path / "full.png"))
    monkeypatch.setenv("KORVEL_SCALE", scale)
    scene.save_frame(str(tmp_path / "small.png"))
    scene.render(str(tmp_path / "small.mp4"))
    info = probe(tmp_path / "small.mp4")
    assert (info["width"], info["height"], info["nb_read_frames"]) == (*scaled, "3")
    shrunk = rgb_pixels(tmp_path / "full.png", *scaled)
    assert mean_difference(rgb_pixels(tmp_path / "small.png"), shrunk) < 3.0
    assert mean_difference(rgb_pixels(tmp_path / "small.mp4"), shrunk) < 4.0
    assert (scene.width, scene.height) == (width, height)


@pytest.mark.parametrize("value", ["", "  ", "1"])
def test_unset_empty_or_one_keeps_the_size(tmp_path, monkeypatch, value):
    monkeypatch.setenv("KORVEL_SCALE", value)
    world_scene(321, 181).save_frame(str(tmp_path / "out.png"))
    info = probe(tmp_path / "out.png")
    assert (info["width"], info["height"]) == (321, 181)


@pytest.mark.parametrize("value", ["0", "-0.5", "1.5", "half", "nan", "inf", "0.5.1"])
def test_invalid_values_fail_before_anything_runs(tmp_path, monkeypatch, value):
    calls = []
    scene = world_scene(64, 64)
    scene.add_updater(lambda t, dt: calls.append(t))
    monkeypatch.setenv("KORVEL_SCALE", value)
    for write in (scene.render, scene.save_frame, lambda path: scene.render_range(path, 0, 2),
                  lambda path: scene.frame_digests(0, 2)):
        target = tmp_path / "out"
        with pytest.raises(ValueError) as e:
            write(str(target))
        assert str(e.value) == f'KORVEL_SCALE must be a number in (0, 1], not "{value}"'
        assert not target.exists()
    assert calls == []


def test_ranges_and_digests_follow_the_scale(tmp_path, monkeypatch):
    scene = world_scene(320, 180)
    full = scene.frame_digests(0, 3)
    monkeypatch.setenv("KORVEL_SCALE", "0.5")
    scene.render_range(str(tmp_path / "range.mp4"), 1, 3)
    info = probe(tmp_path / "range.mp4")
    assert (info["width"], info["height"], info["nb_read_frames"]) == (160, 90, "2")
    halved = scene.frame_digests(0, 3)
    # Frames of a draft never stand in for full-size ones in a chunk cache.
    assert len(halved) == len(full) and set(halved).isdisjoint(full)
