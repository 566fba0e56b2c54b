#!/usr/bin/env bash
# Plays one driver script with the desktop game and with the web build's headless driver in
# node, on the same seed and each on a fresh data directory, and compares the saved stores key
# by key. Script lines "#@env NAME=VALUE" and "#@args ..." apply to both runs, as for the
# desktop's script tests.
#   same_store.sh DESKTOP_GAME WEB_GAME_JS SCRIPT
set -euo pipefail
desktop="$1"
web="$2"
script="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env_args=()
extra_args=()
while IFS= read -r line; do
    case "$line" in
        "#@env "*) env_args+=("${line#\#@env }") ;;
        "#@args "*) read -r -a more <<<"${line#\#@args }"; extra_args+=("${more[@]}") ;;
    esac
done <"$script"

play() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    local status=0
    env -u LC_ALL -u LC_MESSAGES -u LANG "${env_args[@]}" "$@" --headless \
        --data-dir "$work/$name" --seed 7 "${extra_args[@]}" --script "$script" \
        >"$work/$name.out" 2>&1 || status=$?
    echo "$status" >"$work/$name.status"
}

dump() {
    python3 - "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
for key, kind, value in db.execute("SELECT key, kind, value FROM hh_store ORDER BY key"):
    print(f"{key}\t{kind}\t{value!r}")
PY
}

play desktop "$desktop"
play web node "$web"
for side in desktop web; do
    if [ ! -f "$work/$side/store.db" ]; then
        echo "The $side run left no store; its output:"
        cat "$work/$side.out"
        exit 1
    fi
    dump "$work/$side/store.db" >"$work/$side.keys"
done

failed=0
if ! cmp -s "$work/desktop.status" "$work/web.status"; then
    echo "The runs ended differently: desktop exit $(cat "$work/desktop.status"), web exit $(cat "$work/web.status")"
    failed=1
fi
if ! diff -u --label desktop --label web "$work/desktop.keys" "$work/web.keys"; then
    echo "The saved stores differ (key, kind, value)"
    failed=1
fi
if [ "$failed" != 0 ]; then
    echo "--- web run's output (last lines)"
    tail -n 30 "$work/web.out"
    exit 1
fi
echo "Same store on both builds: $(wc -l <"$work/desktop.keys") keys, exit $(cat "$work/web.status")"
