#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, configures, builds and runs every test of the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telquinta_install_packages toolchain build check bench

telquinta_build_preset default
ctest --preset default -j "$(nproc)"
