#!/usr/bin/env bash
# Shared set-up for ./play and ./check: make sure the Debian packages are there,
# then configure and build one preset. Sourced, not run.
TF_PACKAGES="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev libgtest-dev \
libbenchmark-dev fonts-dejavu-core"

tf_missing_packages() {
    local missing=()
    for p in $TF_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

tf_install_packages() {
    local missing
    missing=$(tf_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing: $missing"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null || {
            echo "apt-get install failed for: $missing" >&2
            return 1
        }
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install $missing" >&2
        return 1
    fi
}

# tf_build PRESET [targets...]
tf_build() {
    local preset=$1
    shift
    local extra=()
    [ -n "${CI:-}" ] && extra+=(-DTF_WERROR=ON)
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" "${extra[@]}" >/dev/null || return 1
    elif [ ${#extra[@]} -gt 0 ]; then
        cmake --preset "$preset" "${extra[@]}" >/dev/null || return 1
    fi
    cmake --build "build/$preset" "$@"
}
