#!/usr/bin/env bash
# Builds and installs korvel, then renders the example video to example.mp4.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
python3 -m pip install -q --disable-pip-version-check --no-build-isolation .
python3 examples/shapes.py "${1:-example.mp4}"
