#!/usr/bin/env bash
# Installs what is missing, builds and starts Tarnwell.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${TARNWELL_BUILD_DIR:-$root/build}"
exec "$build/tarnwell" "$@"
