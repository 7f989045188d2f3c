#!/usr/bin/env bash
# Instructions per logic frame of every scene a player meets, counted by
# callgrind: the same on every machine, so a change shows even on a busy one.
# Usage: bench/instructions.sh [FRAMES] (600 by default), after a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-600}
bin=build/release/bench/bench_logic
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
scenes=$("$bin" --benchmark_list_tests=true | sed -n 's|^BM_LogicFrame/\([^/]*\).*|\1|p' | uniq)
for scene in $scenes; do
    valgrind --tool=callgrind --toggle-collect=pz_logic_frame --callgrind-out-file="$out/$scene.out" \
        "$bin" --instructions "$scene" "$frames" >"$out/$scene.log" 2>&1 &
done
wait
printf '%-18s %14s\n' scene instructions/frame
for scene in $scenes; do
    total=$(sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$out/$scene.out" | head -n 1)
    printf '%-18s %14d\n' "$scene" $((total / frames))
done
