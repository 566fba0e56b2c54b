#!/usr/bin/env bash
# Fails on an include that the build itself cannot refuse. The layers (engine/ <- game/ <-
# scenes/ <- app/) are kept by the build: each layer compiles with include roots of its own and
# of the layers below it only (cmake/layers.cmake), so an upward include is not found. What is
# left for this script: each third-party library seen by its own folder only (their headers sit
# in the system's include folder, which every file sees), and no include that climbs out of its
# folder with "..", which would walk around the include roots.
# Usage: tools/check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Each library: a name, what its includes look like, and the folders that may include it
# (where it is used today):
#   SDL2          app/ (window, input, sound device); tests/app/ checks the input mapping;
#                 bench/baselines/ opens the drawing baseline's window
#   OpenGL/epoxy  app/ (renderers); bench/ measures them
#   Bullet        engine/physics/
#   Recast/Detour engine/nav/
#   SQLite        engine/save/
#   stb           engine/render/ (font glyphs), app/ (PNG writing); tests/render/ reads PNGs
libraries=(
    $'SDL2\t<SDL[^>]*>\tapp/ tests/app/ bench/baselines/'
    $'OpenGL\t<(epoxy|GL)/[^>]*>\tapp/ bench/'
    $'Bullet\t<(bt[A-Za-z]*\\.h|BulletCollision/|BulletDynamics/|LinearMath/|bullet/)[^>]*>\tengine/physics/'
    $'Recast/Detour\t<(recastnavigation/|Recast|Detour)[^>]*>\tengine/nav/'
    $'SQLite\t<sqlite3[^>]*>\tengine/save/'
    $'stb\t<stb_[^>]*>\tengine/render/ app/ tests/render/'
)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) \
                             -print | sed 's|^\./||')
fi
failures=0
# Prints the matches of grep -nE PATTERN in FILES..., each after MESSAGE, and counts them.
report() {  # MESSAGE PATTERN FILES...
    local message="$1" pattern="$2" found
    shift 2
    (($# > 0)) || return 0
    found=$(grep -nHE "$pattern" "$@" || true)
    [ -z "$found" ] && return 0
    while IFS= read -r line; do echo "$line  <- $message" >&2; done <<<"$found"
    failures=$((failures + $(wc -l <<<"$found")))
}

# The files under FOLDERS (inside=1) or outside all of them (inside=0).
select_files() {  # INSIDE FOLDERS...
    local inside="$1" file folder hit
    shift
    for file in "${files[@]}"; do
        hit=0
        for folder in "$@"; do [[ "$file" == "$folder"* ]] && hit=1; done
        ((hit == inside)) && echo "$file"
    done
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'

report "an include must not climb out of its folder" "$include\"\.\./" "${files[@]}"

for library in "${libraries[@]}"; do
    IFS=$'\t' read -r name pattern allowed <<<"$library"
    read -r -a folders <<<"$allowed"
    mapfile -t outside < <(select_files 0 "${folders[@]}")
    report "$name belongs to $allowed only" "$include$pattern" "${outside[@]}"
    # A header of ours that includes the library is as private to its folder as the library.
    mapfile -t headers < <(select_files 1 "${folders[@]}" | grep '\.h$' |
                           xargs -r grep -lE "$include$pattern" || true)
    for header in "${headers[@]}"; do
        report "$header holds $name, which belongs to $allowed only" \
            "$include\"$(sed 's/[.]/\\./g' <<<"$header")\"" "${outside[@]}"
    done
done

if ((failures > 0)); then
    echo "$failures include(s) break the layers" >&2
    exit 1
fi
echo "Includes hold: each library inside its own folder, none climbing out with .."
