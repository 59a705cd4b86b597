#!/usr/bin/env bash
# Times a click on an answer up to the next screen's captions set, in the real window on the
# offscreen platform, for the sample bank and the hostile banks (written once into
# $TMPDIR/tracnghiem-bench, 2.5 GiB in all), and prints each as a share of one 60 Hz frame.
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build.sh

out=$(mktemp)
trap 'rm -f "$out"' EXIT
build/bench/bench/bench_click --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$out"
# real_time is the 4th CSV column, in nanoseconds.
awk -F, '$1 ~ /_median"$/ {
    name = $1; gsub(/"|_median/, "", name); sub(/^Click\//, "", name)
    printf "%-30s %8.3f ms  %.3f of a 16.7 ms frame\n", name, $4 / 1e6, $4 / 16.7e6
}' "$out"
