#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command against a private PulseAudio server with one null sink as the default output,
# started here and ended when the command ends: the sound tests play into it and record its
# monitor. Works as root and without a desktop session (no D-Bus, no other server needed).
# Usage: scripts/pulse-test.sh COMMAND [ARGUMENT...]
set -euo pipefail
[ $# -gt 0 ] || { sed -n '3,6p' "$0" >&2; exit 2; }
command -v pulseaudio >/dev/null || { echo "pulse-test: pulseaudio is not installed" >&2; exit 2; }

dir="$(mktemp -d "${TMPDIR:-/tmp}/telquinta-pulse.XXXXXX")"
mkdir -m 700 "$dir/runtime" "$dir/home"
server=""
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap finish EXIT

# A private runtime and home, so that nothing of another server or user is found or touched.
export XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" PULSE_SERVER="unix:$dir/native"
unset PULSE_SINK PULSE_SOURCE DBUS_SESSION_BUS_ADDRESS
# -n: none of the system's configuration; the server neither ends when idle nor suspends the sink.
pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --disable-shm=yes \
    --log-target=stderr --log-level=error \
    --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    --load="module-null-sink sink_name=null" \
    2>"$dir/server.log" &
server=$!

for _ in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    echo "pulse-test: the server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
pactl set-default-sink null

status=0
"$@" || status=$?
exit "$status"
