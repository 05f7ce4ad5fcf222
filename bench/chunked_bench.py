"""Chunked and cached rendering of a long scene with korvel_tools.render_chunked.

    python3 bench/chunked_bench.py [--seconds 60] [--size 1280x720] [--fps 30]

The scene: formulas (TeX when latex and dvisvgm are there, else Text) turning into one another in
plays of 2 to 6 seconds, a function graph drawn on axes, and a dot with a counter moved along
it by an updater on every frame.
Reports, with the machine's load average at the start:
  (a) Scene.render of the whole scene;
  (b) render_chunked with 1 and 2 local worker processes (cache on for the 2-worker run);
  (c) a cached re-render after the last play's colour changed, and its share of (a);
  (d) frame_digests over the whole scene (every callback, no drawing) and the replay of the
      callbacks before the last chunk (render_range of the last chunk minus the first one's,
      both of the same length), as shares of (a);
  (e) from the per-chunk times of the 1-worker run, the modelled time on 8 and 32 machines
      (chunks handed out longest first, plus building the scene, the digests and the join) and
      the parallel efficiency.
"""
import argparse
import functools
import math
import os
import shutil
import sys
import tempfile
import time

import korvel
from korvel import Axes, Color, Dot, FadeIn, Scene, ShowCreation, Text, Transform
from korvel_tools import render_chunked
from korvel_tools.chunked import local_executor

FORMULAS = [r"e^{i\pi} + 1 = 0", r"\int_0^1 x^2\,dx = \frac{1}{3}", r"\sum_{n=1}^\infty \frac{1}{n^2} = \frac{\pi^2}{6}",
            r"f(x) = 0.2x^2 + 0.1", r"\frac{d}{dx} f = 0.4x"]


def have_tex():
    return shutil.which("latex") is not None and shutil.which("dvisvgm") is not None


def formula(i, x, y, color):
    if have_tex():
        return korvel.Tex(x, y, 0.12, color, FORMULAS[i % len(FORMULAS)])
    return Text(x, y, 0.1, color, FORMULAS[i % len(FORMULAS)])


def build(width, height, fps, seconds, last_color=(1.0, 0.2, 0.2)) -> Scene:
    scene = Scene(width, height, fps, Color(0.01, 0.01, 0.02, 1))
    axes = Axes((0, 3, 1), (0, 2, 1), width=1.6, height=1.2)
    scene.add_layer(axes)
    graph = axes.get_graph(lambda x: 0.2 * x * x + 0.1, color=Color(1, 0.75, 0.1, 1), samples=200, thickness=0.01)
    scene.play(ShowCreation(graph), run_time=2)
    def follow(t, dt):
        v = 1.5 + 1.5 * math.sin(t)
        px, py = axes.c2p(v, 0.2 * v * v + 0.1)
        return [Dot(px, py, Color.WHITE, 0.03), Text(1.2, -0.8, 0.08, Color.WHITE, f"x = {v:.3f}")]

    scene.add_updater(follow)
    shown, elapsed, i = None, 2.0, 0
    while elapsed < seconds - 4:
        run_time = min(2 + i % 5, seconds - 4 - elapsed)
        new = formula(i, 0.9, 0.7, Color.WHITE)
        scene.play(Transform(shown, new) if shown else FadeIn(new), run_time=run_time)
        shown = shown or new  # a transformed shape keeps its id
        elapsed, i = elapsed + run_time, i + 1
    # The last play: the edit of (c) changes its colour.
    scene.play(FadeIn(formula(i, -0.9, 0.7, Color(*last_color, 1))), run_time=4)
    return scene


def timed(work):
    started = time.perf_counter()
    result = work()
    return time.perf_counter() - started, result


def modelled(chunk_seconds, machines, fixed):
    """Makespan of the chunks handed out longest first onto `machines`, plus `fixed` seconds."""
    loads = [0.0] * machines
    for seconds in sorted(chunk_seconds, reverse=True):
        loads[loads.index(min(loads))] += seconds
    return max(loads) + fixed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--fps", type=int, default=30)
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    make = functools.partial(build, width, height, args.fps, args.seconds)
    edited = functools.partial(build, width, height, args.fps, args.seconds, (0.2, 0.4, 1.0))
    print(f"load average at start: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores; "
          f"{args.seconds:g} s at {width}x{height}, {args.fps} fps, formulas by {'TeX' if have_tex() else 'Text'}")
    with tempfile.TemporaryDirectory() as work:
        out, cache = os.path.join(work, "out.mp4"), os.path.join(work, "cache")
        build_seconds, scene = timed(make)
        frames = scene.frame_count()
        whole, _ = timed(lambda: scene.render(out))
        print(f"(a) render: {whole:.1f} s for {frames} frames ({frames / whole:.1f} fps); building the scene {build_seconds:.2f} s")

        with local_executor(1) as one:
            one_seconds, one_report = timed(lambda: render_chunked(make, out, executor=one))
        with local_executor(2) as two:
            two_seconds, two_report = timed(lambda: render_chunked(make, out, executor=two, cache_dir=cache))
        chunks = one_report.chunks
        print(f"(b) render_chunked, {len(chunks)} chunks of {chunks[0].stop - chunks[0].start} to "
              f"{max(c.stop - c.start for c in chunks)} frames: 1 worker {one_seconds:.1f} s ({one_seconds / whole:.2f} x (a)), "
              f"2 workers {two_seconds:.1f} s ({two_seconds / whole:.2f} x (a), with digests and cache writes)")

        with local_executor(2) as two:
            cached_seconds, cached_report = timed(lambda: render_chunked(edited, out, executor=two, cache_dir=cache))
        print(f"(c) cached re-render after editing the last play: {cached_seconds:.1f} s = {100 * cached_seconds / whole:.1f} % "
              f"of (a); {len(cached_report.rendered)} of {len(cached_report.chunks)} chunks rendered, digests "
              f"{cached_report.digest_seconds:.2f} s, join {cached_report.join_seconds:.2f} s")

        digest_seconds, _ = timed(lambda: make().frame_digests(0, frames))
        first, last = chunks[0], chunks[-1]
        length = min(first.stop - first.start, last.stop - last.start)
        early, _ = timed(lambda: make().render_range(out, 0, length))
        late, _ = timed(lambda: make().render_range(out, frames - length, frames))
        print(f"(d) frame_digests of all frames: {digest_seconds:.2f} s = {100 * digest_seconds / whole:.1f} % of (a); "
              f"replaying callbacks before the last chunk: {late - early:.2f} s = {100 * (late - early) / whole:.1f} % of (a) "
              f"(render_range of {length} frames: first {early:.2f} s, last {late:.2f} s)")

        per_chunk = [c.seconds for c in chunks]
        fixed = build_seconds + cached_report.digest_seconds + cached_report.join_seconds
        for machines in (8, 32):
            span = modelled(per_chunk, machines, fixed)
            print(f"(e) {machines} machines: {span:.1f} s modelled ({whole / span:.1f} x faster than (a)), parallel "
                  f"efficiency {sum(per_chunk) / (machines * (span - fixed)):.0%} on the chunks, "
                  f"{whole / (machines * span):.0%} against (a); fixed part {fixed:.2f} s (build, digests, join)")


if __name__ == "__main__":
    sys.exit(main())
