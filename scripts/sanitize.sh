#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $TARNWELL_ASAN_BUILD_DIR) and runs them; any sanitizer report
# fails the test that made it, and so the run.
#   - Every test that needs no server, with leak detection off: those programs
#     load the embedded engine, and LeakSanitizer sometimes crashes at exit
#     while scanning its thread-local storage.
#   - tst_leaksession, a whole session over the loopback server (no embedded
#     engine in that process), with leak detection on and only the Firebird
#     client library's own leaks suppressed (tests/lsan.supp).
# Only the test programs are built (not the program or the benchmarks), at -O0.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARNWELL_ASAN_BUILD_DIR:-$root/build-asan}"
"$root/scripts/install-deps.sh" || exit 1

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" \
    -DTARNWELL_SANITIZE=ON "${launcher[@]}" >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" --target tarnwell_local_tests tst_leaksession \
    -- --no-print-directory >"$build/build.log" 2>&1 || { tail -50 "$build/build.log" >&2; exit 1; }

cd "$build" || exit 1
ctest --output-on-failure -j"$(nproc)" -LE server "$@" >"$build/ctest.log" 2>&1
rc=$?

"$root/scripts/fbserver.sh" start || echo "warning: the Firebird server did not start" >&2
eval "$("$root/scripts/fbserver.sh" env)"
export TARNWELL_TEST_SERVER TARNWELL_TEST_SYSDBA_PASSWORD TARNWELL_TEST_SERVER_DIR
ctest --output-on-failure -R '^tst_leaksession$' >>"$build/ctest.log" 2>&1 || rc=1
"$root/scripts/fbserver.sh" stop-if-started >/dev/null 2>&1 || true

grep -v -E '^[0-9]+% tests passed|^Total Test time' "$build/ctest.log"
grep -E '^[0-9]+% tests passed' "$build/ctest.log"
exit $rc
