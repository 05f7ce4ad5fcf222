import pytest
from conftest import decode_frames, probe

from korvel import Circle, Color, FadeIn, Rectangle, Scene

W, H = 64, 48
RED = Color.RED


def scene(fps=30):
    return Scene(W, H, fps, Color.BLACK)


@pytest.mark.parametrize(
    "method,message",
    [
        ("add_updater", "add_updater expects a callable (t, dt) -> shape | list[shape] | None"),
        ("add_dynamic", "add_dynamic expects a callable"),
        ("add_dynamic_lambda", "add_dynamic expects a callable"),
    ],
)
def test_registration_needs_a_callable(method, message):
    with pytest.raises(TypeError) as info:
        getattr(scene(), method)(5)
    assert str(info.value) == message


def test_updater_time_values(video):
    seen = []
    s = scene(30)
    s.add_updater(lambda t, dt: seen.append((t, dt)))
    s.wait(31 / 30)
    s.render(str(video))
    assert len(seen) == 31
    assert seen[0] == (0.0, 0.03333333507180214)
    assert seen[30][0] == 1.0
    assert all(type(t) is float and type(dt) is float for t, dt in seen)


def test_factory_shapes_are_drawn_each_frame_with_their_layers(video):
    calls = []
    s = scene(10)
    s.add_layer((Rectangle(0, 0, 4, 4, Color.BLACK), 1))

    def factory():
        calls.append(1)
        # The circle is under the black layer-1 rectangle; the white square is above it.
        return [Circle(-0.6, 0, 0.4, Color.WHITE), (Rectangle(0.6, 0, 0.6, 0.6, Color.WHITE), 3)]

    s.add_dynamic(factory)
    s.wait(0.3)
    s.render(str(video))
    assert len(calls) == 3
    frame = decode_frames(video)[1]
    assert frame.pixel(W // 2 - int(0.6 * H / 2), H // 2)[0] < 10
    assert frame.pixel(W // 2 + int(0.6 * H / 2), H // 2)[0] > 245


def test_same_object_every_frame_is_fine_but_twice_in_one_frame_is_not(tmp_path):
    shared = Circle(0, 0, 0.3, RED)
    s = scene(10)
    s.add_dynamic_lambda(lambda: shared)
    s.wait(0.3)
    s.render(str(tmp_path / "ok.mp4"))

    s = scene(10)
    s.add_dynamic(lambda: [shared, shared])
    s.wait(0.3)
    with pytest.raises(ValueError, match=r"^render state contains duplicate shape id \d+; dynamic and updater "
                                         r"callbacks must return fresh shapes$"):
        s.render(str(tmp_path / "dup.mp4"))
    assert not (tmp_path / "dup.mp4").exists()


def test_updater_returning_a_timeline_shape_is_a_duplicate(tmp_path):
    c = Circle(0, 0, 0.3, RED)
    s = scene(10)
    s.play(FadeIn(c), run_time=0.2)
    s.add_updater(lambda t, dt: c)
    with pytest.raises(ValueError, match=r"^render state contains duplicate shape id \d+; dynamic and updater"):
        s.render(str(tmp_path / "out.mp4"))


@pytest.mark.parametrize(
    "register,message",
    [
        (lambda s: s.add_dynamic(lambda: None),
         "dynamic factory must return a shape or iterable of shapes: "
         "TypeError: expected a shape, VGroup, or iterable of shapes/layer tuples"),
        (lambda s: s.add_dynamic(lambda: 1 / 0), "dynamic factory failed during render: ZeroDivisionError: division by zero"),
        (lambda s: s.add_updater(lambda t, dt: "abc"),
         "updater must return None, a shape, or iterable of shapes: TypeError: expected a shape, VGroup, or iterable "
         "of shapes; strings and bytes are not valid shape targets"),
        (lambda s: s.add_updater(lambda t: None), None),
    ],
)
def test_callback_failures_are_raised_after_the_render(tmp_path, register, message):
    s = scene(10)
    register(s)
    s.wait(0.3)
    out = tmp_path / "out.mp4"
    with pytest.raises(ValueError) as info:
        s.render(str(out))
    if message:
        assert str(info.value) == message
    else:
        assert str(info.value).startswith("updater failed during render: TypeError: ")
    assert not out.exists()


def test_updater_raising_on_frame_five_stops_the_render(tmp_path):
    frames = []

    def updater(t, dt):
        frames.append(round(t * 10))
        if len(frames) == 6:
            raise RuntimeError("boom")

    s = scene(10)
    s.add_updater(updater)
    s.wait(1)
    out = tmp_path / "out.mp4"
    with pytest.raises(ValueError, match="^updater failed during render: RuntimeError: boom$"):
        s.render(str(out))
    assert frames == [0, 1, 2, 3, 4, 5]
    assert not out.exists()


def test_callback_touching_the_scene_fails_the_render(tmp_path):
    s = scene(10)
    s.add_updater(lambda t, dt: s.fps)
    s.wait(0.2)
    with pytest.raises(ValueError, match="^updater failed during render: RuntimeError: "):
        s.render(str(tmp_path / "out.mp4"))


def test_updater_returning_none_changes_nothing(tmp_path):
    plain, updated = tmp_path / "a.mp4", tmp_path / "b.mp4"
    for path, with_updater in ((plain, False), (updated, True)):
        s = scene(10)
        s.add_layer(Circle(0.2, 0, 0.5, RED))
        if with_updater:
            s.add_updater(lambda t, dt: None)
        s.wait(0.2)
        s.render(str(path))
    assert [f.data for f in decode_frames(plain)] == [f.data for f in decode_frames(updated)]
    assert probe(updated)["nb_read_frames"] == "2"


def test_a_scene_referenced_by_its_own_callbacks_is_collected():
    import gc
    import weakref

    class Marker:
        pass

    marker = Marker()
    alive = weakref.ref(marker)
    s = scene()
    s.add_updater(lambda t, dt, s=s, marker=marker: None)
    s.add_dynamic(lambda s=s: [])
    del s, marker
    gc.collect()
    assert alive() is None


def test_still_frames_between_changes_show_what_each_frame_holds(tmp_path):
    # Frames 0-2 and 6-7 repeat the frame before them; 3-5 draw a circle the updater adds.
    calls = []

    def updater(t, dt):
        frame = round(t * 10)
        calls.append(frame)
        return Circle(0, 0, 0.5, RED) if 3 <= frame <= 5 else None

    s = scene(10)
    s.add_updater(updater)
    s.wait(0.8)
    out = tmp_path / "out.mp4"
    s.render(str(out))
    assert calls == list(range(8))
    centres = [f.pixel(f.width // 2, f.height // 2) for f in decode_frames(out)]
    assert len(centres) == 8
    for frame, (r, g, b) in enumerate(centres):
        assert (r > 200) == (3 <= frame <= 5) and g < 20 and b < 20, (frame, (r, g, b))
