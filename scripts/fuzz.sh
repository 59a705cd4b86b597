#!/usr/bin/env bash
# Fuzzes the question-bank loader and the bank importer with libFuzzer for SECONDS seconds in
# all (default 60): three quarters for fuzz_loader, on a temporary corpus seeded from
# tests/fuzz/corpus and the sample bank, and a quarter for fuzz_importer, seeded from the
# checker's test banks and tests/fuzz/importer-corpus. Builds tests/fuzz with clang++-14 in
# build/fuzz. Exits non-zero on a finding; the input that caused it is kept in
# build/fuzz/findings/. Needs clang with libFuzzer: clang++-14 (Debian packages clang-14 and
# libclang-rt-14-dev) where the system has it, else clang++ (clang and libclang-rt-dev), as
# scripts/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [SECONDS]   (a whole number of seconds, default 60)" >&2
    exit 2
fi

compiler=clang++-14
if ! command -v "$compiler" >/dev/null && command -v clang++ >/dev/null; then
    compiler=clang++
fi
for tool in "$compiler" cmake; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not found: run scripts/install-deps.sh" >&2
        exit 2
    fi
done

build=build/fuzz
generator=()
if command -v ninja >/dev/null && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)  # a build folder keeps the generator it was first made with
fi
cmake -S . -B "$build" "${generator[@]}" \
    -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRACNGHIEM_FUZZ=ON \
    -DBUILD_TESTING=OFF
cmake --build "$build" --target fuzz_loader fuzz_importer fuzz_office

# libFuzzer adds what it finds to the first corpus folder: a temporary one keeps the
# repository's seeds as they are.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp tests/fuzz/corpus/* "$work/corpus/"
if [ -f DATA/data.bodecauhoi ]; then
    cp DATA/data.bodecauhoi "$work/corpus/sample-bank"
fi
# Inputs up to 4 KiB, or up to the largest seed so that no seed is cut short.
max_len=4096
for seed in "$work/corpus"/*; do
    size="$(wc -c <"$seed")"
    if [ "$size" -gt "$max_len" ]; then
        max_len="$size"
    fi
done
findings="$build/findings"
mkdir -p "$findings"

importer_seconds=$(((seconds + 3) / 4))
loader_seconds=$((seconds - importer_seconds))
if [ "$loader_seconds" -lt 1 ]; then
    loader_seconds=1
fi

echo "== fuzzing the bank loader for $loader_seconds s"
status=0
ASAN_OPTIONS="detect_leaks=1" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$build/tests/fuzz/fuzz_loader" \
    -max_total_time="$loader_seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/loader.dict -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work/corpus" 2>&1 | tee "$work/log" || status=$?

# libFuzzer ends a clean run with "Done N runs in S second(s)".
summary="$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$work/log" | tail -n 1 || true)"
rate="$(grep -E '^stat::average_exec_per_sec:' "$work/log" | awk '{print $2}' | tail -n 1 || true)"
if [ "$status" -ne 0 ]; then
    echo "== fuzz_loader FAILED (exit status $status); the input is in $findings/" >&2
    exit "$status"
fi
if [ -z "$summary" ]; then
    echo "== fuzz_loader ended without its final statistics" >&2
    exit 1
fi
echo "== fuzz_loader: ${summary#Done }, ${rate:-?} exec/s, no finding"

# The importer reads whole teachers' files: seeded from the checker's test banks (every
# encoding), tests/fuzz/importer-corpus (worksheets, answer tables, exam parts, GIFT, Markdown,
# spreadsheet quotes) and office exams, inputs up to 32 KiB (a small Word file is 21 KiB).
mkdir "$work/importer"
cp tests/kiemtra/banks/*.bodecauhoi tests/kiemtra/banks/*.csv tests/kiemtra/banks/*.txt \
    "$work/importer/"
cp tests/fuzz/importer-corpus/* "$work/importer/"
# and Word, LibreOffice and Excel exams, so that the zip and XML readers are reached too.
# The spreadsheets with hidden parts, number formats, titles, broken indexes and repeats.
cp tests/authoring/fixtures/office/exam.* tests/authoring/fixtures/office/marked.docx \
    tests/authoring/fixtures/office/scripts.docx tests/authoring/fixtures/office/scripts.odt \
    tests/authoring/fixtures/office/*.xlsx tests/authoring/fixtures/office/*.ods \
    "$work/importer/"
echo "== fuzzing the bank importer for $importer_seconds s"
status=0
ASAN_OPTIONS="detect_leaks=1" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$build/tests/fuzz/fuzz_importer" \
    -max_total_time="$importer_seconds" -max_len=32768 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work/importer" 2>&1 | tee "$work/importer.log" || status=$?
summary="$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$work/importer.log" | tail -n 1 || true)"
rate="$(grep -E '^stat::average_exec_per_sec:' "$work/importer.log" | awk '{print $2}' | tail -n 1 || true)"
if [ "$status" -ne 0 ]; then
    echo "== fuzz_importer FAILED (exit status $status); the input is in $findings/" >&2
    exit "$status"
fi
if [ -z "$summary" ]; then
    echo "== fuzz_importer ended without its final statistics" >&2
    exit 1
fi
echo "== fuzz_importer: ${summary#Done }, ${rate:-?} exec/s, no finding"
