#!/usr/bin/env bash
# Builds the access-layer tests (label "access": tests/projects and the tests of
# statements run, stopped and extracted on the connection's worker thread) with
# ThreadSanitizer into build-tsan/ (or $TARNWELL_TSAN_BUILD_DIR) and runs them with
# the loopback server. A race report fails the test that made it, and so the run;
# only what the Firebird libraries, Qt and GLib do on their own is suppressed
# (tests/tsan.supp). Only those test programs are built, at -O1.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/testlib.sh"
build="${TARNWELL_TSAN_BUILD_DIR:-$root/build-tsan}"
"$root/scripts/install-deps.sh" || exit 1
sanitized_build "$build" -O1 tarnwell_access_tests -DTARNWELL_TSAN=ON || exit 1

start_test_server
cd "$build" || exit 1
without_aslr ctest --output-on-failure -j"$(nproc)" -L access "$@" >"$build/ctest.log" 2>&1
rc=$?
"$root/scripts/fbserver.sh" stop-if-started >/dev/null 2>&1 || true
ctest_summary "$build/ctest.log"
exit $rc
