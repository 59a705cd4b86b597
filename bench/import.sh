#!/usr/bin/env bash
# Runs the importer benchmarks (text banks, then a Word document of 2,000 questions and the same
# questions as text), and measures the checker's peak memory on each file with /usr/bin/time,
# printed as a ratio to the file's size.
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build.sh

bench=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)
texts=$(mktemp)
build/bench/bench/bench_import "${bench[@]}" --benchmark_format=csv 2>/dev/null >"$texts"
grep -E '^name|_median' "$texts"
# Each layout's speed, and as a ratio to the game's own layout taken in the same run.
awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); speed[name] = $6; ms[name] = $3 }
    END {
        for (name in speed) if (name != "ImportGameBank")
            printf "%s: %.1f MB/s, %.1f ms, %.2f of the game layout'"'"'s speed\n", name,
                speed[name] / 1e6, ms[name], speed[name] / speed["ImportGameBank"]
        printf "ImportGameBank: %.1f MB/s, %.1f ms\n", speed["ImportGameBank"] / 1e6, ms["ImportGameBank"]
    }' "$texts"
rm -f "$texts"
out=$(mktemp)
files=$(mktemp -d)
trap 'rm -rf "$out" "$files"' EXIT
build/bench/bench/bench_import_documents "${bench[@]}" --benchmark_format=csv 2>/dev/null >"$out"
grep -E '^name|_median' "$out"
# Columns: name, iterations, real_time, cpu_time (4th), time_unit, bytes_per_second (6th), ...,
# then the counters in name order: docx_bytes, xml_bytes, xml_bytes_per_second (13th).
awk -F, '$1 == "\"ImportWordDocument_median\"" { docx = $6; xml = $13; docx_cpu = $4 }
    $1 == "\"ImportSameWorksheetAsText_median\"" { text = $6; text_cpu = $4 }
    END {
        printf "Word document: %.2f MB/s of .docx, %.1f MB/s of its document.xml\n", docx / 1e6, xml / 1e6
        printf "the same questions as text: %.1f MB/s; the document takes %.2f times its CPU time\n", text / 1e6, docx_cpu / text_cpu
    }' "$out"

# The files the benchmark reads, on disk for the checker: the .docx, the same questions as a
# text worksheet, and a one-question bank for the program's own memory.
read -r docx_size xml_size _ < <(build/bench/bench/bench_import_documents --write-files="$files")
peak() {
    # The checker converting the file to a clean bank, as a teacher runs it; 1 means warnings.
    local status=0
    /usr/bin/time -f %M -o "$files/peak" build/bench/kiemtra/tracnghiem-kiemtra --sua \
        -o "$files/clean.bodecauhoi" "$1" >/dev/null 2>&1 || status=$?
    if [ "$status" -gt 1 ] || [ ! -s "$files/clean.bodecauhoi" ]; then
        echo "the checker did not convert $1 (status $status)" >&2
        exit 1
    fi
    rm -f "$files/clean.bodecauhoi"
    tail -n 1 "$files/peak"
}
one=$(peak "$files/one.txt")
docx=$(peak "$files/questions.docx")
text=$(peak "$files/questions.txt")
text_size=$(stat -c %s "$files/questions.txt")
awk -v one="$one" -v docx="$docx" -v text="$text" -v docx_size="$docx_size" \
    -v xml_size="$xml_size" -v text_size="$text_size" 'BEGIN {
    kib = 1024
    printf "checker peak memory (KiB): one question %d, .docx %d, text %d\n", one, docx, text
    printf ".docx (%d B, document.xml %d B): peak / .docx %.0f, peak / document.xml %.2f, above one question / document.xml %.2f\n",
        docx_size, xml_size, docx * kib / docx_size, docx * kib / xml_size, (docx - one) * kib / xml_size
    printf "text (%d B): peak / file %.1f, above one question / file %.2f\n",
        text_size, text * kib / text_size, (text - one) * kib / text_size
}'
