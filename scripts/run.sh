#!/usr/bin/env bash
# Builds the desktop program and starts it on the bundled sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOBSTAT_TESTS=OFF -DMOBSTAT_BENCH=OFF
cmake --build build --target quarn-mobstat
exec ./build/bin/quarn-mobstat
