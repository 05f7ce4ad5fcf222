"""A function graph on axes with refining Riemann rectangles and a sliding tangent, beside a
bar chart that grows while the video plays.

    python3 examples/graph_and_chart.py out.mp4 [width height fps]
"""
import sys

import korvel
from korvel import (AnimateValue, Axes, BarChart, Color, Dot, FadeIn, Scene, ShowCreation, Text, Transform,
                    ValueTracker, VGroup)

# Axes are centred on the world origin; everything they build is moved left by this much, so the
# plot takes the left of the frame and the chart the right.
PLOT_SHIFT = (-0.72, -0.05)
BAR_TARGETS = [0.45, 0.8, 0.6]


def f(x):
    return 0.2 * x * x + 0.1


def on_plot(shapes):
    """Shapes the axes built, moved to where the plot stands."""
    return VGroup(*shapes).shift(*PLOT_SHIFT)


def build(width=1280, height=720, fps=30):
    # Colours written as web colours (sRGB), decoded to the linear light korvel blends in.
    scene = Scene(width, height, fps, Color.from_hex("#14151a"))
    gold = Color.from_hex("#f5c242")
    red = Color.from_hex("#fc6255")
    blue = Color.from_hex("#58c4dd")
    fill = Color.from_srgb(0.35, 0.77, 0.87, 0.55)

    axes = Axes((0, 3, 1), (0, 2, 1), width=1.6, height=1.3, label_size=0.06)
    title = Text(PLOT_SHIFT[0], 0.88, 0.09, Color.WHITE, "Area under f(x) = x²/5 + 1/10")
    scene.add_layer([on_plot([axes]), title])
    graph = on_plot(axes.get_graph(f, color=gold, samples=80, thickness=0.012))
    name = axes.get_graph_label(f, "f", x=2.7, direction="UL", buff=0.08, size=0.08, color=gold)
    scene.play(ShowCreation(graph + on_plot([name])), run_time=1)

    # Six rectangles, then twelve: each coarse one turns into the left half of its pair while the
    # right halves fade in.
    coarse = on_plot(axes.get_riemann_rectangles(f, x_range=(0, 3), dx=0.5, color=fill))
    fine = on_plot(axes.get_riemann_rectangles(f, x_range=(0, 3), dx=0.25, color=fill))
    scene.play([FadeIn(c) for c in coarse], run_time=0.5)
    scene.play([Transform(c, fine[2 * i]) for i, c in enumerate(coarse)] + [FadeIn(fine[2 * i + 1]) for i in range(6)],
               run_time=1)

    # The tangent and its point of contact follow a tracker along the graph.
    x = ValueTracker(0.5)
    scene.add_dynamic(lambda: on_plot([axes.get_tangent_line(f, x.get_value(), length=0.7, color=red, thickness=0.012),
                                       Dot(*axes.i2gp(x.get_value(), f), red, radius=0.025)]))
    scene.play(AnimateValue(x, 2.5), run_time=2, rate_func="smooth")

    # Bars grow with time, one after another; the chart is rebuilt from its values on every frame.
    chart = BarChart([0, 0, 0], labels=["a", "b", "c"], cx=1.2, cy=-0.05, width=0.85, height=1.1, max_value=1,
                     bar_color=blue, label_size=0.06, title="Growth", show_values=True)

    def grow(t, dt):
        for i, target in enumerate(BAR_TARGETS):
            chart.set_value(i, target * min(1.0, max(0.0, (t - i) / 2)))
        return chart.pieces()

    scene.add_updater(grow)
    scene.wait(0.5)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "graph_and_chart.mp4"
    size = (int(v) for v in sys.argv[2:5]) if len(sys.argv) > 4 else ()
    build(*size).render(out)
    print(f"korvel {korvel.__version__}: wrote {out}")
