#!/usr/bin/env bash
# Fails, listing the files, when a tracked *.cpp or *.h differs from what the root
# .clang-format makes of it. Fix them with: clang-format -i FILE...
# Usage: tools/check_format.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: install the Debian package clang-format (./test does)" >&2
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) \
                             -print | sed 's|^\./||')
fi

# One run over every file; each misformatted spot is reported as FILE:LINE:COLUMN: error: ...
mapfile -t misformatted < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
                            grep -oE '^[^:]+:[0-9]+:[0-9]+: error:' | cut -d: -f1 | sort -u)
if ((${#misformatted[@]} > 0)); then
    echo "Not formatted with the root .clang-format (${#misformatted[@]} files):" >&2
    printf '  %s\n' "${misformatted[@]}" >&2
    exit 1
fi
echo "All ${#files[@]} tracked C++ files are formatted"
