"""Micro-benchmarks of the Python surface: per-operation costs, medians of several runs."""
import os
import statistics
import tempfile
import time

from korvel import Circle, Color, Dot, Line, Polygon, Rectangle, Scene, Tex

RED = Color.RED
REPEATS = 5


def median_seconds(fn):
    samples = []
    for _ in range(REPEATS):
        start = time.perf_counter()
        fn()
        samples.append(time.perf_counter() - start)
    return statistics.median(samples)


def construct_primitives(n=100_000):
    kinds = [
        lambda i: Circle(i * 1e-5, 0, 0.1, RED),
        lambda i: Rectangle(0, i * 1e-5, 0.2, 0.1, RED),
        lambda i: Line(0, 0, 1, i * 1e-5, 0.01, RED),
        lambda i: Dot(i * 1e-5, 0),
        lambda i: Polygon([(0, 0), (1, 0), (0, 1)], RED),
    ]
    for i in range(n):
        kinds[i % 5](i)


def nested_target(total=8192, fanout=8):
    """A tree of lists 8 wide holding `total` circles."""
    level = [Circle(0, 0, 0.1, RED) for _ in range(total)]
    while len(level) > fanout:
        level = [level[i:i + fanout] for i in range(0, len(level), fanout)]
    return level


def main():
    n = 100_000
    t = median_seconds(lambda: construct_primitives(n))
    print(f"construct primitive          {t / n * 1e9:10.0f} ns/op   ({n} mixed primitives: {t * 1e3:.1f} ms)")

    target = nested_target()
    t = median_seconds(lambda: Scene(64, 48, 30, Color.BLACK).add_layer(target))
    print(f"add_layer nested 8192 shapes {t * 1e3:10.2f} ms       ({t / 8192 * 1e9:.0f} ns/shape)")

    with tempfile.TemporaryDirectory() as cache:
        os.environ["KORVEL_TEX_CACHE_DIR"] = cache
        formula = Tex(0, 0, 0.2, RED, r"\int_0^1 x^2\,dx = \frac{1}{3}")
        start = time.perf_counter()
        Scene(64, 48, 30, Color.BLACK).add_layer(formula)
        cold = time.perf_counter() - start
        warm = median_seconds(lambda: Scene(64, 48, 30, Color.BLACK).add_layer(formula))
        print(f"Tex extraction cold          {cold * 1e3:10.1f} ms       warm (cache hit) {warm * 1e6:.0f} us")


if __name__ == "__main__":
    main()
