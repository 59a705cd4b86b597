#!/usr/bin/env bash
# The whole test command: checks that install-deps.sh installs every program the tests run, the
# C++ layout and that the artwork program still draws assets/ byte for byte, builds and runs the
# test suite twice, in the normal build and in the AddressSanitizer + UndefinedBehaviorSanitizer
# build (warnings are errors in both), fuzzes the bank loader for 60 seconds, then builds the
# Debian package and checks it with lintian; in CI (CI=true) the package test also installs the
# package, tries it and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Every program the tests and scripts run must come from a package installed above.
scripts/check-deps.py

if command -v clang-format-14 >/dev/null; then
    echo "== C++ layout (.clang-format)"
    find . \( -name 'build*' -o -name '.git' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 clang-format-14 --dry-run --Werror
else
    # Later clang-formats lay out some lines differently; CI checks the layout on Debian 12.
    echo "== C++ layout: skipped, this system has no clang-format-14 (Debian 12 has it)"
fi

echo "== artwork"
tools/artwork/check.sh

for preset in default asan; do
    echo "== $preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== fuzzing"
scripts/fuzz.sh 60

echo "== package"
scripts/test-package.sh
