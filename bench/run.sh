#!/usr/bin/env bash
# Builds korvel and the C++ benchmarks, then runs them. Figures go to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
python3 -m pip install -q --disable-pip-version-check --no-build-isolation .
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BUILD_MODULE=OFF -DKORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null
echo "== Python surface"
python3 bench/micro.py
echo "== layout"
python3 bench/layout.py
if command -v latex >/dev/null && command -v dvisvgm >/dev/null; then
  echo "== TeX extraction"
  python3 bench/tex_bench.py
fi
echo "== engine"
build/bench/bench/korvel_engine_bench
echo "== finishing a video"
build/bench/bench/korvel_output_bench
echo "== plot and chart"
python3 bench/plot_chart_bench.py
echo "== long scene"
python3 bench/long_scene_bench.py
echo "== chunked and cached rendering"
python3 bench/chunked_bench.py
if command -v chromium >/dev/null && command -v chromedriver >/dev/null; then
  echo "== preview"
  python3 bench/preview_bench.py
fi
echo "== import"
python3 -X importtime -c "import korvel" 2>&1 | tail -n 1
