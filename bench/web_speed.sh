#!/usr/bin/env bash
# The web build's speed and size beside the native game: headless autoplay of
# N pizzas (10 by default, PIZZA_BENCH_PIZZAS=N) timed five times each, the
# best wall time kept, in the native program and under Node; then the wasm
# file, whole and gzipped. The start-up (Node compiling the wasm) is timed
# apart, as a run of no pizza.
# Usage: bash web_speed.sh <pizza-game binary> <build/web/pizza.mjs>
set -euo pipefail

NATIVE=$1
WEB=$2
PIZZAS=${PIZZA_BENCH_PIZZAS:-10}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export PIZZA_ASSETS
PIZZA_ASSETS=${PIZZA_ASSETS:-$(cd "$(dirname "$0")/.." && pwd)/assets}

best() {  # best RUNS COMMAND...: the shortest wall time in seconds
    local runs=$1 best="" t
    shift
    for ((i = 0; i < runs; i++)); do
        rm -rf "$WORK/data" && mkdir "$WORK/data"
        local start end
        start=$(date +%s.%N)
        "$@" --data-dir "$WORK/data" > /dev/null 2>&1
        end=$(date +%s.%N)
        t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
        if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    echo "$best"
}

native=$(best 5 "$NATIVE" --headless --autoplay "$PIZZAS")
web=$(best 5 node "$WEB" --headless --autoplay "$PIZZAS")
start=$(best 5 node "$WEB" --headless --seconds 0)
wasm=$(dirname "$WEB")/pizza.wasm
size=$(stat -c %s "$wasm")
gz=$(gzip -9 -c "$wasm" | wc -c)
# 135 s of game time a pizza
awk -v n="$PIZZAS" -v a="$native" -v b="$web" -v s="$start" -v size="$size" -v gz="$gz" 'BEGIN {
    printf "web_speed: autoplay %d pizzas: native %.3f s (%.0fx real time), Node %.3f s (%.0fx real time, start-up %.3f s): the web build at %.0f%% of native speed\n", n, a, n * 135 / a, b, n * 135 / b, s, 100 * a / b
    printf "web_speed: pizza.wasm %.2f MB, %.2f MB gzipped (-9)\n", size / 1048576, gz / 1048576
}'

