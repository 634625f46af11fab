#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on a small X screen with a window manager: Xvfb at 1366 x 768, the commonest
# school laptop, with openbox placing and framing the windows, on the xcb platform.
# Usage: scripts/small-screen.sh TEST-PROGRAM [ARGUMENT...]
set -euo pipefail
[ $# -gt 0 ] && [ -x "$1" ] || { echo "small-screen: no test program given" >&2; exit 2; }

if [ -z "${TELQUINTA_SMALL_SCREEN_UNDER_XVFB:-}" ]; then
    export TELQUINTA_SMALL_SCREEN_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The window manager owns the screen once it has set its supporting window.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
