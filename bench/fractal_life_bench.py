"""Where the time of the fractal and cellular-automaton scenes goes, at 1280x720:

    python3 bench/fractal_life_bench.py [--frames N]

- Mandelbrot zoom (max_iter 256, a Transform of its zoom): seconds per frame of the whole render,
  against the same render with max_iter 1 (the iterations' share is the difference) and an empty
  scene (the fixed cost of a frame: clear, resolve, downsample, readback, encoding).
- Conway 256 x 256 stepped and drawn by updaters every frame: the Python-side costs per frame
  (step, to_image_layer building the rectangles, flattening them into records) measured alone,
  against the whole render (the rest is the draw list, the GPU and the encoder).
"""
import argparse
import statistics
import tempfile
import time

import korvel
from render_bench import CONWAY_CHUNK, SCENES, mandelbrot_zoom

W, H = 1280, 720
GREEN = korvel.Color(0.2, 1.0, 0.4, 1)


def render_seconds_per_frame(build, frames):
    s = korvel.Scene(W, H, 30, korvel.Color.BLACK)
    build(korvel, s, frames)
    with tempfile.TemporaryDirectory() as tmp:
        start = time.perf_counter()
        s.render(f"{tmp}/out.mp4")
        return (time.perf_counter() - start) / frames


def median_seconds(fn, repeats=9):
    samples = []
    for _ in range(repeats):
        start = time.perf_counter()
        fn()
        samples.append(time.perf_counter() - start)
    return statistics.median(samples)


def flatten_into_a_scene(cells):
    s = korvel.Scene(W, H, 30, korvel.Color.BLACK)
    for k in range(0, len(cells), CONWAY_CHUNK):
        s.add_layer(cells[k:k + CONWAY_CHUNK])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=30)
    n = parser.parse_args().frames

    print(f"korvel {korvel.__version__}, {W}x{H}, {n} frames per render")
    fixed = render_seconds_per_frame(SCENES["empty"], n)
    full = render_seconds_per_frame(mandelbrot_zoom, n)
    one = render_seconds_per_frame(lambda k, s, f: mandelbrot_zoom(k, s, f, max_iter=1), n)
    print(f"mandelbrot max_iter 256  {1 / full:6.2f} fps  {full * 1e3:7.1f} ms/frame")
    print(f"  empty frame (fixed)            {fixed * 1e3:7.1f} ms/frame")
    print(f"  fractal pass, max_iter 1       {(one - fixed) * 1e3:7.1f} ms/frame")
    print(f"  iterations (256 vs 1)          {(full - one) * 1e3:7.1f} ms/frame")

    board = korvel.Conway(256, 256, "random", 1)
    board.step(5)
    step = median_seconds(lambda: board.step(1))
    cells = board.to_image_layer(0.007, GREEN)
    build = median_seconds(lambda: board.to_image_layer(0.007, GREEN))
    flatten = median_seconds(lambda: flatten_into_a_scene(cells))
    total = render_seconds_per_frame(SCENES["conway256"], n)
    python_side = step + build + flatten
    print(f"conway 256x256 updaters  {1 / total:6.2f} fps  {total * 1e3:7.1f} ms/frame  "
          f"(about {len(cells)} alive cells)")
    print(f"  step                           {step * 1e3:7.2f} ms")
    print(f"  to_image_layer (rectangles)    {build * 1e3:7.2f} ms")
    print(f"  flattening into records        {flatten * 1e3:7.2f} ms")
    print(f"  rest: meshes, GPU, encoder     {(total - python_side) * 1e3:7.1f} ms (empty frame {fixed * 1e3:.1f})")


if __name__ == "__main__":
    main()
