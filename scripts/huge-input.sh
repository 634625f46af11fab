#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the window on huge input, on Qt's offscreen platform: for functions 0, 1 and 3 and for
# 1 and 4 MiB of text, the time to paste and to run and the peak memory, one process each; then
# the input that grows the most (digits through function 0), which the window refuses.
# Usage: scripts/huge-input.sh [path-to-telquinta_huge_input]   (default: the default preset's build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="${1:-$here/../build/default/tools/telquinta_huge_input}"
[ -x "$tool" ] || { echo "huge-input: no tool at $tool (build the default preset)" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR="$(mktemp -d)" # Qt wants it private to the user; mktemp makes it so
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

for function in 0 1 3; do
    for mib in 1 4; do
        "$tool" "$function" "$mib"
    done
done
"$tool" 0 4 digits
