#!/usr/bin/env bash
# Times a whole extraction by tarnwell-bench and by isql-fb -x on the same database,
# alternately, and prints each tool's median wall time, their ratio and peak memory.
#   bench/compare-extract.sh DATABASE [RUNS] [BUILD_DIR]
# DATABASE is a local file (embedded engine) or host:path (server: set ISC_USER and
# ISC_PASSWORD, e.g. from scripts/fbserver.sh env).
set -euo pipefail
db="$1"
runs="${2:-5}"
build="${3:-$(cd "$(dirname "$0")/.." && pwd)/build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f "%e %M" -a -o "$out/ours" \
        "$build/tarnwell-bench" extract --database "$db" --out "$out/ours.sql" >/dev/null
    /usr/bin/time -f "%e %M" -a -o "$out/isql" isql-fb -x "$db" >"$out/isql.sql"
done
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
ours=$(cut -d' ' -f1 "$out/ours" | median)
isql=$(cut -d' ' -f1 "$out/isql" | median)
echo "runs: $runs"
echo "tarnwell_seconds: $ours"
echo "isql_seconds: $isql"
echo "ratio: $(awk -v a="$ours" -v b="$isql" 'BEGIN {printf "%.2f", a / b}')"
echo "tarnwell_peak_kb: $(cut -d' ' -f2 "$out/ours" | sort -n | tail -1)"
echo "isql_peak_kb: $(cut -d' ' -f2 "$out/isql" | sort -n | tail -1)"
