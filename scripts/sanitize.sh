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
source "$root/scripts/testlib.sh"
build="${TARNWELL_ASAN_BUILD_DIR:-$root/build-asan}"
"$root/scripts/install-deps.sh" || exit 1

sanitized_build "$build" -O0 "tarnwell_local_tests tst_leaksession" -DTARNWELL_SANITIZE=ON || exit 1

cd "$build" || exit 1
without_aslr ctest --output-on-failure -j"$(nproc)" -LE server "$@" >"$build/ctest.log" 2>&1
rc=$?

start_test_server
without_aslr ctest --output-on-failure -R '^tst_leaksession$' >>"$build/ctest.log" 2>&1 || rc=1
"$root/scripts/fbserver.sh" stop-if-started >/dev/null 2>&1 || true

ctest_summary "$build/ctest.log"
exit $rc
