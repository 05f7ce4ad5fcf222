"""A function graph on axes with refining Riemann rectangles and a sliding tangent, beside a
bar chart that grows while the video plays.

    python3 examples/graph_and_chart.py out.mp4 [width height fps]
"""
import sys

import korvel
from korvel import (AnimateValue, Axes, BarChart, Color, FadeIn, Scene, ShowCreation, Transform, ValueTracker)


def f(x):
    return 0.2 * x * x + 0.1


def build(width=1280, height=720, fps=30):
    scene = Scene(width, height, fps, Color(0.01, 0.01, 0.02, 1))
    gold = Color(1.0, 0.75, 0.1, 1)
    red = Color(1.0, 0.1, 0.1, 1)
    blue = Color(0.2, 0.5, 1.0, 0.6)

    # Axes centred at the origin on the left of the frame's middle; the chart sits on the right.
    axes = Axes((0, 3, 1), (0, 2, 1), width=1.4, height=1.2)
    scene.add_layer(axes)
    scene.play(ShowCreation(axes.get_graph(f, color=gold, samples=80, thickness=0.012)), run_time=1)

    # Six rectangles, then twelve: each coarse one turns into the left half of its pair while the
    # right halves fade in.
    coarse = axes.get_riemann_rectangles(f, x_range=(0, 3), dx=0.5, color=blue)
    fine = axes.get_riemann_rectangles(f, x_range=(0, 3), dx=0.25, color=blue)
    scene.play([FadeIn(c) for c in coarse], run_time=0.5)
    scene.play([Transform(c, fine[2 * i]) for i, c in enumerate(coarse)] + [FadeIn(fine[2 * i + 1]) for i in range(6)],
               run_time=1)

    # The tangent follows a tracker along the graph.
    x = ValueTracker(0.5)
    scene.add_dynamic(lambda: axes.get_tangent_line(f, x.get_value(), length=0.6, color=red, thickness=0.02))
    scene.play(AnimateValue(x, 2.5), run_time=2, rate_func="smooth")

    # Bars grow with time, one after another; the chart is rebuilt from its values on every frame.
    chart = BarChart([0, 0, 0], labels=["a", "b", "c"], cx=1.3, cy=-0.2, width=0.6, height=1.0, max_value=1)

    def grow(t, dt):
        for i in range(3):
            chart.set_value(i, min(1.0, max(0.0, (t - i) / 2)))
        return chart.pieces()

    scene.add_updater(grow)
    scene.wait(0.5)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "graph_and_chart.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
