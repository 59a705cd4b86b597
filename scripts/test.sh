#!/usr/bin/env bash
# Builds and runs the whole test suite twice: the normal build and the AddressSanitizer +
# UndefinedBehaviorSanitizer build. Warnings are errors in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

for preset in default asan; do
    echo "== $preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
