#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (fuzz preset) and runs each for the given number of seconds (default
# 60) on a copy of its seed corpus in the build folder. Fails on the first crash or broken
# invariant, naming the input that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telquinta_install_packages toolchain fuzz

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
    exit 2
fi

telquinta_build_preset fuzz

build=build/fuzz
runs="$build/runs"
for seeds in fuzz/corpus/*/; do
    target="$(basename "$seeds")"
    work="$runs/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp -R "$seeds". "$work/corpus/"
    echo "== fuzz_$target for ${seconds}s"
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1; then
        tail -n 40 "$work/log" >&2
        echo "fuzz_$target failed; the input is in $work/artifacts/, the log in $work/log" >&2
        exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE' "$work/log" || true
done
echo "All fuzz targets ran ${seconds}s each without a crash."
