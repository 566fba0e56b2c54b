# Fetches the Debian source packages listed in tools/web/versions into the web cache, through a
# private apt configuration: its own deb-src list, state and cache folders, so nothing of the
# machine's apt setup is read or written. Sourced by tools/web/libs.sh.

hh_web_cache() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/hollowhouse/web"
}

# The mirror the machine's apt uses, so the sources come from the same place as the packages.
hh_web_mirror() {
    local uri
    uri=$(grep -hs '^URIs:.*/debian$' /etc/apt/sources.list.d/*.sources | head -n1 | awk '{print $2}')
    [ -z "$uri" ] && uri=$(grep -hs '^deb .*/debian ' /etc/apt/sources.list | head -n1 | awk '{print $2}')
    echo "${uri:-http://deb.debian.org/debian}"
}

hh_web_apt_config() {
    local root=$1 mirror
    mirror=$(hh_web_mirror)
    mkdir -p "$root/etc/preferences.d" "$root/state/lists/partial" "$root/cache/archives/partial"
    cat >"$root/etc/sources.sources" <<SRC
Types: deb-src
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: ${mirror%/debian}/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    cat >"$root/apt.conf" <<CONF
Dir::Etc "$root/etc";
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$root/etc";
Dir::Etc::preferencesparts "$root/etc/preferences.d";
Dir::State "$root/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$root/cache";
Debug::NoLocking "true";
CONF
}

hh_web_versions() {
    grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/versions" | awk 'NF == 2'
}

# Downloads and unpacks each listed source package once; later calls find it unpacked. With
# HH_WEB_NO_FETCH set (in tests) a missing one is an error instead of a download.
hh_web_fetch_sources() {
    local cache apt_root src name version
    cache=$(hh_web_cache)
    apt_root="$cache/apt"
    src="$cache/src"
    mkdir -p "$src"
    local need=0
    while read -r name version; do
        [ -f "$src/$name-$version/.unpacked" ] || need=1
    done < <(hh_web_versions)
    [ "$need" = 0 ] && return 0
    if [ -n "${HH_WEB_NO_FETCH:-}" ]; then
        echo "The web libraries' sources are not fetched yet: run tools/web/libs.sh (./test does)" >&2
        return 1
    fi
    command -v dpkg-source >/dev/null || hh_install_packages dpkg-dev || return 1
    hh_web_apt_config "$apt_root"
    echo "Fetching the web libraries' Debian sources into $src"
    APT_CONFIG="$apt_root/apt.conf" apt-get -q update >"$apt_root/update.log" 2>&1 || {
        echo "apt-get update for the source lists failed (see $apt_root/update.log)" >&2
        return 1
    }
    while read -r name version; do
        [ -f "$src/$name-$version/.unpacked" ] && continue
        local dl="$cache/download/$name-$version"
        mkdir -p "$dl"
        (cd "$dl" && APT_CONFIG="$apt_root/apt.conf" apt-get -q source --download-only \
            "$name=$version" >download.log 2>&1) || {
            echo "Could not download the source of $name $version (see $dl/download.log)" >&2
            return 1
        }
        rm -rf "$src/$name-$version"
        dpkg-source --no-check -x "$dl"/*.dsc "$src/$name-$version" >"$dl/unpack.log" 2>&1 || {
            echo "Could not unpack $name $version (see $dl/unpack.log)" >&2
            return 1
        }
        rm -f "$src/${name}_"*  # dpkg-source leaves copies of the original tarballs there
        touch "$src/$name-$version/.unpacked"
    done < <(hh_web_versions)
}
