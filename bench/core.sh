#!/usr/bin/env bash
# Runs the quiz core benchmarks and prints the loader's speed as a ratio to plain fread of the
# same 64 MiB bank, measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build.sh

out=$(mktemp)
trap 'rm -f "$out"' EXIT
build/bench/bench/bench_core --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | tee "$out" | grep -E '^"?name|_median'
# bytes_per_second is the 6th CSV column.
rate() { awk -F, -v name="\"$1_median\"" '$1 == name { print $6 }' "$out"; }
awk -v loader="$(rate LoadHugeBank)" -v plain="$(rate FreadHugeBank)" \
    -v kept="$(rate FreadHugeBankIntoNewString)" 'BEGIN {
    printf "loader / fread:                   %.4f (%.0f vs %.0f MB/s)\n", loader / plain, loader / 1e6, plain / 1e6
    printf "loader / fread into a new string: %.2f (%.0f vs %.0f MB/s)\n", loader / kept, loader / 1e6, kept / 1e6
}'
