"""A short explainer rendered in chunks on every core: a graph drawn on axes, a dot that an
updater slides along it, a counter driven by a ValueTracker. Rendering it again after an edit
re-renders only the chunks whose frames changed (the chunks are kept beside the video).

    python3 examples/chunked_explainer.py out.mp4 [width height fps]
"""
import functools
import os
import sys

from korvel import AnimateValue, Axes, Color, Dot, FadeIn, Scene, ShowCreation, Text, ValueTracker
from korvel_tools import render_chunked

GOLD = Color(1.0, 0.75, 0.1, 1)
RED = Color(1.0, 0.2, 0.2, 1)


def f(x):
    return 0.2 * x * x + 0.1


def build(width=1280, height=720, fps=30) -> Scene:
    scene = Scene(width, height, fps, Color(0.01, 0.01, 0.02, 1))
    axes = Axes((0, 3, 1), (0, 2, 1), width=2.0, height=1.4)
    title = Text(0, 0.85, 0.12, Color.WHITE, "y = 0.2 x\u00b2 + 0.1")
    scene.add_layer(axes)
    scene.play(FadeIn(title), run_time=0.5)
    scene.play(ShowCreation(axes.get_graph(f, color=GOLD, samples=120, thickness=0.012)), run_time=1.5)

    # The dot follows x along the graph; the counter shows x.
    x = ValueTracker(0.0)

    def follow(t, dt):
        px, py = axes.c2p(x.get_value(), f(x.get_value()))
        return [Dot(px, py, RED, 0.03), Text(1.3, 0.6, 0.1, RED, f"x = {x.get_value():.2f}")]

    scene.add_updater(follow)
    scene.play(AnimateValue(x, 3.0), run_time=3, rate_func="smooth")
    scene.play(AnimateValue(x, 1.5), run_time=1.5, rate_func="there_and_back")
    scene.wait(0.5)
    return scene


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "chunked_explainer.mp4"
    size = [int(a) for a in sys.argv[2:5]]
    report = render_chunked(functools.partial(build, *size), out, cache_dir=os.path.splitext(out)[0] + "-chunks")
    print(f"wrote {out}: {len(report.rendered)} of {len(report.chunks)} chunks rendered, the rest from the cache")
