#!/usr/bin/env bash
# Builds the desktop program and the command line, and starts the program on the bundled sample
# data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOBSTAT_TESTS=OFF -DMOBSTAT_BENCH=OFF
cmake --build build --target quarn-mobstat quarn-mobstat-cli
exec ./build/bin/quarn-mobstat
