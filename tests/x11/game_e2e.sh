#!/usr/bin/env bash
# A short game with real pointer events: the window maps at its place, play shows the game,
# the right answer opens "Chính xác", a wrong one "game over", and the exit picture ends the
# program with exit code 0. The one-question bank always draws that question, key b.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR"
cd "$WORK_DIR"
"$GAME" &
GAME_PID=$!

win=$(wait_window index)
geometry=$(xdotool getwindowgeometry "$win")
grep -q 'Position: 248,44 ' <<<"$geometry" || fail "window not at 248,44: $geometry"
grep -q 'Geometry: 1002x608' <<<"$geometry" || fail "client area not 1002x608: $geometry"

play_short_game "$win"
expect_exit 0
echo "PASS: play, right answer, wrong answer, exit with code 0"
