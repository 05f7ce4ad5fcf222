"""Micro-benchmarks of the Python surface: per-operation costs, medians of several runs."""
import statistics
import time

from korvel import Circle, Color, Dot, Line, Polygon, Rectangle, Scene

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


if __name__ == "__main__":
    main()
