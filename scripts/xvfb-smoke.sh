#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under Xvfb on the xcb platform, waits until its window maps, closes it
# through its "Schließen" button (Alt+C) and expects exit status 0. Arguments after the program's
# path are handed to it: the program has no command line of its own and must start all the same.
# Usage: scripts/xvfb-smoke.sh [path-to-telquinta [ARGUMENT...]]   (default: the default preset's
# build, no arguments)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-$here/../build/default/window/telquinta}"
[ $# -gt 0 ] && shift
arguments=("$@")
[ -x "$program" ] || { echo "xvfb-smoke: no program at $program" >&2; exit 2; }

if [ -z "${TELQUINTA_SMOKE_UNDER_XVFB:-}" ]; then
    export TELQUINTA_SMOKE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$program" "${arguments[@]}"
fi

export QT_QPA_PLATFORM=xcb
"$program" "${arguments[@]}" &
pid=$!

window=""
for _ in $(seq 1 200); do
    window="$(xdotool search --onlyvisible --name '^Telquinta$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "xvfb-smoke: the window did not map" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit 1
fi

# The window class names the menu entry, where the caller says which one.
if [ -n "${TELQUINTA_APP_ID:-}" ] &&
    ! xprop -id "$window" WM_CLASS | grep -q "\"$TELQUINTA_APP_ID\"\$"; then
    echo "xvfb-smoke: window class $(xprop -id "$window" WM_CLASS), not $TELQUINTA_APP_ID" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit 1
fi

# Give the window the keyboard, then press the close button's accelerator.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+c

for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "xvfb-smoke: Alt+C did not close the window" >&2
    kill "$pid"
    wait "$pid" || true
    exit 1
fi

status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "xvfb-smoke: the program ended with exit status $status" >&2
    exit 1
fi
echo "xvfb-smoke: the window mapped and closed through its close button; exit status 0${arguments:+ (arguments: ${arguments[*]})}"
