#!/usr/bin/env bash
# Builds the game and starts it from the repository root, where it finds its question bank
# DATA/data.bodecauhoi.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset default
cmake --build --preset default
exec build/default/ui/tracnghiem
