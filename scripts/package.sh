#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the default preset: build/default/telquinta_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telquinta_install_packages "${TELQUINTA_BUILD_PACKAGES[@]}"

telquinta_build_preset default

cd build/default
# A package left from another version would leave two files for the installer to choose from.
rm -f telquinta_*.deb
cpack -G DEB
echo "Debian package: build/default/$(ls telquinta_*.deb)"
