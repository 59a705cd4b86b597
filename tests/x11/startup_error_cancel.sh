#!/usr/bin/env bash
# Started in a folder without DATA, the game shows its error box before any game window; Esc
# (Cancel) ends it at once with exit code 0 and no game window is ever shown.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
WORK_DIR=$(mktemp -d)
cd "$WORK_DIR"
"$GAME" &
GAME_PID=$!

box=$(wait_window "$(basename "$GAME")")
window_exists index && fail "the game window is visible behind the error box"
press_key "$box" Escape
expect_exit 0
echo "PASS: error box, Cancel, exit code 0, no game window"
