#!/usr/bin/env bash
# Builds the game and starts it from the repository root, where it finds its question bank
# DATA/data.bodecauhoi.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset default
cmake --build --preset default
if [ ! -x build/default/ui/tracnghiem ]; then
    echo "The game window is not built yet: only the quiz core and its tests exist." >&2
    exit 0
fi
exec build/default/ui/tracnghiem
