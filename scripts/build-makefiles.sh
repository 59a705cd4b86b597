#!/usr/bin/env bash
# Builds the project once as most people build a CMake project, without the presets and with
# the Unix Makefiles generator (`cmake -S . -B DIR -G "Unix Makefiles" && cmake --build DIR`),
# so that a step that works only under Ninja (which makes an output's folder by itself) fails
# here. The build goes into build/makefiles, made afresh and removed at the end (always the same
# folder, so that a compiler cache finds its earlier output); nothing is run or installed.
# Warnings are errors, as in the presets.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/makefiles
rm -rf "$build"
trap 'rm -rf "$build"' EXIT

cmake -S . -B "$build" -G "Unix Makefiles" -DTRACNGHIEM_WERROR=ON
cmake --build "$build" --parallel "$(nproc)"
echo "PASS: the Unix Makefiles build"
