#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Wayland smoke program on a headless Weston and checks what the window told the
# compositor: its app id is the menu entry's name, and the message box was made the window's
# child. Usage: scripts/weston-smoke.sh SMOKE-PROGRAM APP-ID
set -euo pipefail
program="${1:?usage: scripts/weston-smoke.sh SMOKE-PROGRAM APP-ID}"
app_id="${2:?usage: scripts/weston-smoke.sh SMOKE-PROGRAM APP-ID}"
[ -x "$program" ] || { echo "weston-smoke: no program at $program" >&2; exit 2; }

runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
socket="telquinta-smoke-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null || true; wait "$compositor" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 1 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$compositor" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston-smoke: the compositor did not start" >&2; exit 1; }

status=0
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" 2>"$runtime/protocol.log" || status=$?
grep -v '^\[' "$runtime/protocol.log" >&2 || true
if [ "$status" -ne 0 ]; then
    echo "weston-smoke: the program ended with exit status $status" >&2
    exit 1
fi
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$runtime/protocol.log" ||
    { echo "weston-smoke: no app id $app_id" >&2; exit 1; }
grep -q 'xdg_toplevel@[0-9]*\.set_parent(xdg_toplevel@[0-9]*)' "$runtime/protocol.log" ||
    { echo "weston-smoke: the message box was not made the window's child" >&2; exit 1; }
echo "weston-smoke: native Wayland window with app id $app_id, the box its child; exit status 0"
