"""End-to-end render benchmark: frames per second of Scene.render for fixed scenes, peak memory,
and the ratio to ffmpeg's own encode-only throughput on the same frames.

    python3 bench/render_bench.py [--frames N] [--sizes 1280x720,1920x1080] [--scenes a,b,c]
                                  [--renderers vulkan,cpu] [--repeat N]

Each scene renders in a child process (with KORVEL_RENDERER set to each backend in turn) so that
its peak memory is its own. Then: the time from render() to a finished one-frame 1280x720 video,
and the peak memory of a 3840x2160 render, per backend.
"""
import argparse
import json
import math
import os
import resource
import subprocess
import sys
import tempfile
import time

SCENES = {}


def scene(name):
    def register(fn):
        SCENES[name] = fn
        return fn
    return register


@scene("mixed60")
def mixed_shapes(korvel, s, frames):
    """60 static mixed shapes: circles, squares, lines, polygons and strokes."""
    C = korvel.Color
    shapes = []
    for i in range(60):
        x, y = -1.5 + (i % 10) * 0.33, -0.8 + (i // 10) * 0.3
        kind = i % 5
        col = C((i * 37 % 100) / 100, (i * 61 % 100) / 100, (i * 13 % 100) / 100, 0.9)
        if kind == 0:
            shapes.append(korvel.Circle(x, y, 0.12, col))
        elif kind == 1:
            shapes.append(korvel.Square(x, y, 0.2, col))
        elif kind == 2:
            shapes.append(korvel.Line(x - 0.12, y - 0.1, x + 0.12, y + 0.1, 0.02, col))
        elif kind == 3:
            shapes.append(korvel.Polygon([(x - 0.1, y - 0.1), (x + 0.1, y - 0.1), (x, y + 0.12)], col))
        else:
            shapes.append(korvel.StrokedPath([(x - 0.12, y), (x, y + 0.1), (x + 0.12, y)], col, 0.015))
    s.add_layer(shapes)
    s.wait(frames / 30)


@scene("grid500")
def dense_grid(korvel, s, frames):
    """500 lines: a dense grid of 250 vertical and 250 horizontal lines."""
    col = korvel.Color(0.3, 0.6, 1.0, 0.8)
    lines = []
    for i in range(250):
        x = -1.75 + 3.5 * i / 249
        lines.append(korvel.Line(x, -1, x, 1, 0.003, col))
        y = -1 + 2 * i / 249
        lines.append(korvel.Line(-1.77, y, 1.77, y, 0.003, col))
    s.add_layer(lines)
    s.wait(frames / 30)


@scene("empty")
def empty_frame(korvel, s, frames):
    """Nothing but the background."""
    s.wait(frames / 30)


@scene("text50")
def text_and_formulas(korvel, s, frames):
    """40 Text items and 10 Tex formulas (the TeX cache is warmed before timing)."""
    col = korvel.Color(0.9, 0.9, 0.9, 1)
    items = [korvel.Text(-1.4 + (i % 8) * 0.4, 0.9 - (i // 8) * 0.2, 0.08, col, f"label {i}") for i in range(40)]
    items += [korvel.Tex(-1.2 + (i % 5) * 0.6, -0.4 - (i // 5) * 0.4, 0.15, col, f"x^{{{i}}} + \\frac{{1}}{{{i + 2}}}")
              for i in range(10)]
    s.add_layer(items)
    s.wait(frames / 30)


@scene("anim200")
def animated(korvel, s, frames):
    """Grouped ShowCreation of 200 lines, polygons and strokes, then a grouped Transform of them."""
    C = korvel.Color
    col = C(0.9, 0.5, 0.1, 1)
    sources, targets = [], []
    for i in range(200):
        x, y = -1.6 + (i % 20) * 0.17, -0.9 + (i // 20) * 0.19
        kind = i % 3
        if kind == 0:
            sources.append(korvel.Line(x, y, x + 0.12, y + 0.1, 0.01, col))
            targets.append(korvel.Line(x, y + 0.1, x + 0.12, y, 0.02, col))
        elif kind == 1:
            sources.append(korvel.Polygon([(x, y), (x + 0.12, y), (x + 0.06, y + 0.1)], col))
            targets.append(korvel.Polygon([(x, y), (x + 0.12, y), (x + 0.12, y + 0.1), (x, y + 0.1)], col))
        else:
            sources.append(korvel.StrokedPath([(x, y), (x + 0.06, y + 0.1), (x + 0.12, y)], col, 0.01))
            targets.append(korvel.StrokedPath([(x, y + 0.1), (x + 0.06, y), (x + 0.12, y + 0.1)], col, 0.01))
    half = frames / 2 / 30
    s.play([korvel.ShowCreation(shape) for shape in sources], run_time=half, lag_ratio=0.02)
    s.play([korvel.Transform(a, b) for a, b in zip(sources, targets)], run_time=half, rate_func="smooth")


@scene("updater100")
def updater(korvel, s, frames):
    """An updater returning 100 fresh circles per frame."""
    col = korvel.Color(0.2, 0.7, 1.0, 0.8)

    def circles(t, dt):
        return [korvel.Circle(-1.5 + (i % 20) * 0.15, -0.8 + (i // 20) * 0.35 + 0.1 * t, 0.06, col) for i in range(100)]

    s.add_updater(circles)
    s.wait(frames / 30)


@scene("discs60")
def moving_discs(korvel, s, frames):
    """60 translucent discs, moved every frame by an updater."""
    C = korvel.Color
    discs = [korvel.Circle(-1.5 + (i % 10) * 0.33, -0.8 + (i // 10) * 0.3, 0.12,
                           C((i * 37 % 100) / 100, (i * 61 % 100) / 100, (i * 13 % 100) / 100, 0.6))
             for i in range(60)]

    def move(t, dt):
        for i, disc in enumerate(discs):
            disc.x += 0.3 * dt * (1 if i % 2 else -1)
            disc.y += 0.2 * dt * (1 if i % 3 else -1)
        return discs

    s.add_updater(move)
    s.wait(frames / 30)


@scene("mandel256")
def mandelbrot_zoom(korvel, s, frames, max_iter=256):
    """A Mandelbrot with max_iter 256, its zoom animated by a Transform."""
    C = korvel.Color
    deep, ember = C(0.0, 0.0, 0.05, 1), C(1, 0.5, 0.1, 1)
    start = korvel.Mandelbrot(-0.7435, 0.1314, 1.0, max_iter, deep, ember, 1.0)
    end = korvel.Mandelbrot(-0.7435, 0.1314, 50.0, max_iter, deep, ember, 1.0)
    s.add_layer(start)
    s.play(korvel.Transform(start, end), run_time=frames / 30)


# One updater result holds at most 8192 records, and a random 256 x 256 board has far more alive
# cells: the first updater steps the board and builds its rectangles, the others hand out the rest.
CONWAY_CHUNK = 8192


@scene("conway256")
def conway_board(korvel, s, frames):
    """A random 256 x 256 Conway board stepped and drawn every frame through updaters."""
    board = korvel.Conway(256, 256, "random", 1)
    green = korvel.Color(0.2, 1.0, 0.4, 1)
    cells = []

    def step(t, dt):
        board.step(1)
        cells[:] = board.to_image_layer(0.007, green)
        return cells[:CONWAY_CHUNK]

    s.add_updater(step)
    for k in range(1, 256 * 256 // CONWAY_CHUNK):
        s.add_updater(lambda t, dt, k=k: cells[k * CONWAY_CHUNK:(k + 1) * CONWAY_CHUNK])
    s.wait(frames / 30)


@scene("surfaces")
def surfaces(korvel, s, frames):
    """A default torus and sphere (672 wire segments) under a camera animation."""
    s.add_layer([korvel.TorusSurface(1.0, 0.3, korvel.Color(0.1, 0.7, 0.6, 1)),
                 korvel.SphereSurface(0.5, korvel.Color(0.9, 0.6, 0.1, 1))])
    s.play(korvel.AnimateCamera(korvel.ThreeDCamera(yaw=3.8, pitch=0.2)), run_time=frames / 30, rate_func="smooth")


def moving_circle_grid(n=500):
    """Centres of n small circles on a 25-wide grid; they all move right by 0.5 as the tracker goes 0 -> 1."""
    return [(-1.6 + (i % 25) * 0.11, -0.9 + (i // 25) * 0.09) for i in range(n)]


@scene("exprs500")
def dynamic_exprs(korvel, s, frames):
    """500 DynamicCircles whose x follows an animated tracker, evaluated by the engine."""
    col = korvel.Color(0.2, 0.7, 1.0, 0.8)
    t = korvel.ValueTracker(0)
    s.bind_state_value("t", t)
    shift = 0.5 * korvel.StateExpr.var("t")
    for x, y in moving_circle_grid():
        s.add_dynamic_expr(korvel.DynamicCircle(shift + x, y, 0.02, col))
    s.play(korvel.AnimateValue(t, 1), run_time=frames / 30)


@scene("updater500")
def python_updater(korvel, s, frames):
    """The same 500 moving circles, built by a Python updater from the tracker every frame."""
    col = korvel.Color(0.2, 0.7, 1.0, 0.8)
    t = korvel.ValueTracker(0)
    grid = moving_circle_grid()

    def circles(time, dt):
        shift = 0.5 * t.get_value()
        return [korvel.Circle(shift + x, y, 0.02, col) for x, y in grid]

    s.add_updater(circles)
    s.play(korvel.AnimateValue(t, 1), run_time=frames / 30)


def full_width_lines(korvel, s, frames, rise):
    """300 lines across the frame moved up every frame by an updater; each climbs `rise` over its width."""
    lines = [(-1.8, -1.0 + 2.0 * i / 299, 1.8, -1.0 + 2.0 * i / 299 + rise,
              korvel.Color((i * 37 % 100) / 100, (i * 61 % 100) / 100, (i * 13 % 100) / 100, 0.8)) for i in range(300)]

    def move(t, dt):
        up = 0.2 * t
        return [korvel.Line(x1, y1 + up, x2, y2 + up, 0.004, col) for x1, y1, x2, y2, col in lines]

    s.add_updater(move)
    s.wait(frames / 30)


@scene("diag300")
def diagonal_lines(korvel, s, frames):
    """300 full-width lines at about 30 degrees, moving every frame."""
    full_width_lines(korvel, s, frames, rise=2.0)


@scene("horiz300")
def horizontal_lines(korvel, s, frames):
    """The same 300 lines horizontal, for the ratio to diag300."""
    full_width_lines(korvel, s, frames, rise=0.0)


@scene("plane_rot")
def rotated_plane(korvel, s, frames):
    """A NumberPlane with 0.1 steps over the frame, turned a little further every frame."""
    grid = korvel.VGroup(*korvel.NumberPlane(-1.8, 1.8, -1.0, 1.0, 0.1, 0.1).pieces())
    s.add_updater(lambda t, dt: grid.rotate(0.3 * t, (0.0, 0.0)))
    s.wait(frames / 30)


@scene("axes_tangent")
def axes_with_tangent(korvel, s, frames):
    """Axes with a 2,000-sample graph on the timeline and a tangent line moved along it every frame."""
    axes = korvel.Axes((-4, 4, 1), (-1.5, 1.5, 0.5), width=3.2, height=1.8)
    f = lambda x: math.sin(x) + 0.3 * math.sin(3 * x)
    s.add_layer(axes.pieces())
    s.add_layer(axes.get_graph(f, samples=2000))
    s.add_updater(lambda t, dt: axes.get_tangent_line(f, -3.5 + 7 * (t % 1), length=0.8))
    s.wait(frames / 30)


@scene("text_still")
def still_text_moving_shapes(korvel, s, frames):
    """60 labels and 10 formulas standing still while 20 shapes move (the TeX cache is warmed before timing)."""
    col = korvel.Color(0.9, 0.9, 0.9, 1)
    labels = [korvel.Text(-1.5 + (i % 6) * 0.6, 0.9 - (i // 6) * 0.12, 0.07, col, f"label {i}") for i in range(60)]
    formulas = [korvel.Tex(-1.2 + (i % 5) * 0.6, -0.45 - (i // 5) * 0.35, 0.15, col, f"x^{{{i}}} + \\frac{{1}}{{{i + 2}}}")
                for i in range(10)]
    s.add_layer(labels)
    s.add_layer(formulas)
    red = korvel.Color(1, 0.3, 0.2, 0.9)
    s.add_updater(lambda t, dt: [korvel.Circle(-1.6 + 0.16 * i + 0.3 * t, 0.1 * math.sin(t + i), 0.05, red)
                                 for i in range(20)])
    s.wait(frames / 30)


def triangles_svg(count, overlapping):
    """An SVG document of one path of `count` small triangles: side by side on a grid, or piled up."""
    parts = []
    columns = max(1, int((count * 16 / 9) ** 0.5 + 0.999))
    for i in range(count):
        if overlapping:
            x, y, size = 300 + 500 * (i % 97) / 97, 100 + 300 * (i % 89) / 89, 100
        else:
            cell = 1600 / columns
            x, y, size = (i % columns) * cell, (i // columns) * cell, 0.8 * cell
        parts.append(f"M{x:.2f} {y:.2f}L{x + size:.2f} {y:.2f}L{x + size / 2:.2f} {y + size:.2f}Z")
    return f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1600 900'><path d='{''.join(parts)}'/></svg>"


def svg_fill(korvel, s, frames, count, overlapping):
    """Moved through a Transform, so its outline changes every frame."""
    col = korvel.Color(0.9, 0.8, 0.3, 0.9)
    start = korvel.Svg(0.0, 0.0, 1.8, col, triangles_svg(count, overlapping))
    s.add_layer(start)
    s.play(korvel.Transform(start, start.shift(0.2, 0.1)), run_time=frames / 30)


@scene("svg64k_still")
def svg_fill_still(korvel, s, frames):
    """The 64k disjoint triangles standing still while a disc moves: the fill's mesh is built once."""
    s.add_layer(korvel.Svg(0.0, 0.0, 1.8, korvel.Color(0.9, 0.8, 0.3, 0.9), triangles_svg(64000, False)))
    s.add_updater(lambda t, dt: korvel.Circle(-1.5 + t, 0.0, 0.05, korvel.Color(1, 0.3, 0.2, 1)))
    s.wait(frames / 30)


for _count in (1000, 4000, 16000, 64000):
    scene(f"svg{_count // 1000}k")(lambda korvel, s, frames, n=_count: svg_fill(korvel, s, frames, n, False))
for _count in (1000, 4000):
    scene(f"svg{_count // 1000}k_piled")(lambda korvel, s, frames, n=_count: svg_fill(korvel, s, frames, n, True))


def run_one(name, width, height, frames, out):
    import korvel

    s = korvel.Scene(width, height, 30, korvel.Color(0.02, 0.02, 0.03, 1))
    SCENES[name](korvel, s, frames)
    cpu = lambda: sum(resource.getrusage(resource.RUSAGE_SELF)[:2]) + sum(resource.getrusage(resource.RUSAGE_CHILDREN)[:2])
    start, cpu_start = time.perf_counter(), cpu()
    s.render(out)
    elapsed, cpu_seconds = time.perf_counter() - start, cpu() - cpu_start
    peak_kib = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(json.dumps({"seconds": elapsed, "cpu_seconds": cpu_seconds, "peak_mib": peak_kib / 1024}))


def ffmpeg_encode_fps(video, width, height, frames, workdir):
    raw = os.path.join(workdir, "frames.rgba")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", video, "-f", "rawvideo", "-pix_fmt", "rgba", raw], check=True)
    args = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
            "-s", f"{width}x{height}", "-r", "30", "-i", raw, "-c:v", "libx264", "-pix_fmt", "yuv420p",
            "-preset", "ultrafast", os.path.join(workdir, "reencode.mp4")]
    start = time.perf_counter()
    subprocess.run(args, check=True)
    return frames / (time.perf_counter() - start)


def render_in_child(name, width, height, frames, out, renderer):
    env = dict(os.environ, KORVEL_RENDERER=renderer)
    child = subprocess.run([sys.executable, __file__, "--child", name, str(width), str(height), str(frames), out],
                           check=True, capture_output=True, text=True, env=env)
    return json.loads(child.stdout.strip().splitlines()[-1])


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=60)
    parser.add_argument("--sizes", default="1280x720,1920x1080")
    parser.add_argument("--scenes", default=",".join(SCENES))
    parser.add_argument("--renderers", default="vulkan,cpu")
    parser.add_argument("--repeat", type=int, default=1, help="runs per figure; medians are shown")
    parser.add_argument("--child", nargs=5, help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.child:
        name, w, h, frames, out = args.child
        run_one(name, int(w), int(h), int(frames), out)
        return

    renderers = args.renderers.split(",")
    print(f"{'scene':14} {'size':>10} {'backend':>7} {'fps':>7} {'ms/frame':>9} {'cpu ms':>8} {'peak MiB':>9} "
          f"{'ffmpeg fps':>11} {'ratio':>6}")
    for size in args.sizes.split(","):
        w, h = map(int, size.split("x"))
        for name in args.scenes.split(","):
            for renderer in renderers:
                fps_runs, ratio_runs, peaks, encode_runs, cpu_runs = [], [], [], [], []
                for _ in range(args.repeat):
                    with tempfile.TemporaryDirectory() as workdir:
                        out = os.path.join(workdir, "out.mp4")
                        result = render_in_child(name, w, h, args.frames, out, renderer)
                        fps = args.frames / result["seconds"]
                        encode_fps = ffmpeg_encode_fps(out, w, h, args.frames, workdir)
                    fps_runs.append(fps)
                    encode_runs.append(encode_fps)
                    ratio_runs.append(fps / encode_fps)
                    peaks.append(result["peak_mib"])
                    cpu_runs.append(1000 * result["cpu_seconds"] / args.frames)
                fps = median(fps_runs)
                print(f"{name:14} {size:>10} {renderer:>7} {fps:7.2f} {1000 / fps:9.1f} {median(cpu_runs):8.1f} "
                      f"{median(peaks):9.1f} "
                      f"{median(encode_runs):11.1f} {median(ratio_runs):6.3f}", flush=True)

    for renderer in renderers:
        with tempfile.TemporaryDirectory() as workdir:
            out = os.path.join(workdir, "out.mp4")
            one_frame = median([render_in_child("empty", 1280, 720, 1, out, renderer)["seconds"]
                                for _ in range(max(args.repeat, 3))])
            large = render_in_child("mixed60", 3840, 2160, 10, out, renderer)
        print(f"{renderer}: one-frame 1280x720 video in {one_frame * 1000:.0f} ms; "
              f"3840x2160 mixed60 peak {large['peak_mib']:.0f} MiB", flush=True)
    with tempfile.TemporaryDirectory() as workdir:
        raw = os.path.join(workdir, "one.rgba")
        with open(raw, "wb") as f:
            f.write(bytes(1280 * 720 * 4))
        start = time.perf_counter()
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
                        "-s", "1280x720", "-r", "30", "-i", raw, "-c:v", "libx264", "-pix_fmt", "yuv420p",
                        "-preset", "ultrafast", os.path.join(workdir, "one.mp4")], check=True)
        print(f"ffmpeg alone: one-frame 1280x720 video in {(time.perf_counter() - start) * 1000:.0f} ms")


if __name__ == "__main__":
    main()
