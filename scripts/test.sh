#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test of the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telquinta_install_packages "${TELQUINTA_BUILD_PACKAGES[@]}"

werror=OFF
if [ "${TELQUINTA_WERROR:-0}" = 1 ]; then
    werror=ON
fi
cmake --preset default -DTELQUINTA_WERROR="$werror"
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)"
