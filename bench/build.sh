#!/usr/bin/env bash
# Builds the benchmarks (Release, Google Benchmark) into build/bench. Sourced by the scripts.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh bench
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRACNGHIEM_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench >/dev/null
