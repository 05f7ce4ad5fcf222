"""TeX extraction of many formulas: one add_layer of 40 distinct formulas on a cold cache (every
formula through latex and dvisvgm), then the same again warm (every formula a cache hit).
Needs latex and dvisvgm. Seconds per add_layer, medians of several rounds, each round with a
fresh cache directory; with the processor time the tools took, which bounds what running them
at once can gain on a busy machine."""
import os
import resource
import statistics
import tempfile
import time

from korvel import Color, Scene, Tex

FORMULAS = 40
ROUNDS = 3


def formulas(round_number):
    # Distinct per round as well, so that no round finds another's files anywhere.
    return [
        Tex(0, 0, 0.1, Color.WHITE, rf"\sum_{{k=1}}^{{{i + 2}}} \frac{{k^{{{round_number + 2}}}}}{{\sqrt{{{i + 3}}}}}")
        for i in range(FORMULAS)
    ]


def tools_cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def add_all(items):
    start = time.perf_counter()
    Scene(64, 48, 30, Color.BLACK).add_layer(items)
    return time.perf_counter() - start


def main():
    cold, warm, cpu = [], [], []
    for round_number in range(ROUNDS):
        with tempfile.TemporaryDirectory() as cache:
            os.environ["KORVEL_TEX_CACHE_DIR"] = cache
            items = formulas(round_number)
            before = tools_cpu_seconds()
            cold.append(add_all(items))
            cpu.append(tools_cpu_seconds() - before)
            warm.append(add_all(items))
    print(f"{FORMULAS} distinct formulas, one add_layer, cores available: {len(os.sched_getaffinity(0))}")
    print(f"cold cache  {statistics.median(cold):7.2f} s   (rounds: {', '.join(f'{t:.2f}' for t in cold)}); "
          f"processor time of the tools {statistics.median(cpu):.2f} s")
    print(f"warm cache  {statistics.median(warm):7.3f} s   (rounds: {', '.join(f'{t:.3f}' for t in warm)})")


if __name__ == "__main__":
    main()
