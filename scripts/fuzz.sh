#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or
# $TARNWELL_FUZZ_BUILD_DIR) and runs each for the given seconds (default 30),
# or only the targets named. Corpora grow in build-fuzz/corpus/<target>; a
# failing input is kept as build-fuzz/<target>-crash-*. Exits non-zero when a
# target fails.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/testlib.sh"
build="${TARNWELL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-30}"
shift || true
all=(fuzz_textparser fuzz_errorposition fuzz_settings fuzz_sqlinsight fuzz_syntaxfile
     fuzz_snippets fuzz_export fuzz_scriptsplitter)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths inside the checkout are hashed relative to it, so a fresh clone in
# another folder (CI) reuses what this machine compiled before.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DTARNWELL_FUZZ=ON -DBUILD_TESTING=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null || exit 1
fi
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${build_targets[@]}" -- --no-print-directory >"$build/build.log" 2>&1 ||
    { cat "$build/build.log" >&2; exit 1; }

# Seeds: the shipped data files for the readers of those files.
seeds() {
    case "$1" in
    fuzz_sqlinsight) echo "$root/data/sqlinsight.dat" ;;
    fuzz_syntaxfile) echo "$root"/data/*.dta ;;
    fuzz_scriptsplitter) echo "$root/data/demo/demo.sql" ;;
    esac
}

failed=()
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    mkdir -p "$corpus"
    for s in $(seeds "$t"); do cp -n "$s" "$corpus/" 2>/dev/null; done
    options=(-max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=2048
             -artifact_prefix="$build/$t-" -print_final_stats=1)
    # The settings store keeps every file it read in a process-wide cache, which
    # a leak check after each input would take for a leak (and re-scan slowly).
    [ "$t" = fuzz_settings ] && options+=(-detect_leaks=0)
    # Inputs read as fields (not as text) reach far only when long from the start.
    case "$t" in
    fuzz_settings | fuzz_export | fuzz_snippets | fuzz_errorposition) options+=(-len_control=0) ;;
    esac
    echo "== $t, ${seconds} s"
    if ! without_aslr "$build/fuzz/$t" "${options[@]}" "$corpus" >"$build/$t.log" 2>&1; then
        grep -E -A30 'ERROR|runtime error|deadly signal|SUMMARY' "$build/$t.log" | head -60 >&2
        failed+=("$t")
    else
        grep -E '^stat::number_of_executed_units' "$build/$t.log"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing failed: ${failed[*]}" >&2
    exit 1
fi
