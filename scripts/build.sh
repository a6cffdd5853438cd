#!/usr/bin/env bash
# Configures and builds Tarnwell into build/ (or $TARNWELL_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARNWELL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" -- --no-print-directory
ln -sf "$build/compile_commands.json" "$root/compile_commands.json"
