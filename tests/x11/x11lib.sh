# Helpers for the scripts that run the real game binary on a private Xvfb display and drive it
# with real pointer and key events through xdotool: the tests in this folder, the package test
# and the start-up benchmark. Sourced by those scripts.

set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display (it picks one and reports it on a pipe) and exports DISPLAY; its
# screen is $1 (WIDTHxHEIGHT), 1280x800 if not given.
# -noreset: by default an X server resets when its last client leaves, and a program that
# connects during the reset (a test's second game, right after the first one ended) is refused.
start_xvfb() {
    local fifo screen=${1:-1280x800}
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
    XVFB_PID=$!
    local display
    read -r -t 20 display <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$display"
    trap 'stop_all' EXIT
}

# Runs on exit: must not change the script's exit status. Waits for Xvfb to end, so that the
# next test's server starts on a machine where this one is gone.
stop_all() {
    if [ -n "${GAME_PID:-}" ]; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${WORK_DIR:-}" ]; then rm -rf "$WORK_DIR"; fi
}

# Prints the id of the visible window whose title is exactly $1, waiting up to 20 s.
wait_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$1' appeared"
}

# True when a visible window titled exactly $1 exists now.
window_exists() {
    [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]
}

# Waits up to 20 s for the visible window titled exactly $1 to go.
wait_window_gone() {
    for _ in $(seq 200); do
        window_exists "$1" || return 0
        sleep 0.1
    done
    fail "the window '$1' did not close"
}

# Waits up to 20 s for the game to exit and checks its exit code.
expect_exit() {
    local code=0
    for _ in $(seq 200); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not exit"
    wait "$GAME_PID" || code=$?
    GAME_PID=
    [ "$code" -eq "$1" ] || fail "exit code $code, expected $1"
}

# Presses a key in the window with id $1.
press_key() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
}

# Clicks at $2,$3 in the client area of the window with id $1.
click_at() {
    xdotool mousemove --window "$1" --sync "$2" "$3" click 1
}

# Writes the one-question test bank to the file $1, making its folder: the game always draws
# that question, and its right answer is B.
write_test_bank() {
    mkdir -p "$(dirname "$1")"
    printf '1\nCâu hỏi thử?\nSai A\nĐúng B\nSai C\nSai D\nb\n' >"$1"
}

# Plays a short game on the test bank in the game window with id $1: play, the right answer B
# ("Chính xác"), a wrong answer A ("game over"), each box closed with Enter, then the exit
# picture on the menu. The caller checks the exit with expect_exit.
play_short_game() {
    local win=$1 box
    click_at "$win" 850 73    # play
    click_at "$win" 590 236   # answer B, right
    box=$(wait_window "Chính xác")
    press_key "$box" Return
    wait_window_gone "Chính xác"
    click_at "$win" 590 104   # answer A, wrong
    box=$(wait_window "game over")
    press_key "$box" Return
    wait_window_gone "game over"
    click_at "$win" 850 165   # exit picture, back on the menu
}
