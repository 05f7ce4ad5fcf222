import pytest

from korvel import Circle, Color, Rectangle, Scene

RED = Color.RED


class Composite:
    """A stand-in for a composite object: fresh primitives on every pieces() call."""

    def __init__(self, count=2):
        self.count = count

    def pieces(self):
        return [Circle(i, 0, 0.1, RED) for i in range(self.count)]


def scene():
    return Scene(64, 48, 10, Color.BLACK)


def nested(depth):
    target = Circle(0, 0, 1, RED)
    for _ in range(depth):
        target = [target]
    return target


@pytest.mark.parametrize(
    "target,kind,message",
    [
        ("abc", TypeError, "expected a shape, VGroup, or iterable of shapes; strings and bytes are not valid shape targets"),
        (b"abc", TypeError, "expected a shape, VGroup, or iterable of shapes; strings and bytes are not valid shape targets"),
        (5, TypeError, "expected a shape or iterable of shapes/layer tuples"),
        ([Circle(0, 0, 1, RED), None], TypeError, "expected a shape or iterable of shapes/layer tuples"),
        (nested(33), TypeError, "shape target nesting is too deep or cyclic"),
        ((Circle(0, 0, 1, RED), 2**40), OverflowError, None),
        ([Circle(0, 0, 1, RED) for _ in range(8193)], ValueError, "shape target expands to more than 8192 shapes"),
    ],
)
def test_bad_targets(target, kind, message):
    with pytest.raises(kind) as info:
        scene().add_layer(target)
    if message:
        assert str(info.value) == message


def test_limits_are_inclusive():
    s = scene()
    s.add_layer(nested(32))
    s.add_layer([Circle(0, 0, 1, RED) for _ in range(8192)])


def test_cycle_is_reported_not_a_crash():
    cyclic = []
    cyclic.append(cyclic)
    with pytest.raises(TypeError, match="too deep or cyclic"):
        scene().add_layer(cyclic)


def test_layered_pairs_and_plain_tuples():
    s = scene()
    s.add_layer((Circle(0, 0, 1, RED), Circle(1, 0, 1, RED)))  # no int: two shapes
    s.add_layer([(Circle(0, 0, 1, RED), 3), (Circle(0, 0, 1, RED), -5), iter([Circle(0, 0, 1, RED)])])


def test_invalid_field_propagates_from_deep_inside():
    bad = Circle(0, 0, 1, RED)
    bad.radius = 0
    with pytest.raises(ValueError, match="^Circle.radius must be a finite value > 0$"):
        scene().add_layer([[Rectangle(0, 0, 1, 1, RED)], (bad, 1)])


def test_duplicates_and_presence():
    a = Circle(0, 0, 1, RED)
    s = scene()
    with pytest.raises(ValueError, match="^add_layer input contains duplicate shape ids$"):
        s.add_layer([a, a])
    s.add_layer(a)  # nothing was added by the failed call
    with pytest.raises(ValueError, match="^add_layer shape is already present in the scene$"):
        s.add_layer(a)


def test_piece_ids_are_stable_and_cached():
    comp = Composite(3)
    scene().add_layer(comp)
    ids = comp.__korvel_piece_ids__
    assert len(ids) == 3 and len(set(ids)) == 3
    s = scene()
    s.add_layer(comp)
    assert comp.__korvel_piece_ids__ == ids
    # The same pieces again are the same shapes to a scene.
    with pytest.raises(ValueError, match="already present"):
        s.add_layer(comp)

    comp.__korvel_piece_ids__ = [7, 8]
    scene().add_layer(comp)
    assert comp.__korvel_piece_ids__[:2] == [7, 8] and len(comp.__korvel_piece_ids__) == 3


@pytest.mark.parametrize("cache", ["12", [-1], [1.5], 5])
def test_bad_piece_id_cache(cache):
    comp = Composite()
    comp.__korvel_piece_ids__ = cache
    with pytest.raises(ValueError, match="^stable composite piece id cache must contain unsigned integer ids$"):
        scene().add_layer(comp)


def test_failed_construction_takes_no_id():
    first, second = Composite(1), Composite(1)
    scene().add_layer(first)
    Circle(0, 0, 1, RED)
    with pytest.raises(ValueError):
        Circle(0, 0, -1, RED)
    scene().add_layer(second)
    # Ids taken after the first cached id: the circle above, the one second.pieces() builds,
    # then second's cached id; the failed construction took none.
    assert second.__korvel_piece_ids__[0] - first.__korvel_piece_ids__[0] == 3


def test_object_without_attribute_storage_gets_fresh_ids():
    class Slotted:
        __slots__ = ()

        def pieces(self):
            return [Circle(0, 0, 1, RED)]

    s = scene()
    s.add_layer(Slotted())
    s.add_layer(Slotted())  # fresh ids each call, so no clash


def test_a_hundred_thousand_shapes_render(tmp_path):
    s = Scene(64, 48, 10, Color.BLACK)
    for batch in range(13):
        s.add_layer([Circle((i % 100) * 0.02 - 1, batch * 0.1 - 0.6, 0.01, RED) for i in range(8192)][: 100_000 - batch * 8192])
    s.wait(0)
    s.render(str(tmp_path / "many.mp4"))
    assert (tmp_path / "many.mp4").stat().st_size > 0
