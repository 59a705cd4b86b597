#!/usr/bin/env bash
# The window's place on real screens of two sizes, with no panel: on 1366x768 the whole window
# fits at its usual place 248,44; on 1024x600 it does not, and it opens as far right as still
# shows its right edge (x 22) and at the top, its size unchanged. Then the same under twm, a
# window manager that draws a frame (a 2-pixel border and a title bar): the frame, not only the
# client area, is placed, at 248,44 on 1366x768 and on 1024x600 as far right as still shows
# the frame's right border, at the top. Each time the exit picture, near the top right, is still
# there to click.
source "$(dirname "$0")/x11lib.sh"
GAME=$1

WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/DATA/data.bodecauhoi"
cd "$WORK_DIR"

# The window manager's frame around the client window $1: its ancestor that is a child of the
# root window (the client itself while no manager has framed it).
frame_of() {
    local win=$1 tree
    while tree=$(xwininfo -tree -id "$win") &&
        ! grep -q '^ *Parent window id: .*(the root window)' <<<"$tree"; do
        win=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
    done
    echo "$win"
}

# The outer box of the window $1 on the screen, its X border included: "X,Y WxH". xwininfo
# gives the outer corner and the inner size.
outer_box() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } /Border width/ { b = $2 }
        END { printf "%d,%d %dx%d\n", x, y, w + 2 * b, h + 2 * b }'
}

for case in 1366x768:248,44 1024x600:22,0 twm:1366x768:248,44 twm:1024x600:right,0; do
    manager=
    if [ "${case%%:*}" = twm ]; then
        manager=twm
        case=${case#twm:}
    fi
    screen=${case%%:*}
    place=${case#*:}
    start_xvfb "$screen"
    if [ -n "$manager" ]; then
        # The system's own twm settings, none of the user's (HOME is the test's folder), in the
        # C locale, whose title font Xvfb's one built-in font can give.
        HOME=$WORK_DIR LC_ALL=C twm 2>"$WORK_DIR/twm.log" &
        WM_PID=$!
    fi
    "$GAME" &
    GAME_PID=$!
    win=$(wait_window index)
    if [ -z "$manager" ]; then
        geometry=$(xdotool getwindowgeometry "$win")
        grep -q "Position: $place " <<<"$geometry" || fail "$screen: window not at $place: $geometry"
        grep -q 'Geometry: 1002x608' <<<"$geometry" || fail "$screen: size changed: $geometry"
    else
        # twm frames the window, then the game places the frame: waits for the frame to settle
        # where it belongs.
        screen_width=${screen%x*}
        box=
        deadline=$((SECONDS + 20))
        while [ "$SECONDS" -lt "$deadline" ]; do
            frame=$(frame_of "$win")
            if [ "$frame" != "$win" ]; then
                box=$(outer_box "$frame")
                size=${box#* }
                [ "$place" = "${place#right,}" ] || place="$((screen_width - ${size%x*})),0"
                [ "${box%% *}" = "$place" ] && break
            fi
            sleep 0.1
        done
        [ "$frame" != "$win" ] ||
            fail "twm on $screen: the window was never framed; twm said: $(cat "$WORK_DIR/twm.log")"
        [ "${box%% *}" = "$place" ] || fail "twm on $screen: frame $box, not at $place"
        geometry=$(xdotool getwindowgeometry "$win")
        grep -q 'Geometry: 1002x608' <<<"$geometry" || fail "twm on $screen: size changed: $geometry"
        echo "twm on $screen: frame $box, around the client area $(outer_box "$win")"
    fi
    click_at "$win" 850 165   # exit
    expect_exit 0
    if [ -n "$manager" ]; then
        kill "$WM_PID"
        wait "$WM_PID" || true
    fi
    kill "$XVFB_PID"
    wait "$XVFB_PID" || true
    XVFB_PID=
done
echo "PASS: at 248,44 on 1366x768; at 22,0 on 1024x600, at its size; framed by twm, the frame" \
    "at 248,44 and on 1024x600 at the right edge, at the top"
