#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start-up against a bare Qt window, on an Xvfb screen of its own, or with
# --offscreen on Qt's offscreen platform (a screen as large as the tests'):
#   scripts/start-up.sh [--offscreen] [RUNS]      (build the default preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
bench="build/default/bench/start_up_bench"
if [ ! -x "$bench" ]; then
    echo "$bench is missing: cmake --build --preset default --target start_up_bench" >&2
    exit 1
fi
offscreen=""
if [ "${1:-}" = "--offscreen" ]; then
    offscreen=1
    shift
fi
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
if [ -n "$offscreen" ]; then
    XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM="offscreen:configfile=$PWD/window/testing/offscreen-screen.json" \
        "$bench" "${1:-15}"
else
    XDG_RUNTIME_DIR="$runtime" xvfb-run -a -s "-screen 0 1920x1200x24" "$bench" "${1:-15}"
fi
