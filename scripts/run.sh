#!/usr/bin/env bash
# Installs what is missing, builds and starts Tarnwell. On a profile without a
# project called "Demo", first makes a local demo database and that project.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${TARNWELL_BUILD_DIR:-$root/build}"
"$build/tarnwell-demo" || echo "run.sh: the demo project could not be made; starting without it" >&2
exec "$build/tarnwell" "$@"
