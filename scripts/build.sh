#!/usr/bin/env bash
# Configures and builds Tarnwell into build/ (or $TARNWELL_BUILD_DIR): every
# target, or only the targets named.
#   --quiet  one progress line when something is compiled, nothing when all is
#            up to date; the build's own output only when it fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARNWELL_BUILD_DIR:-$root/build}"
quiet=0
if [ "${1:-}" = "--quiet" ]; then
    quiet=1
    shift
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
# ccache makes a rebuild after a checkout or a change of folders cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths inside the checkout are hashed relative to it, so a fresh clone in
# another folder (CI) reuses what this machine compiled before.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

if [ "$quiet" -eq 0 ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    cmake --build "$build" -j"$(nproc)" "${targets[@]}" -- --no-print-directory
else
    mkdir -p "$build"
    log="$build/build.log"
    # Once configured, the build re-runs CMake by itself when it must.
    if [ ! -f "$build/CMakeCache.txt" ] &&
        ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
    if ! cmake --build "$build" -j"$(nproc)" "${targets[@]}" -- --no-print-directory 2>&1 |
        tee "$log" |
        awk '/(Building|Linking) / && !shown { print "Building Tarnwell (the first time takes a few minutes)..." > "/dev/stderr"; shown = 1 }'; then
        cat "$log" >&2
        exit 1
    fi
fi
# For editors; a checkout the user cannot write to goes without.
ln -sf "$build/compile_commands.json" "$root/compile_commands.json" 2>/dev/null || true
