#!/usr/bin/env bash
# The web build's house frame against the desktop's, grandfather chasing, in the same run on the
# same machine: each build plays chase_frames.hhs and load_only.hhs on the same seed, and the
# difference of the two times over its 3300 frames is one frame's cost. Takes the best of
# ROUNDS runs of each. Also prints the web build's sizes, raw and gzip-compressed.
#   bench/web/frame_ratio.sh DESKTOP_GAME WEB_GAME_JS [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop="$1"
web="$2"
rounds=${3:-3}
frames=3300
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds_of() {
    local start end
    rm -rf "$work/data" && mkdir -p "$work/data"
    start=$(date +%s%N)
    # A run whose script fails (no chase, a capture) times something else: stop there.
    env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 "$@" --headless --data-dir "$work/data" \
        --seed 7 >"$work/out" 2>&1 || {
        echo "This run failed: $*" >&2
        tail -n 5 "$work/out" >&2
        exit 1
    }
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

best_of() {
    local best="" t i
    for ((i = 0; i < rounds; ++i)); do
        t=$(seconds_of "$@")
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    echo "$best"
}

frame_us() {
    local chase load
    chase=$(best_of "$@" --script "$here/chase_frames.hhs")
    load=$(best_of "$@" --script "$here/load_only.hhs")
    echo $(((chase - load) / frames))
}

native=$(frame_us "$desktop")
wasm=$(frame_us node "$web")
echo "house frame, grandfather chasing: desktop ${native} us, web (node $(node --version)) ${wasm} us"
awk -v n="$native" -v w="$wasm" 'BEGIN { printf "web / desktop: %.2f\n", w / n }'
wasm_file="${web%.js}.wasm"
for f in "$wasm_file" "$web"; do
    printf '%s: %d bytes, %d gzip-compressed\n' "$(basename "$f")" "$(stat -c %s "$f")" \
        "$(gzip -9 -c "$f" | wc -c)"
done
