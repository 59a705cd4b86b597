#!/usr/bin/env bash
# Compares the game's start-up, up to its first painted frame, with a bare Qt window showing
# the same 1004 x 608 bitmap. Both run on a private Xvfb display, timed by hyperfine in
# alternating rounds so that drift on the machine hits both alike; prints the ratio of the
# medians and each one's peak memory (median of /usr/bin/time's maximum resident set size).
# Times move from run to run on a shared machine, so it also counts the instructions each one
# runs under valgrind's callgrind, which stay the same within a few thousand.
# Needs xvfb, hyperfine, time and valgrind (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build.sh
rounds=${1:-6}
runs=${2:-10}

source tests/x11/x11lib.sh
WORK_DIR=$(mktemp -d)   # removed on exit, with the display
work=$WORK_DIR
start_xvfb

game=build/bench/bench/bench_startup_game   # run from the repository root: it loads DATA/
bare=build/bench/bench/bench_startup_bare
for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then order=("$game" "$bare"); else order=("$bare" "$game"); fi
    hyperfine -N --style none --warmup 2 --runs "$runs" --export-csv "$work/$round.csv" \
        "${order[@]}" >/dev/null
done

# The median of each round's medians (CSV: command,mean,stddev,median,...).
median_of() {
    awk -F, -v cmd="$1" 'FNR > 1 && $1 == cmd { print $4 }' "$work"/*.csv | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
peak_kib() {
    for _ in 1 2 3 4 5; do /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1; done | sort -n |
        sed -n 3p
}
# Instructions of the whole run (start-up, first frame, exit), median of three callgrind runs,
# and the part of them before the quit that follows the first frame. Only the program's own
# process counts: Qt's D-Bus thread may fork to look for dbus-launch, and such a child, which
# starts with a copy of the parent's counts, writes its own report, left aside here.
instructions() {
    local run whole first
    for run in 1 2 3; do
        valgrind --tool=callgrind --dump-before='QCoreApplication::quit()' \
            --callgrind-out-file="$work/callgrind.$run.%p" "$1" >/dev/null 2>"$work/valgrind.log"
        local pid
        pid=$(sed -n 's/^==\([0-9]*\)== Command: .*/\1/p' "$work/valgrind.log" | head -n 1)
        whole=$(sed -n "s/^==$pid== Collected : //p" "$work/valgrind.log")
        first=$(sed -n 's/^summary: //p' "$work/callgrind.$run.$pid.1")
        echo "$whole $first"
        rm -f "$work"/callgrind.*
    done | sort -n | sed -n 2p
}
read -r game_instructions game_first < <(instructions "$game")
read -r bare_instructions bare_first < <(instructions "$bare")

game_time=$(median_of "$game")
bare_time=$(median_of "$bare")
game_peak=$(peak_kib "$game")
bare_peak=$(peak_kib "$bare")
awk -v gt="$game_time" -v bt="$bare_time" -v gp="$game_peak" -v bp="$bare_peak" \
    -v gi="$game_instructions" -v bi="$bare_instructions" -v gf="$game_first" -v bf="$bare_first" \
    -v n="$((rounds * runs))" 'BEGIN {
    printf "start-up to first frame, median of %d runs each:\n", n
    printf "  game %.1f ms, bare Qt window %.1f ms, ratio %.3f (target <= 1.10)\n", gt * 1000, bt * 1000, gt / bt
    printf "  peak memory: game %d KiB, bare %d KiB, ratio %.3f (target <= 1.15)\n", gp, bp, gp / bp
    printf "instructions to first frame: game %.1f M, bare %.1f M, ratio %.3f (target <= 1.03)\n", gi / 1e6, bi / 1e6, gi / bi
    printf "  of which before the quit: game %.1f M, bare %.1f M, ratio %.3f\n", gf / 1e6, bf / 1e6, gf / bf
}'
