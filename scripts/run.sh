#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, configures, builds and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telquinta_install_packages toolchain build check bench

cmake --preset default
cmake --build --preset default -j "$(nproc)" --target telquinta

program=build/default/window/telquinta
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "telquinta: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
    echo "To start it under Xvfb: xvfb-run -a $program   (scripts/screenshot.sh OUT.png renders it to a picture)" >&2
    exit 1
fi
exec "$program"
