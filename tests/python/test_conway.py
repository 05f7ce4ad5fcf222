import pytest

from korvel import Color, Conway, Rectangle, Scene

GREY = Color(0.5, 0.5, 0.5, 1)


@pytest.mark.parametrize(
    "args,message",
    [
        ((5, 5, "Glider"), "Conway: seed must be 'empty', 'glider', or 'random' (got 'Glider')"),
        ((0, 0, ""), "Conway: seed must be 'empty', 'glider', or 'random' (got '')"),
        ((0, 5), "Conway: width and height must be >= 1"),
        ((5, 0, "empty"), "Conway: width and height must be >= 1"),
        ((4097, 5), "Conway: width and height must be <= 4096"),
        ((1, 4097, "random"), "Conway: width and height must be <= 4096"),
    ],
)
def test_construction_messages_in_order(args, message):
    with pytest.raises(ValueError) as info:
        Conway(*args)
    assert str(info.value) == message


@pytest.mark.parametrize(
    "make,error",
    [
        (lambda: Conway(-1, 5), OverflowError),
        (lambda: Conway(5, 5, "random", 2**32), OverflowError),
        (lambda: Conway(5, 5, 3), TypeError),
        (lambda: Conway(5, 5).step(-1), OverflowError),
        (lambda: Conway(5, 5).to_image_layer(color_alive="white"), TypeError),
        (lambda: Conway(5, 5).to_image_layer(0.1, None, (0, 0, 0, 1)), TypeError),
    ],
)
def test_conversion_failures(make, error):
    with pytest.raises(error):
        make()


def alive(board):
    cells = board.cells()
    return [(i % board.width, i // board.width) for i, v in enumerate(cells) if v]


def test_glider_after_four_steps():
    board = Conway(5, 5)
    assert (board.width, board.height, board.generation) == (5, 5, 0)
    assert board.alive_count() == 5
    assert board.step(4) is None
    assert alive(board) == [(2, 1), (3, 2), (1, 3), (2, 3), (3, 3)]
    assert board.generation == 4
    board.step(0)
    assert board.generation == 4
    assert alive(Conway(1, 1)) == [] and alive(Conway(2, 2)) == [(1, 0)]
    with pytest.raises(AttributeError):
        board.generation = 0


def xorshift_cells(seed, count):
    """The seeding rule written out on Python integers."""
    s = (seed * 2654435761 + 2654435769) % 2**32 or 1
    out = []
    for _ in range(count):
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        out.append(s & 1)
    return bytes(out)


@pytest.mark.parametrize("seed", [0, 1, 12345, 2342946167, 4294967295])
def test_random_seed(seed):
    board = Conway(17, 9, "random", seed)
    assert board.cells() == xorshift_cells(seed, 17 * 9)
    assert board.cells() == Conway(17, 9, "random", seed).cells()
    assert board.alive_count() == sum(board.cells())


def test_cells_is_a_copy():
    board = Conway(5, 5)
    before = board.cells()
    board.step(1)
    assert board.cells() != before and len(before) == 25


def test_image_layer_of_a_three_by_two_grid():
    board = Conway(3, 2, "empty")
    squares = board.to_image_layer(color_dead=GREY)
    assert isinstance(squares, list) and len(squares) == 6
    centres = [(-0.02, 0.01), (0, 0.01), (0.02, 0.01), (-0.02, -0.01), (0, -0.01), (0.02, -0.01)]
    for square, (x, y) in zip(squares, centres):
        assert isinstance(square, Rectangle)
        assert (square.cx, square.cy) == (pytest.approx(x, abs=1e-7), pytest.approx(y, abs=1e-7))
        assert square.width == square.height == pytest.approx(0.02)
        assert repr(square.color) == repr(GREY)
    assert board.to_image_layer() == []


def test_image_layer_colours_and_fresh_shapes():
    board = Conway(5, 5)
    white = board.to_image_layer(scale=0.1)
    assert len(white) == 5 and all(repr(r.color) == repr(Color.WHITE) for r in white)
    assert (white[0].cx, white[0].cy) == (pytest.approx(-0.1), pytest.approx(0.2))  # cell (1, 0)
    red = board.to_image_layer(0.1, Color.RED, Color.BLACK)
    assert len(red) == 25 and repr(red[1].color) == repr(Color.RED) and repr(red[0].color) == repr(Color.BLACK)
    scene = Scene(64, 48, 10, Color.BLACK)
    scene.add_layer(white)
    scene.add_layer(red)  # every call makes new shapes with new ids


@pytest.mark.parametrize("scale", [0, -0.5, float("nan")])
def test_scale_must_be_positive(scale):
    with pytest.raises(ValueError) as info:
        Conway(3, 3).to_image_layer(scale)
    assert str(info.value) == "Conway.to_image_layer: scale must be > 0"
