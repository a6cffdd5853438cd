#!/usr/bin/env bash
# Runs clang-tidy with a small set of bug and performance checks over the .cpp
# files under src/ that differ from a base revision, so a change is held to the
# checks without first cleaning the whole tree. Any finding fails the run.
#   scripts/tidy-changed.sh [BUILD_DIR]     (default build/)
# BUILD_DIR must hold compile_commands.json (every configured build writes it).
# TIDY_BASE names the base: by default origin/main when it exists, else HEAD~1
# (what a fresh CI clone compares against). Files changed in the working tree
# count too. CLANG_TIDY names another binary.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 1
build="${1:-build}"
clang_tidy="${CLANG_TIDY:-clang-tidy}"
checks='-*,bugprone-*,performance-*,-bugprone-easily-swappable-parameters,-bugprone-narrowing-conversions,-bugprone-exception-escape'

if ! command -v "$clang_tidy" >/dev/null; then
    echo "tidy-changed.sh: $clang_tidy is not installed" >&2
    exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy-changed.sh: no $build/compile_commands.json; configure that build first" >&2
    exit 2
fi

if [ -n "${TIDY_BASE:-}" ]; then
    base="$TIDY_BASE"
elif git rev-parse --verify -q origin/main >/dev/null; then
    base=origin/main
else
    base=HEAD~1
fi
if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
    echo "tidy-changed.sh: no revision $base to compare with (set TIDY_BASE)" >&2
    exit 2
fi

# Against the merge base, so what the base gained meanwhile is not ours to check.
from="$(git merge-base "$base" HEAD 2>/dev/null || echo "$base")"
mapfile -t files < <(git diff --name-only --diff-filter=d "$from" -- 'src/*.cpp' | sort -u)
existing=()
for f in "${files[@]}"; do
    [ -f "$f" ] && existing+=("$f")
done

if [ ${#existing[@]} -eq 0 ]; then
    echo "clang-tidy: no changed .cpp files under src/ since $base"
    exit 0
fi

failed=0
for f in "${existing[@]}"; do
    # Only the checks fail the run: the build's own -Werror would turn clang's
    # warnings, which differ from the compiler's, into errors as well. The count
    # of warnings in headers that are not ours is left out.
    out="$("$clang_tidy" --quiet -p "$build" -checks="$checks" -warnings-as-errors="$checks" \
        --extra-arg=-Wno-error "$f" 2>&1)"
    rc=$?
    out="$(grep -v -E '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$' <<<"$out")"
    [ -n "$out" ] && printf '%s\n' "$out"
    [ "$rc" -ne 0 ] && failed=$((failed + 1))
done
echo "clang-tidy: ${#existing[@]} files checked"
if [ "$failed" -gt 0 ]; then
    echo "clang-tidy: findings in $failed of them" >&2
    exit 1
fi
