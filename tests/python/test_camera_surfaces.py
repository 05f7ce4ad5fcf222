import math

import pytest

import korvel
from korvel import Color, Scene, SphereSurface, ThreeDCamera, TorusSurface, camera_preset

from conftest import assert_uniform, decode_frames, f32

W = Color.WHITE
PRESET_MESSAGE = "unknown camera preset {} (expected 'front', 'iso', 'top', 'side', or 'three_quarter')"


def fields(camera):
    return (camera.yaw, camera.pitch, camera.distance, camera.focal_length, camera.scale)


def test_aliases_are_the_same_classes():
    assert korvel.Sphere is SphereSurface
    assert korvel.Torus is TorusSurface


def test_camera_defaults_attributes_and_presets():
    assert fields(ThreeDCamera()) == tuple(map(f32, (0.7, 0.6, 3.0, 1.6, 1.0)))
    c = ThreeDCamera(yaw=-1.0)
    c.distance = 0  # setters do not check
    assert c.distance == 0.0
    assert fields(camera_preset("iso")) == tuple(map(f32, (0.7853982, 0.6155, 3.6, 1.6, 1.0)))
    assert fields(camera_preset("3q")) == fields(camera_preset("three-quarter")) == fields(camera_preset("three_quarter"))
    assert fields(camera_preset("top_down")) == fields(camera_preset("top"))


@pytest.mark.parametrize("kwargs,message", [
    (dict(yaw=math.inf, pitch=math.nan, distance=0), "ThreeDCamera.yaw must be finite"),
    (dict(pitch=math.nan, distance=0), "ThreeDCamera.pitch must be finite"),
    (dict(distance=0, focal_length=0), "ThreeDCamera.distance must be a finite value > 0"),
    (dict(focal_length=-1, scale=0), "ThreeDCamera.focal_length must be a finite value > 0"),
    (dict(scale=1e39), "ThreeDCamera.scale must be a finite value > 0"),
])
def test_camera_checks_in_order(kwargs, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        ThreeDCamera(**kwargs)


@pytest.mark.parametrize("name,shown", [("Front", '"Front"'), ('a"b\\', '"a\\"b\\\\"'), ("\n", '"\\n"')])
def test_unknown_preset_is_quoted(name, shown):
    for call in (camera_preset, Scene(8, 8, 1, W).set_camera_preset):
        with pytest.raises(ValueError) as e:
            call(name)
        assert str(e.value) == PRESET_MESSAGE.format(shown)


@pytest.mark.parametrize("make,message", [
    (lambda: SphereSurface(0, W, u_steps=2), "SphereSurface.radius must be a finite value > 0"),
    (lambda: SphereSurface(1.0, W, u_steps=2, v_steps=1), "SphereSurface: u_steps must be >= 3"),
    (lambda: SphereSurface(1.0, W, v_steps=1, thickness=0), "SphereSurface: v_steps must be >= 2"),
    (lambda: SphereSurface(1.0, W, thickness=0), "SphereSurface.thickness must be a finite value > 0"),
    (lambda: TorusSurface(-1, 0, W), "TorusSurface.major_radius must be a finite value > 0"),
    (lambda: TorusSurface(1, 0, W, major_segments=2), "TorusSurface.minor_radius must be a finite value > 0"),
    (lambda: TorusSurface(1.0, 0.3, W, major_segments=2, minor_segments=2), "TorusSurface: major_segments must be >= 3"),
    (lambda: TorusSurface(1.0, 0.3, W, minor_segments=2), "TorusSurface: minor_segments must be >= 3"),
    (lambda: TorusSurface(1.0, 0.3, W, thickness=math.nan), "TorusSurface.thickness must be a finite value > 0"),
])
def test_surface_checks_in_order(make, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        make()


def test_surfaces_are_checked_again_when_added():
    s = SphereSurface(1.0, W, v_steps=2)
    assert (s.u_steps, s.v_steps, s.thickness) == (12, 2, f32(0.01))
    s.u_steps = 1
    with pytest.raises(ValueError, match="^SphereSurface: u_steps must be >= 3$"):
        Scene(8, 8, 1, W).add_layer(s)
    t = TorusSurface(1.0, 0.3, W)
    t.minor_radius = 0
    with pytest.raises(ValueError, match="^TorusSurface.minor_radius must be a finite value > 0$"):
        Scene(8, 8, 1, W).add_layer(t)


def test_sphere_drawn_through_the_scene_camera(video):
    """A unit sphere seen from the front preset spans half the frame height: wires inside, none outside."""
    s = Scene(96, 96, 10, Color.BLACK)
    s.set_camera_preset("front")
    s.add_layer(SphereSurface(1.0, W, u_steps=24, v_steps=16, thickness=0.03))
    s.wait(0.1)
    s.render(str(video))
    frame = decode_frames(video)[0]
    assert_uniform(frame.region(0, 0, 96, 20), (0, 0, 0))  # above the sphere's outline (radius 0.5 -> 24 px)
    inside = frame.region(28, 28, 68, 68)
    assert max(sum(p) for p in inside) > 300  # some wires are lit


def test_a_moving_camera_redraws_still_surfaces(video):
    # The shapes stay the same from frame to frame; only the camera turns, so no frame repeats.
    s = Scene(64, 64, 10, Color.BLACK)
    s.add_layer(TorusSurface(0.8, 0.3, W, major_segments=16, minor_segments=8, thickness=0.03))
    s.play(korvel.AnimateCamera(ThreeDCamera(yaw=2.5, pitch=0.2)), run_time=0.4)
    s.render(str(video))
    frames = [f.data for f in decode_frames(video)]
    assert len(frames) == 4
    assert all(a != b for a, b in zip(frames, frames[1:]))
