#!/usr/bin/env bash
# The game frame through the real program: from the pizza menu's Arcade
# button to the arcade's menu, chef, level 1 won through
# its own play with the next level opened in the save file; then a timed
# level lost on the clock.
# Usage: bash frame_levels.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "frame_levels.sh: $*" >&2; exit 1; }

saved() {  # saved FOLDER KEY
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1/SavedGame.json" "$2"
}

# --- a won first level
DATA="$WORK/win"
"$GAME" --headless --data-dir "$DATA" --scene MainMenu --log-scenes --seed 7 \
    --script "$SRC/tests/e2e/frame_win.script" > "$WORK/win.out" 2> "$WORK/win.err" \
    || { cat "$WORK/win.err" >&2; fail "the winning run failed"; }
printf 'scene: MainMenu\nscene: MyMainMenu\nscene: MyPlayerSelection\nscene: MyLevelSelection\nscene: MyGamePlay\n' \
    | diff - "$WORK/win.out" || fail "winning run: unexpected scene changes"
[ "$(saved "$DATA" LevelsUnlocked)" = 2 ] || fail "LevelsUnlocked is $(saved "$DATA" LevelsUnlocked), not 2"
[ "$(saved "$DATA" Coins)" = 82 ] || fail "Coins is $(saved "$DATA" Coins), not 82"

# --- a timed level lost on the clock
DATA="$WORK/lose"
"$GAME" --headless --data-dir "$DATA" --scene MyMainMenu --script "$SRC/tests/e2e/frame_timeout.script" \
    > "$WORK/lose.out" 2> "$WORK/lose.err" || { cat "$WORK/lose.err" >&2; fail "the timed run failed"; }
# A loss opens nothing more than the unlock-all did; its five coins are in the file at once.
[ "$(saved "$DATA" LevelsUnlocked)" = 20 ] || fail "lost run: LevelsUnlocked is $(saved "$DATA" LevelsUnlocked)"
[ "$(saved "$DATA" Coins)" = 5 ] || fail "lost run: Coins is $(saved "$DATA" Coins), not the loss's 5"

echo "frame_levels.sh: ok"
