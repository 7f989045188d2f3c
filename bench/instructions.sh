#!/usr/bin/env bash
# Instructions per frame of every scene a player meets, counted by callgrind:
# the same on every machine, so a change shows even on a busy one. A logic
# frame is bench_logic's (headless, nothing drawn), a drawn frame bench_frame's
# (SDL's software renderer, 1280x720, offscreen).
# The last line is the floor: a scene with only its camera, cleared and presented.
# Usage: bench/instructions.sh [LOGIC_FRAMES [DRAWN_FRAMES]] (600 and 60), after a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
logic_frames=${1:-600}
drawn_frames=${2:-60}
bin=build/release/bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
scenes=$("$bin/bench_logic" --benchmark_list_tests=true | sed -n 's|^BM_LogicFrame/\([^/]*\).*|\1|p' | uniq)
count() {  # count PROGRAM SYMBOL SCENE FRAMES: instructions inside SYMBOL per frame
    valgrind --tool=callgrind --toggle-collect="$2" --callgrind-out-file="$out/$1.$3.out" \
        "$bin/$1" --instructions "$3" "$4" >"$out/$1.$3.log" 2>&1 || { echo "failed: $1 $3" >&2; return 1; }
}
for scene in $scenes; do
    count bench_logic pz_logic_frame "$scene" "$logic_frames" &
    count bench_frame pz_drawn_frame "$scene" "$drawn_frames" &
done
count bench_frame pz_drawn_frame Floor "$drawn_frames" &  # the canvas cleared and presented, nothing drawn
wait
per_frame() { echo $(( $(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out/$1.$2.out") / $3 )); }
printf '%-18s %22s %22s\n' scene "logic instructions/frame" "drawn instructions/frame"
for scene in $scenes; do
    printf '%-18s %22d %22d\n' "$scene" "$(per_frame bench_logic "$scene" "$logic_frames")" \
        "$(per_frame bench_frame "$scene" "$drawn_frames")"
done
floor=$(per_frame bench_frame Floor "$drawn_frames")
printf '%-18s %22s %22d\n' "Floor" "-" "$floor"
