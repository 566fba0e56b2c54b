#!/usr/bin/env bash
# Runs one driver script on a fresh data directory. Lines of the script that start with
# "#@env NAME=VALUE" set the environment and "#@args ..." adds command-line options.
set -euo pipefail
game="$1"
script="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
env_args=()
extra_args=()
while IFS= read -r line; do
    case "$line" in
        "#@env "*) env_args+=("${line#\#@env }") ;;
        "#@args "*) read -r -a more <<<"${line#\#@args }"; extra_args+=("${more[@]}") ;;
    esac
done <"$script"
# The system language comes from these; a script decides it, not the machine running it.
exec env -u LC_ALL -u LC_MESSAGES -u LANG "${env_args[@]}" \
    "$game" --headless --data-dir "$data" --seed 7 "${extra_args[@]}" --script "$script"
