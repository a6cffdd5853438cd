#!/usr/bin/env bash
# Builds the access-layer tests (label "access": tests/projects and the tests of
# statements run, stopped and extracted on the connection's worker thread) with
# ThreadSanitizer into build-tsan/ (or $TARNWELL_TSAN_BUILD_DIR) and runs them with
# the loopback server. A race report fails the test that made it, and so the run;
# only races inside the Firebird libraries and Qt are suppressed (tests/tsan.supp).
# Only those test programs are built, at -O1.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARNWELL_TSAN_BUILD_DIR:-$root/build-tsan}"
"$root/scripts/install-deps.sh" || exit 1

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DTARNWELL_TSAN=ON "${launcher[@]}" >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" --target tarnwell_access_tests \
    -- --no-print-directory >"$build/build.log" 2>&1 || { tail -50 "$build/build.log" >&2; exit 1; }

"$root/scripts/fbserver.sh" start || echo "warning: the Firebird server did not start; server tests will fail" >&2
eval "$("$root/scripts/fbserver.sh" env)"
export TARNWELL_TEST_SERVER TARNWELL_TEST_SYSDBA_PASSWORD TARNWELL_TEST_SERVER_DIR

cd "$build" || exit 1
ctest --output-on-failure -j"$(nproc)" -L access "$@" >"$build/ctest.log" 2>&1
rc=$?
"$root/scripts/fbserver.sh" stop-if-started >/dev/null 2>&1 || true

grep -v -E '^[0-9]+% tests passed|^Total Test time' "$build/ctest.log"
grep -E '^Total Test time' "$build/ctest.log"
grep -E '^[0-9]+% tests passed' "$build/ctest.log"
exit $rc
