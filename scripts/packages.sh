# SPDX-License-Identifier: GPL-3.0-or-later
# Debian packages, in one place, with the steps that install them and build a preset: sourced by
# the build, test, run and CI scripts.

# Needed to build the engine, the window, all their tests and the Debian package: the window's
# smoke test runs under Xvfb, driven by xdotool; screenshots go through xwd and netpbm; CPack's
# dpkg-shlibdeps step needs dpkg-dev and file.
TELQUINTA_BUILD_PACKAGES=(
    build-essential cmake pkg-config
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-translations-l10n fonts-liberation2
    xvfb xauth xdotool
    x11-apps netpbm
    desktop-file-utils appstream
    dpkg-dev file
)

# The fuzz targets: the build tools, and clang with its libFuzzer and sanitizer runtimes.
TELQUINTA_FUZZ_PACKAGES=(build-essential cmake clang libclang-rt-14-dev)

# Needed by the program itself once installed. packaging/CMakeLists.txt reads this list for the
# Debian package's dependencies, so keep it a plain list of names.
TELQUINTA_RUNTIME_PACKAGES=(qt6-translations-l10n fonts-liberation2)

# Installs whatever of the given packages is missing; as root directly, else via sudo.
telquinta_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds a preset, after the packages are in place. Warnings are errors when
# TELQUINTA_WERROR=1 (as CI sets it), and are not otherwise, whatever an earlier configure chose.
telquinta_build_preset() {
    local preset="$1"
    local werror=OFF
    if [ "${TELQUINTA_WERROR:-0}" = 1 ]; then
        werror=ON
    fi
    cmake --preset "$preset" -DTELQUINTA_WERROR="$werror"
    cmake --build --preset "$preset" -j "$(nproc)"
}
