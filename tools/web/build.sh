#!/usr/bin/env bash
# Builds the web version with Emscripten: the libraries first (cached, see libs.sh), then the
# game into DIR (default build/web). Today that is the headless driver for node,
# hollowhouse_headless.js with its .wasm beside it.
#   tools/web/build.sh [DIR]
#   HH_WEB_JOBS=N   parallel jobs (default 3)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$root/build/web}
jobs=${HH_WEB_JOBS:-3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
prefix=$("$root/tools/web/libs.sh")
# Configured every time (a few seconds), so a new library prefix or compiler is picked up.
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DHH_WERROR=ON \
    -DHH_WEB_LIBS="$prefix" >"$out.configure.log" 2>&1 || {
    echo "Configuring the web build failed; the log is $out.configure.log" >&2
    exit 1
}
cmake --build "$out" -j "$jobs" --target hollowhouse_headless
