from korvel import Axes, BarChart, Rectangle

from test_example_tracker_and_torus import render_example

WIDTH, HEIGHT, FPS = 192, 108, 5
AXES = Axes((0, 3, 1), (0, 2, 1), width=1.6, height=1.3)  # as in the example, which moves the plot by:
PLOT_SHIFT = (-0.72, -0.05)
CHART = BarChart([0, 0, 1], cx=1.2, cy=-0.05, width=0.85, height=1.1, max_value=1)


def c2p(x, y):
    """Where the example draws the data point (x, y)."""
    px, py = AXES.c2p(x, y)
    return px + PLOT_SHIFT[0], py + PLOT_SHIFT[1]


def f(x):
    return 0.2 * x * x + 0.1


def pixel_of(point):
    """World (x, y), with y from -1 to 1 over the frame height, to the pixel column and row."""
    scale = HEIGHT / 2
    return round(WIDTH / 2 + point[0] * scale), round(HEIGHT / 2 - point[1] * scale)


def mean_colour(frame, point, radius=1):
    x, y = pixel_of(point)
    pixels = frame.region(x - radius, y - radius, x + radius + 1, y + radius + 1)
    return tuple(sum(p[c] for p in pixels) / len(pixels) for c in range(3))


def is_blue(c):
    return c[2] > 150 and c[2] > c[0] + 40


def is_red(c):
    return c[0] > 140 and c[0] > c[1] + 60


def tangent_point(x):
    """A point of the tangent at x, 0.25 to the left of where it touches the graph (clear of the graph)."""
    (x0, y0), (x1, y1) = c2p(x, f(x)), c2p(x + 0.01, f(x) + 0.004 * x)
    k = 0.25 / ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    return x0 - k * (x1 - x0), y0 - k * (y1 - y0)


def red_near(frame, point):
    x, y = pixel_of(point)
    return any(is_red(p) for p in frame.region(x - 2, y - 2, x + 3, y + 3))


def is_dark(c):
    return sum(c) < 90


def test_graph_and_chart(video):
    frames = render_example("graph_and_chart.py", video, WIDTH, HEIGHT, FPS)
    assert len(frames) == 26  # 5 + 3 + 5 + 10 + 3 frames: 1, 0.5, 1, 2 and 0.5 s at 5 fps
    first, last = frames[0], frames[-1]
    # ShowCreation draws the graph progressively: fewer of its points are lit at first than once it is created.
    along = [c2p(x / 20, f(x / 20)) for x in range(10, 60)]
    lit = lambda frame: sum(1 for p in along if mean_colour(frame, p, 0)[0] > 120)
    assert lit(first) < lit(frames[4])
    graph_end = c2p(2.9, f(2.9))
    gold = mean_colour(last, graph_end, 0)
    assert gold[0] > 150 and gold[1] > 100 and gold[2] < 120
    # The rectangles: none before they fade in; in frame 7 the coarse ones (0.5 wide); at the end the fine
    # ones, which reach higher on the right of each coarse step.
    low, refined = c2p(2.6, 1.2), c2p(2.9, 1.5)
    assert is_dark(mean_colour(frames[4], low))
    assert is_blue(mean_colour(frames[7], low)) and is_dark(mean_colour(frames[7], refined))
    assert is_blue(mean_colour(last, low)) and is_blue(mean_colour(last, refined))
    # The tangent starts at x = 0.5 and ends at x = 2.5, moved by the tracker.
    start, end = tangent_point(0.5), tangent_point(2.5)
    assert red_near(first, start) and not red_near(first, end)
    assert red_near(last, end) and not red_near(last, start)
    # The updater grows the third bar from t = 2 s on to 0.6 of the chart's height: empty at 1 s, grown at the end.
    full = [p for p in CHART.pieces() if isinstance(p, Rectangle)][2]
    third_bar = (full.cx, full.cy - full.height / 2 + 0.3 * full.height)
    assert is_dark(mean_colour(frames[5], third_bar)) and is_blue(mean_colour(last, third_bar))
