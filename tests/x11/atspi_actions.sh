#!/usr/bin/env bash
# A screen reader's "press" over AT-SPI, on a private session bus with its own accessibility
# bus: hidden controls offer nothing and do nothing, and nothing beneath an open message box
# can be pressed. The checks themselves are in atspi_actions.py (python3-gi, gir1.2-atspi-2.0).
if [ -z "${TRACNGHIEM_IN_DBUS_SESSION:-}" ]; then
    exec env TRACNGHIEM_IN_DBUS_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/x11lib.sh"
GAME=$1

start_xvfb
/usr/libexec/at-spi-bus-launcher --launch-immediately &
WORK_DIR=$(mktemp -d)
write_test_bank "$WORK_DIR/DATA/data.bodecauhoi"
cd "$WORK_DIR"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$GAME" &
GAME_PID=$!

/usr/bin/python3 "$(dirname "$0")/atspi_actions.py" || fail "see above"
expect_exit 0
