"""Long scenes: 30 formula-sized outlines stay on screen while thousands of short animations play.

    python3 bench/long_scene_bench.py [--plays 1500,3000] [--formulas 30] [--render-plays 300] [--size 320x180]
                                      [--crowd 8192] [--waits 2500] [--tex]

For each play count, a child process builds the scene and reports its peak memory (ru_maxrss, the
whole process) and the time of all play/wait calls. Another child builds the scene with
--render-plays plays (one frame each) and renders it, reporting frames per second end to end.
The outlines are Svg stand-ins of about 600 path commands each, so no TeX is needed; --formulas
changes how many stay on screen (play cost should not depend on it); --tex uses real TeX
formulas instead (typeset once into the cache before the timed part).
A third child puts --crowd shapes on screen and pauses --waits times (one frame each), reporting
peak memory and the time per pause: a pause should cost what it changes, not what is on screen.
A fourth plays --crowd-plays of the lecture's plays beside the --crowd shapes: peak memory and time
per play, which should not grow with the shapes on screen either.
"""
import argparse
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

FPS = 30


def stand_in_svg(seed, glyphs=55):
    """An SVG of `glyphs` closed glyph-like contours of 11 path commands each."""
    parts = []
    for g in range(glyphs):
        x = g * 10 + seed % 7
        parts.append(f"M{x} 0 C{x + 2} 3 {x + 5} 3 {x + 7} 0 L{x + 8} 12 Q{x + 4} 16 {x} 12 "
                     f"L{x + 1} 6 C{x + 2} 8 {x + 5} 8 {x + 6} 6 L{x + 6} 4 Q{x + 4} 2 {x + 2} 4 "
                     f"L{x + 2} 2 L{x + 1} 1 Z")
    return f"<svg viewBox='0 -2 {glyphs * 10 + 8} 20'><path d='{' '.join(parts)}'/></svg>"


def formula(korvel, i, tex):
    x, y = -1.4 + (i % 5) * 0.7, 0.8 - (i // 5) * 0.3
    if tex:
        content = rf"\int_0^{{{i + 1}}} x^{{{i % 7 + 2}}}\,dx = \frac{{{i + 1}}}{{{i % 7 + 3}}}"
        return korvel.Tex(x, y, 0.1, korvel.Color.WHITE, content)
    return korvel.Svg(x, y, 0.1, korvel.Color.WHITE, stand_in_svg(i))


def circles(korvel, count):
    return [korvel.Circle(-1.5 + (i % 128) * 0.024, -0.9 + (i // 128) * 0.028, 0.01, korvel.Color.WHITE)
            for i in range(count)]


def build(korvel, plays, formulas, tex=False, on_screen=None):
    """The lecture-like scene (`on_screen` shapes instead of the formulas when given); returns it
    with the seconds spent in play and wait."""
    C = korvel.Color
    s = korvel.Scene(320, 180, FPS, C.BLACK)
    shown = on_screen if on_screen is not None else [formula(korvel, i, tex) for i in range(formulas)]
    dot = korvel.Dot(0, -0.9)
    s.add_layer(shown + [dot])
    frame = 1 / FPS
    start = time.perf_counter()
    for i in range(plays):
        x = -1.5 + (i % 31) * 0.1
        kind = i % 4
        if kind == 0:
            s.play(korvel.Transform(dot, korvel.Dot(x, -0.9)), run_time=frame)
        elif kind == 1:
            marker = korvel.Square(x, -0.7, 0.05, C.RED)
            s.play(korvel.FadeIn(marker), run_time=frame)
        elif kind == 2:
            s.play(korvel.FadeOut(marker), run_time=frame)
        else:
            s.wait(frame)
    return s, time.perf_counter() - start


def crowd(korvel, shapes, waits):
    """`shapes` circles on screen through `waits` one-frame pauses; returns the pause seconds."""
    s = korvel.Scene(320, 180, FPS, korvel.Color.BLACK)
    s.add_layer(circles(korvel, shapes))
    start = time.perf_counter()
    for _ in range(waits):
        s.wait(1 / FPS)
    return time.perf_counter() - start


def child(mode, plays, formulas, size, tex=False):
    import korvel
    if mode == "crowd":
        seconds = crowd(korvel, formulas, plays)
        print(json.dumps({"waits": plays, "wait_s": seconds,
                          "peak_mib": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024}))
        return
    if mode == "crowd-plays":
        _, seconds = build(korvel, plays, formulas, on_screen=circles(korvel, formulas - 1))  # and the dot
        print(json.dumps({"plays": plays, "play_s": seconds,
                          "peak_mib": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024}))
        return
    s, play_seconds = build(korvel, plays, formulas, tex)
    result = {"plays": plays, "play_s": play_seconds, "peak_mib": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024}
    if mode == "render":
        s.width, s.height = size
        with tempfile.TemporaryDirectory() as tmp:
            start = time.perf_counter()
            s.render(os.path.join(tmp, "out.mp4"))
            result["fps"] = plays / (time.perf_counter() - start)
        result["render_peak_mib"] = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
    print(json.dumps(result))


def run_child(mode, plays, formulas, size, tex=False):
    out = subprocess.run([sys.executable, __file__, "--child", mode, str(plays), str(formulas), f"{size[0]}x{size[1]}"]
                         + (["--tex"] if tex else []), check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plays", default="300,1500,3000")
    parser.add_argument("--formulas", type=int, default=30)
    parser.add_argument("--render-plays", type=int, default=300)
    parser.add_argument("--size", default="320x180")
    parser.add_argument("--crowd", type=int, default=8192)
    parser.add_argument("--waits", type=int, default=2500)
    parser.add_argument("--crowd-plays", type=int, default=1000)
    parser.add_argument("--tex", action="store_true", help="real TeX formulas instead of Svg stand-ins")
    parser.add_argument("--child", nargs=4)
    args = parser.parse_args()
    if args.child:
        mode, plays, formulas, size = args.child
        child(mode, int(plays), int(formulas), tuple(int(v) for v in size.split("x")), args.tex)
        return
    size = tuple(int(v) for v in args.size.split("x"))
    kind = "formulas" if args.tex else "outlines"
    if args.tex:
        run_child("build", 1, args.formulas, size, True)  # fills the TeX cache: typesetting is not timed
    for plays in (int(p) for p in args.plays.split(",")):
        r = run_child("build", plays, args.formulas, size, args.tex)
        print(f"{args.formulas} {kind} + {plays:5d} plays   peak {r['peak_mib']:7.1f} MiB   "
              f"all plays {r['play_s'] * 1e3:8.1f} ms ({r['play_s'] / plays * 1e6:.0f} us/play)")
    r = run_child("crowd", args.waits, args.crowd, size)
    print(f"{args.crowd} shapes + {args.waits} waits   peak {r['peak_mib']:7.1f} MiB   "
          f"all waits {r['wait_s'] * 1e3:8.1f} ms ({r['wait_s'] / args.waits * 1e6:.0f} us/wait)")
    r = run_child("crowd-plays", args.crowd_plays, args.crowd, size)
    print(f"{args.crowd} shapes + {args.crowd_plays} plays   peak {r['peak_mib']:7.1f} MiB   "
          f"all plays {r['play_s'] * 1e3:8.1f} ms ({r['play_s'] / args.crowd_plays * 1e6:.0f} us/play)")
    r = run_child("render", args.render_plays, args.formulas, size, args.tex)
    print(f"render {args.render_plays} frames at {args.size}   {r['fps']:6.1f} fps   "
          f"peak {r['render_peak_mib']:.1f} MiB")


if __name__ == "__main__":
    main()
