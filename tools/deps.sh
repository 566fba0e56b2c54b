# Installs the Debian packages the game needs and that are missing. Sourced by ./play and ./test.

HH_PACKAGES=(cmake g++ make pkg-config libsqlite3-dev libglm-dev librecast-dev libbullet-dev
             libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core)
HH_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri clang-format)
# The web build: Emscripten, and what turns the Debian source packages of its libraries into
# WebAssembly (tools/web/libs.sh). Only the web build and its tests need them.
HH_WEB_PACKAGES=(emscripten nodejs python3 dpkg-dev tcl)

hh_missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            echo "$pkg"
        fi
    done
}

hh_install_packages() {
    local missing
    missing=$(hh_missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $(echo $missing | tr '\n' ' ')"
    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing and sudo is not available: $missing" >&2
            echo "Install them as root with apt-get, then run this again." >&2
            return 1
        fi
        apt=(sudo apt-get)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${apt[@]}" update -q || return 1
    # shellcheck disable=SC2086
    "${apt[@]}" install -y -q --no-install-recommends $missing || return 1
}

# Installs the web build's packages and fetches and builds its libraries (cached). Says in one
# line why when that cannot be done, and fails, so the caller goes on without the web.
hh_install_web() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    if ! hh_install_packages "${HH_WEB_PACKAGES[@]}" >/dev/null 2>&1 || ! command -v emcc >/dev/null; then
        echo "Web tests skipped: emscripten could not be installed"
        return 1
    fi
    if ! HH_WEB_JOBS=$(hh_jobs) "$root/tools/web/libs.sh" >/dev/null; then
        echo "Web tests skipped: the web libraries could not be built (see the line above)"
        return 1
    fi
}

hh_jobs() {
    nproc 2>/dev/null || echo 2
}
