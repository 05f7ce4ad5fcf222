"""A plotting scene at 1280x720: a NumberPlane with 0.1 steps over the whole frame and a graph of
2,000 samples on the timeline, and a BarChart of 12 bars built anew by an updater every frame.

    python3 bench/plot_chart_bench.py [--frames N]

Prints render frames per second, and splits a frame's time into building the chart's pieces (the
updater alone: a new BarChart and its pieces() as Python objects) and the rest (flattening,
meshes, rasterising, encoding). The plane and the graph are built once, before the render.
"""
import argparse
import math
import statistics
import tempfile
import time

import korvel

W, H, FPS = 1280, 720, 30
HALF_WIDTH = W / H  # the frame spans y from -1 to 1


def chart_at(t):
    values = [1.0 + math.sin(t * 2.0 + i * 0.5) for i in range(12)]
    return korvel.BarChart(values, cx=0.9, cy=-0.45, width=1.2, height=0.8, show_values=True).pieces()


def updater(t, dt):
    return chart_at(t)


def build_scene(frames):
    scene = korvel.Scene(W, H, FPS, korvel.Color.BLACK)
    plane = korvel.NumberPlane(-HALF_WIDTH, HALF_WIDTH, -1.0, 1.0, 0.1, 0.1)
    grid = plane.pieces()
    graph = plane.plot(lambda t: (t, 0.8 * math.sin(3.0 * t)), (-HALF_WIDTH, HALF_WIDTH), samples=2000)
    scene.add_layer(grid)
    scene.add_layer(graph)
    scene.add_updater(updater)
    scene.wait(frames / FPS)
    return scene, len(grid), len(graph)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=60)
    frames = parser.parse_args().frames

    start = time.perf_counter()
    scene, grid_pieces, graph_pieces = build_scene(frames)
    setup = time.perf_counter() - start
    with tempfile.TemporaryDirectory() as tmp:
        start = time.perf_counter()
        scene.render(f"{tmp}/out.mp4")
        per_frame = (time.perf_counter() - start) / frames

    samples = []
    for k in range(frames):
        start = time.perf_counter()
        updater(k / FPS, 1 / FPS)
        samples.append(time.perf_counter() - start)
    building = statistics.median(samples)

    print(f"korvel {korvel.__version__}, {W}x{H}, {frames} frames")
    print(f"plane {grid_pieces} pieces, graph {graph_pieces} pieces, built once in {setup * 1e3:.1f} ms")
    print(f"render                         {1 / per_frame:7.1f} fps  {per_frame * 1e3:7.2f} ms/frame")
    print(f"  building chart pieces        {building * 1e3:7.2f} ms/frame  {building / per_frame:6.1%}")
    print(f"  the rest (draw, encode)      {(per_frame - building) * 1e3:7.2f} ms/frame  "
          f"{1 - building / per_frame:6.1%}")


if __name__ == "__main__":
    main()
