#!/usr/bin/env bash
# Shared set-up for ./play and ./check: make sure the Debian packages are there, then
# configure and build one preset. Sourced, not run.
TF_PACKAGES="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
libsdl2-mixer-dev libpng-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev libgtest-dev \
libbenchmark-dev fonts-dejavu-core clang-format clang-tidy python3"

tf_missing_packages() {
    local missing=()
    for p in $TF_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

# Only the fuzz step of .ci/run (fuzz/run) needs these; ./play and ./check do not.
TF_FUZZ_PACKAGES="clang libclang-rt-14-dev"

# Installs what is missing when run as root; otherwise prints the one line to run.
# With an argument, installs those packages instead of the game's.
tf_install_packages() {
    local TF_PACKAGES="${1:-$TF_PACKAGES}"
    if ! command -v dpkg-query >/dev/null; then
        echo "This needs a Debian-based system (dpkg and apt-get). Packages: $TF_PACKAGES" >&2
        return 1
    fi
    local missing
    missing=$(tf_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing: $missing"
        if ! { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null; }; then
            echo "apt-get install failed for: $missing" >&2
            return 1
        fi
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install $missing" >&2
        return 1
    fi
}

# The compiler and libFuzzer runtime for fuzz/run.
tf_install_fuzz_packages() {
    tf_install_packages "$TF_FUZZ_PACKAGES"
}

# tf_build PRESET [cmake --build arguments...]
# Configures build/PRESET when needed (warnings are errors when $CI is set) and builds.
# The build's output goes to build/PRESET.log; on failure its end is shown.
tf_build() {
    local preset=$1
    shift
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    mkdir -p build
    local log="build/$preset.log"
    if [ ! -f "build/$preset/build.ninja" ] ||
        ! grep -q "^TF_WERROR:BOOL=$werror\$" "build/$preset/CMakeCache.txt" 2>/dev/null; then
        if ! cmake --preset "$preset" -DTF_WERROR=$werror >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "Configuring failed; the whole output is in $log" >&2
            return 1
        fi
    fi
    echo "Building ($preset)..."
    if ! cmake --build "build/$preset" "$@" >>"$log" 2>&1; then
        grep -E "error|FAILED" "$log" | head -n 30 >&2
        echo "The build failed; the whole output is in $log" >&2
        return 1
    fi
}
