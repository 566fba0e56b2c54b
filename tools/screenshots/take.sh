#!/usr/bin/env bash
# Draws the capture menu, the shop, the pause panel and the keypad in both languages, in a
# phone's portrait and landscape shapes (at 40% of a phone's pixels), into docs/screenshots/.
# Needs an X server: run it under xvfb-run -a. GAME is the hollowhouse to run (default: the
# release build).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${GAME:-$root/build/release/hollowhouse}
out=${OUT:-$root/docs/screenshots}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The lines that bring each view up, after the language is set.
view_lines() {
    case "$1" in
    capture)
        # A game left during a capture opens on its menu.
        printf 'set game_was_started int 1\nset Capture_pending int 1\nset Money int 4\n'
        printf 'set last_loaded_level int 1\nframes 2\nwait 3\n' ;;
    shop) printf 'frames 2\ntap BUTTON_Pause\ntap Button_Shop\nwait 0.5\n' ;;
    pause) printf 'frames 2\ntap BUTTON_Pause\nwait 0.5\n' ;;
    keypad)
        printf 'set active Grandfather false\nframes 2\napproach Pantry_keypad\n'
        printf 'prompt Pantry_keypad\nwait 1.5\n' ;;
    esac
}

for view in capture shop pause keypad; do
    for language in 0 1; do
        name=$([ "$language" = 0 ] && echo en || echo ru)
        for shape in 432x960 960x432; do
            script="$work/$view.hhs"
            data="$work/data_${view}_${name}_$shape"
            mkdir -p "$data"
            { printf 'set Language int %s\nset Start_hint_in_house int 1\n' "$language"
              [ "$view" = capture ] || printf 'frames 2\nwait 3\n'
              view_lines "$view"; } >"$script"
            orientation=$([ "${shape%x*}" -lt "${shape#*x}" ] && echo portrait || echo landscape)
            "$game" --scene 1 --data-dir "$data" --seed 7 --window "$shape" --frames 2 \
                --script "$script" --screenshot "$out/${view}_${name}_$orientation.png" \
                >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
        done
    done
done
ls "$out"
