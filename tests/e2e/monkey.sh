#!/usr/bin/env bash
# A child let loose on every scene: the game's own monkey (--monkey) taps,
# presses, drags and releases at random, at a child's pace and in quick
# bursts, from each scene with several seeds, each run from a new data folder.
# A run fails on a crash, a sanitizer report, a save file that is not whole,
# or a soft lock (no control a child can use for 10 s of game time); the seed
# and the command that plays the same run again are printed.
# PIZZA_MONKEY_SECONDS (game seconds a run, 180) and PIZZA_MONKEY_SEEDS
# ("1 2 3") make a longer run by hand; tests/e2e/monkey_known_faults.txt lists
# faults being mended elsewhere.
# Usage: bash monkey.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
export PIZZA_ASSETS="$SRC/assets"
SECONDS_EACH=${PIZZA_MONKEY_SECONDS:-180}
SEEDS=${PIZZA_MONKEY_SEEDS:-"1 2 3"}
KNOWN="$SRC/tests/e2e/monkey_known_faults.txt"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The scenes, as the game lists them for an unknown one.
scenes=$({ "$GAME" --headless --scene '?' 2>&1 || true; } | sed -n "s/.*the scenes are: //p" | tr -d ',')
[ -n "$scenes" ] || { echo "monkey.sh: the game listed no scenes" >&2; exit 1; }

known_fault() {  # known_fault SCENE ERRFILE: the fault is listed as being mended
    local scene=$1 err=$2 s pattern
    while IFS=$'\t' read -r s pattern; do
        case "$s" in ''|'#'*) continue ;; esac
        grep -q "^monkey: seed .*: $pattern.* in $s at " "$err" && return 0
    done < "$KNOWN"
    return 1
}

run_one() {  # run_one SCENE SEED: prints one line, "ok", "known" or "FAIL ..."
    local scene=$1 seed=$2 dir="$WORK/$1-$2" code=0
    mkdir -p "$dir/data"
    timeout 600 "$GAME" --headless --data-dir "$dir/data" --scene "$scene" --monkey "$SECONDS_EACH" --seed "$seed" \
        < /dev/null > "$dir/out" 2> "$dir/err" || code=$?
    local why=""
    if grep -qE "ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer" "$dir/err"; then
        why="a sanitizer report"
    elif [ "$code" -ge 124 ]; then
        why="exit $code (a crash, a signal or the time-out)"
    elif [ -f "$dir/data/SavedGame.json" ] && ! python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$dir/data/SavedGame.json" 2>/dev/null; then
        why="the save file is not whole"
    elif [ "$code" -ne 0 ]; then
        if known_fault "$scene" "$dir/err"; then
            echo "known $scene $seed: $(grep '^monkey: seed' "$dir/err" | head -1)"
            return 0
        fi
        why="exit $code"
    elif ! grep -q "no fault" "$dir/out"; then
        why="no closing line"
    fi
    if [ -z "$why" ]; then echo "ok $scene $seed"; return 0; fi
    echo "FAIL $scene $seed: $why"
    echo "  replay: $GAME --headless --data-dir NEW_FOLDER --scene $scene --monkey $SECONDS_EACH --seed $seed"
    grep -E "^monkey|Sanitizer|runtime error|^#[0-9]+ " "$dir/err" | head -20 | sed 's/^/  /'
}
export -f run_one known_fault
export GAME SECONDS_EACH WORK KNOWN

for scene in $scenes; do for seed in $SEEDS; do echo "$scene $seed"; done; done \
    | xargs -P "${PIZZA_JOBS:-2}" -n 2 bash -c 'run_one "$0" "$1"' > "$WORK/results"

grep '^known' "$WORK/results" >&2 || true
if grep -q '^FAIL' "$WORK/results"; then
    sed -n '/^FAIL/,/^\(ok\|known\)/p' "$WORK/results" | grep -v '^\(ok\|known\)' >&2
    echo "monkey.sh: $(grep -c '^FAIL' "$WORK/results") of $(grep -c '^\(ok\|known\|FAIL\)' "$WORK/results") runs failed" >&2
    exit 1
fi
echo "monkey.sh: ok, $(grep -c '^\(ok\|known\)' "$WORK/results") runs of $SECONDS_EACH s ($(grep -c '^known' "$WORK/results" || true) with a known fault)"
