#!/usr/bin/env bash
# The editor on the screens of school laptops, 1024x600 and 1366x768, with a file whose import
# note is long: the whole window lies on the screen, and a screenshot of each is kept in
# SHOTS (the second argument) when one is given, to look at.
source "$(dirname "$0")/x11lib.sh"
EDITOR=$1
SHOTS=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=xcb

WORK_DIR=$(mktemp -d)
export XDG_DATA_HOME="$WORK_DIR/data"   # no crash-recovery copy of another run is offered
# A question with three answers and one with a key that is no letter: the note has work to list.
printf '2\nThủ đô của Việt Nam là thành phố nào?\nHuế\nHà Nội\nĐà Nẵng\nb\nCâu hai?\nMột\nHai\nBa\nBốn\nx\n' \
    >"$WORK_DIR/lop10a.bodecauhoi"
cd "$WORK_DIR"

for screen in 1024x600 1366x768; do
    start_xvfb "$screen"
    "$EDITOR" lop10a.bodecauhoi &
    GAME_PID=$!
    win=$(wait_window 'lop10a.bodecauhoi — Soạn đề trắc nghiệm')
    sleep 0.5   # the layout settles after the first frame
    geometry=$(xdotool getwindowgeometry "$win")
    read -r x y < <(sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$geometry")
    read -r width height < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")
    [ $((x + width)) -le "${screen%x*}" ] && [ $((y + height)) -le "${screen#*x}" ] ||
        fail "$screen: the window leaves the screen: $geometry"
    if [ -n "$SHOTS" ]; then
        mkdir -p "$SHOTS"
        xwd -silent -id "$win" >"$WORK_DIR/shot.xwd" || fail "xwd could not dump the window"
        (cd "$HERE" && /usr/bin/python3 xwd_to_png.py "$WORK_DIR/shot.xwd" "$SHOTS/soande-$screen.png")
    fi
    xdotool windowfocus --sync "$win"
    xdotool key --clearmodifiers ctrl+q
    expect_exit 0
    kill "$XVFB_PID"
    wait "$XVFB_PID" || true
    XVFB_PID=
done
echo "PASS: the editor lies on 1024x600 and 1366x768 screens"
