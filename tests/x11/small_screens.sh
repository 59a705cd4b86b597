#!/usr/bin/env bash
# The window's place on real screens of two sizes, with no panel: on 1366x768 the whole window
# fits at its usual place 248,44; on 1024x600 it does not, and it opens as far right as still
# shows its right edge (x 22) and at the top, its size unchanged. Each time the exit picture,
# near the top right, is still there to click.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/DATA/data.bodecauhoi"
cd "$WORK_DIR"

for case in 1366x768:248,44 1024x600:22,0; do
    screen=${case%%:*}
    place=${case#*:}
    start_xvfb "$screen"
    "$GAME" &
    GAME_PID=$!
    win=$(wait_window index)
    geometry=$(xdotool getwindowgeometry "$win")
    grep -q "Position: $place " <<<"$geometry" || fail "$screen: window not at $place: $geometry"
    grep -q 'Geometry: 1002x608' <<<"$geometry" || fail "$screen: size changed: $geometry"
    click_at "$win" 850 165   # exit
    expect_exit 0
    kill "$XVFB_PID"
    wait "$XVFB_PID" || true
    XVFB_PID=
done
echo "PASS: at 248,44 on 1366x768; at 22,0 on 1024x600, at its size"
