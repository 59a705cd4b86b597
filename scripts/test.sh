#!/usr/bin/env bash
# Builds and runs the whole test suite twice, in the normal build and in the AddressSanitizer +
# UndefinedBehaviorSanitizer build (warnings are errors in both), fuzzes the bank loader for 60
# seconds, then builds the Debian package and, as root, installs it and starts the installed game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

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
