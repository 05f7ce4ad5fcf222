#!/usr/bin/env bash
# Builds the SVG reader's fuzzer with AddressSanitizer and UndefinedBehaviorSanitizer and runs it,
# seeded with the dvisvgm output kept as test data.
#   tests/fuzz/run_svg_fuzz.sh [iterations] [seed]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-fuzz"
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j 2
cd "$build"
./svg_fuzz --iterations "${1:-3000000}" --seed "${2:-1}" "$root/tests/cpp/data/typeset"
