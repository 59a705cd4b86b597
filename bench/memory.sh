#!/usr/bin/env bash
# Peak memory of the checker (`tracnghiem-kiemtra --sua`) and of the editor opening a bank,
# as a ratio to the file's size, on large banks made by make_large_bank.py. The editor runs
# offscreen; its peak is read from /proc once it has stopped working.
# usage: bench/memory.sh [QUESTIONS]   (default 1,400,000: a usual bank of about 256 MB in TCVN3)
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build.sh
questions="${1:-1400000}"
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT

editorPeak() {
    HOME="$files" QT_QPA_PLATFORM=offscreen build/bench/soande/tracnghiem-soande "$1" \
        >/dev/null 2>&1 &
    local pid=$! last="" same=0 now
    # Done when neither the peak nor the CPU time has moved for two seconds: the bank is shown.
    while [ "$same" -lt 4 ] && now=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null) \
        && [ -n "$now" ]; do
        now="$now $(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        last=$now
        sleep 0.5
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "${last%% *}"
}

for shape in usual short; do
    for encoding in utf8 tcvn3; do
        bank="$files/$shape-$encoding.bodecauhoi"
        python3 bench/make_large_bank.py "$questions" "$shape" "$encoding" >"$bank"
        size=$(stat -c %s "$bank")
        # Exit status 1 means warnings; the bank is written all the same.
        checker=$( { /usr/bin/time -f %M build/bench/kiemtra/tracnghiem-kiemtra --sua \
            -o "$files/out" "$bank" >/dev/null || true; } 2>&1 | tail -1)
        editor=$(editorPeak "$bank")
        awk -v n="$shape $encoding" -v s="$size" -v c="$checker" -v e="$editor" 'BEGIN {
            printf "%-12s %7.1f MB: checker %.2f x the file, editor %.2f x\n", n, s / 1e6,
                c * 1024 / s, e * 1024 / s }'
        rm -f "$bank" "$files/out"
    done
done
