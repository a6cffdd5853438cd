#!/usr/bin/env bash
# Installs what is missing, builds, starts a loopback Firebird server and runs
# every test. CTest's summary is the last thing printed.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" || exit 1
"$root/scripts/build.sh" || exit 1
build="${TARNWELL_BUILD_DIR:-$root/build}"

"$root/scripts/fbserver.sh" start || echo "warning: the Firebird server did not start; server tests will fail" >&2
eval "$("$root/scripts/fbserver.sh" env)"
export TARNWELL_TEST_SERVER TARNWELL_TEST_SYSDBA_PASSWORD TARNWELL_TEST_SERVER_DIR

# No test is run a second time: a test that fails once fails the run.
cd "$build" && ctest --output-on-failure -j2 "$@" >"$build/ctest.log" 2>&1
rc=$?
"$root/scripts/fbserver.sh" stop-if-started >/dev/null 2>&1 || true
grep -v -E '^[0-9]+% tests passed|^Total Test time' "$build/ctest.log"
grep -E '^Total Test time' "$build/ctest.log"
grep -E '^[0-9]+% tests passed' "$build/ctest.log"
exit $rc
