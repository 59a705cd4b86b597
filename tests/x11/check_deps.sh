#!/usr/bin/env bash
# scripts/check-deps.py, the check that install-deps.sh installs every program the tests run:
# it passes on the repository as it is, and with x11-apps struck from a copy of install-deps.sh
# it fails and names xwd, which the long-question test runs.
set -euo pipefail
root=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$root/scripts/check-deps.py" || fail "the repository's own list misses a package"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/ x11-apps / /' "$root/scripts/install-deps.sh" >"$work/install-deps.sh"
! grep -q x11-apps "$work/install-deps.sh" || fail "could not strike x11-apps from the copy"
status=0
"$root/scripts/check-deps.py" --install-deps "$work/install-deps.sh" 2>"$work/err" || status=$?
cat "$work/err"
[ "$status" -eq 1 ] || fail "exit status $status without x11-apps, expected 1"
grep -q '^check-deps: xwd (run by tests/x11/long_question.sh:[0-9]*.*) comes from x11-apps' \
    "$work/err" || fail "the check does not name xwd and x11-apps"
echo "PASS: the check passes as it is, and names xwd when x11-apps is missing from the list"
