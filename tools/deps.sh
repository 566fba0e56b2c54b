# Installs the Debian packages the game needs and that are missing. Sourced by ./play and ./test.

HH_PACKAGES=(cmake g++ make pkg-config libsqlite3-dev libglm-dev librecast-dev libbullet-dev
             libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core)
HH_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri clang-format)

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

hh_jobs() {
    nproc 2>/dev/null || echo 2
}
