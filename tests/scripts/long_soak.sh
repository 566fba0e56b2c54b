#!/usr/bin/env bash
# The long soak, run by hand on a Release build: random play for SECONDS of game time on every
# scene with each seed, at most JOBS at a time, each on a fresh data directory. Prints one line
# a run (its exit status, the soak's summary) and keeps every run's output and log in OUT.
# Usage: tests/scripts/long_soak.sh GAME [SECONDS] [SEEDS] [JOBS] [OUT]
#   e.g. tests/scripts/long_soak.sh build/release/hollowhouse 600 "1 2 3 4 5 6 7 8 9 10" 6
set -euo pipefail
game=$(realpath "$1")
seconds="${2:-600}"
seeds="${3:-1 2 3 4 5 6 7 8 9 10}"
jobs="${4:-6}"
out="${5:-$(mktemp -d /tmp/hh_long_soak.XXXXXX)}"
mkdir -p "$out"

one_run() {
    local game="$1" seconds="$2" out="$3" scene="$4" seed="$5"
    local name="scene${scene}_seed${seed}" data
    data=$(mktemp -d)
    local status=0
    "$game" --data-dir "$data" --scene "$scene" --seed "$seed" --soak "$seconds" \
        >"$out/$name.out" 2>&1 || status=$?
    cp "$data/hollowhouse.log" "$out/$name.log" 2>/dev/null || true
    rm -rf "$data"
    local summary
    summary=$(grep '^soak:' "$out/$name.out" | tail -1 || true)
    local warnings
    warnings=$(grep -c '\[warning\]' "$out/$name.out" || true)
    printf '%s status %s, %s warnings: %s\n' "$name" "$status" "$warnings" \
        "${summary:-no summary (crashed?)}"
}
export -f one_run

for scene in 0 1 2 3; do
    for seed in $seeds; do echo "$scene $seed"; done
done | xargs -P "$jobs" -L 1 bash -c 'one_run "$0" "$1" "$2" "$3" "$4"' "$game" "$seconds" "$out" |
    sort -V
echo "outputs and logs in $out"
