#!/usr/bin/env bash
# Installs what is missing, builds and starts Tarnwell. On a profile without a
# project called "Demo", first makes a local demo database and that project.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Only the program, its data and the demo maker: the tests are built by
# scripts/test.sh.
"$root/scripts/build.sh" --quiet tarnwell tarnwell-demo
build="${TARNWELL_BUILD_DIR:-$root/build}"
# The embedded engine's shared lock folder belongs to user firebird; anyone else
# gets a folder of their own.
if [ "$(id -u)" -ne 0 ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
    export FIREBIRD_LOCK="${XDG_RUNTIME_DIR:-/tmp}/tarnwell-firebird-$(id -u)"
    mkdir -p "$FIREBIRD_LOCK"
fi
"$build/tarnwell-demo" || echo "run.sh: the demo project could not be made; starting without it" >&2
exec "$build/tarnwell" "$@"
