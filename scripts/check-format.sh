#!/usr/bin/env bash
# Fails when a tracked C++ file is not formatted as .clang-format says. Reformat
# what it lists with `clang-format -i FILE`; nothing here changes a file.
#   scripts/check-format.sh
# CLANG_FORMAT names another binary; the style is written for clang-format 14,
# and other versions break some lines differently.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 1
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
    echo "check-format.sh: $clang_format is not installed" >&2
    exit 2
fi

# Tracked files only: a scratch file or a build tree is nobody's concern here. A
# file deleted in the working tree but still in the index is skipped.
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
    'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')

bad=()
checked=0
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    checked=$((checked + 1))
    "$clang_format" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done

if [ ${#bad[@]} -gt 0 ]; then
    printf '%s\n' "${bad[@]}"
    echo "check-format.sh: ${#bad[@]} of $checked files need clang-format" >&2
    exit 1
fi
echo "check-format.sh: $checked files formatted"
