#!/usr/bin/env bash
# Rebuilds the artwork program in build/artwork, draws every picture into a temporary folder and
# compares the result byte for byte with assets/: a change to the drawing code, the fonts or the
# toolkit that alters a committed picture fails here, and so does a picture missing on either
# side. Run from anywhere; the test command runs it.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/artwork
cmake -S tools/artwork -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program uses no runtime folder; a private one keeps Qt from making /tmp/runtime-root.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    "$build/tracnghiem-artwork" "$work/drawn" >/dev/null

status=0
while IFS= read -r file; do
    if [ ! -f "assets/$file" ]; then
        echo "FAIL: the artwork program draws $file, which assets/ does not hold" >&2
        status=1
    elif [ ! -f "$work/drawn/$file" ]; then
        echo "FAIL: assets/$file is not drawn by the artwork program" >&2
        status=1
    elif ! cmp -s "assets/$file" "$work/drawn/$file"; then
        echo "FAIL: assets/$file differs from what the artwork program draws now" >&2
        status=1
    fi
done < <( (cd assets && find . -type f; cd "$work/drawn" && find . -type f) | sed 's|^\./||' | sort -u)
[ "$status" -eq 0 ] || exit "$status"
echo "PASS: $(find assets -type f | wc -l) files in assets/ are byte-identical to a fresh drawing"
