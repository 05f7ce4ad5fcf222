"""A lecture-like scene: formula-sized outlines stay on screen while many short animations play.
Its frames must show exactly what a scene holding the same shapes from the start shows."""
from conftest import decode_frames

from korvel import Color, Dot, FadeIn, FadeOut, Scene, Square, Svg, Transform

W, H, FPS = 160, 90, 10
PLAYS = 100


def stand_in_formula(i):
    """An Svg of eight glyph-like contours with lines and curves: no TeX needed."""
    d = " ".join(f"M{x} 0 C{x + 2} 3 {x + 5} 3 {x + 7} 0 L{x + 8} 12 Q{x + 4} 16 {x} 12 Z"
                 for x in range(0, 80, 10))
    return Svg(-1.4 + (i % 5) * 0.7, 0.8 - (i // 5) * 0.3, 0.1, Color.WHITE, f"<svg viewBox='0 -2 88 20'><path d='{d}'/></svg>")


def dot_x(play):
    return -1.5 + (play % 31) * 0.1


def still(shapes, path):
    """One frame showing `shapes`, added together as the long scene adds its first ones."""
    s = Scene(W, H, FPS, Color.BLACK)
    s.add_layer(shapes)
    s.wait(1 / FPS)
    s.render(str(path))
    return decode_frames(path)[0]


def difference(a, b):
    diffs = [abs(x - y) for x, y in zip(a.data, b.data)]
    return max(diffs), sum(diffs) / len(diffs)


def test_frames_of_a_long_scene_match_the_same_shapes_added_at_once(tmp_path):
    formulas = [stand_in_formula(i) for i in range(30)]
    dot = Dot(0, -0.9)
    s = Scene(W, H, FPS, Color.BLACK)
    s.add_layer(formulas + [dot])
    for i in range(PLAYS):  # one frame each, showing the play's completed state
        if i % 4 == 0:
            s.play(Transform(dot, Dot(dot_x(i), -0.9)), run_time=1 / FPS)
        elif i % 4 == 1:
            marker = Square(dot_x(i), -0.7, 0.1, Color.RED)
            s.play(FadeIn(marker), run_time=1 / FPS)
        elif i % 4 == 2:
            s.play(FadeOut(marker), run_time=1 / FPS)
        else:
            s.wait(1 / FPS)
    s.render(str(tmp_path / "long.mp4"))
    frames = decode_frames(tmp_path / "long.mp4")
    assert len(frames) == PLAYS

    # After play 50 (a fade-out) and play 99 (a pause) only the formulas and the dot remain,
    # the dot where plays 48 and 96 moved it.
    middle = still(formulas + [Dot(dot_x(48), -0.9)], tmp_path / "middle.mp4")
    last = still(formulas + [Dot(dot_x(96), -0.9)], tmp_path / "last.mp4")
    for frame, same, other in [(frames[50], middle, last), (frames[-1], last, middle)]:
        worst, mean = difference(frame, same)
        assert worst <= 24 and mean < 0.8, (worst, mean)
        assert difference(frame, other)[0] > 150  # the dot's place tells the two apart
