#!/usr/bin/env bash
# Installs what is missing, builds, starts a loopback Firebird server and runs
# every test. CTest's summary is the last thing printed.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/testlib.sh"
"$root/scripts/install-deps.sh" || exit 1
"$root/scripts/build.sh" || exit 1
build="${TARNWELL_BUILD_DIR:-$root/build}"

start_test_server

# No test is run a second time: a test that fails once fails the run.
cd "$build" && ctest --output-on-failure -j2 "$@" >"$build/ctest.log" 2>&1
rc=$?
"$root/scripts/fbserver.sh" stop-if-started >/dev/null 2>&1 || true
ctest_summary "$build/ctest.log"
exit $rc
