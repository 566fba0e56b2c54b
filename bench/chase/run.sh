#!/bin/sh
# One headless chase on a fresh data directory: run.sh GAME SCRIPT. Exits as the game does.
set -e
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$1" --headless --data-dir "$data" --seed 7 --script "$2" >/dev/null 2>&1
