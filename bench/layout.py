"""Costs of group layout and composite pieces: medians of several runs, per shape and per arrow."""
from micro import median_seconds

from korvel import Arrow, Circle, Color, CurvedArrow, Line, Rectangle, Scene, VGroup

RED = Color.RED


def mixed_group(n=2000):
    kinds = [
        lambda i: Circle(i * 1e-3, 0, 0.01, RED),
        lambda i: Rectangle(0, i * 1e-3, 0.02, 0.01, RED),
        lambda i: Line(0, 0, 0.1, i * 1e-3 + 0.01, 0.002, RED),
    ]
    return VGroup(*(kinds[i % 3](i) for i in range(n)))


def report(name, seconds, count, unit):
    print(f"{name:34s} {seconds * 1e3:8.2f} ms   {seconds / count * 1e6:7.2f} us/{unit}")


def main():
    n = 2000
    group = mixed_group(n)
    report(f"VGroup.arrange ({n} shapes)", median_seconds(group.arrange), n, "shape")
    report(f"VGroup.scale ({n} shapes)", median_seconds(lambda: group.scale(1.5, about=(0.1, 0.2))), n, "shape")
    report(f"VGroup.get_width ({n} shapes)", median_seconds(group.get_width), n, "shape")

    arrows = [Arrow((0, i * 1e-3), (1, i * 1e-3 + 0.5), RED) for i in range(1000)]
    report("Arrow.pieces (1000 arrows)", median_seconds(lambda: [a.pieces() for a in arrows]), 1000, "arrow")
    curved = [CurvedArrow((0, i * 1e-3), (1, 0), RED) for i in range(1000)]
    report("CurvedArrow.pieces (1000 arrows)", median_seconds(lambda: [a.pieces() for a in curved]), 1000, "arrow")
    report("add_layer of 1000 arrows", median_seconds(lambda: Scene(64, 48, 30, RED).add_layer(arrows)), 1000, "arrow")


if __name__ == "__main__":
    main()
