#!/usr/bin/env bash
# Runs a command on a private Xvfb display (1280x800) and ends the display afterwards; exits
# with the command's status. The window test suites run through it a second time, on the xcb
# platform. (xvfb-run would need xauth, which the xvfb package does not pull in.)
source "$(dirname "$0")/x11lib.sh"
start_xvfb
status=0
"$@" || status=$?
exit "$status"
