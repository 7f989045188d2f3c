#!/usr/bin/env bash
# The game plays the whole pizza chain by itself on an empty data folder:
# one pizza leaves 300 coins in the save file, three leave 900, each run prints
# the scenes it reached and exits 0; a run that cannot finish exits 1 and says
# where it stuck. Headless: in the window the same run goes at real speed
# (two minutes a pizza), a demo rather than a test.
# Usage: bash autoplay.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
export PIZZA_ASSETS="$SRC/assets"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "autoplay.sh: $*" >&2; exit 1; }

coins() {
    python3 - "$1" "$SRC/tests/e2e" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    print(savecheck.check(sys.argv[1])["Coins"])
except savecheck.BadSave as e:
    sys.exit("bad save: %s" % e)
PY
}

CHAIN="Consent SplashScreen MainMenu Selection ProductSelection Prepation Cooking MeetLayers"

# --- one pizza
mkdir "$WORK/one"
"$GAME" --headless --autoplay --data-dir "$WORK/one" > "$WORK/one.out" 2> "$WORK/one.err" \
    || { cat "$WORK/one.out" "$WORK/one.err" >&2; fail "one pizza: exit $?"; }
for scene in $CHAIN; do
    grep -qx "autoplay: pizza 1: $scene" "$WORK/one.out" || fail "one pizza: never reached $scene"
done
[ "$(tail -n 1 "$WORK/one.out")" = "autoplay: coins 300 saved after 1 pizza" ] || fail "one pizza: last line $(tail -n 1 "$WORK/one.out")"
[ "$(coins "$WORK/one/SavedGame.json")" = 300 ] || fail "one pizza: the save file does not hold 300 coins"

# --- three pizzas in a row, home and back
mkdir "$WORK/three"
"$GAME" --headless --autoplay 3 --data-dir "$WORK/three" > "$WORK/three.out" 2> "$WORK/three.err" \
    || { cat "$WORK/three.out" "$WORK/three.err" >&2; fail "three pizzas: exit $?"; }
[ "$(grep -c ": MeetLayers$" "$WORK/three.out")" = 3 ] || fail "three pizzas: not three toppings stations"
[ "$(coins "$WORK/three/SavedGame.json")" = 900 ] || fail "three pizzas: the save file does not hold 900 coins"

# --- a chain that cannot go on: no pizza menu to play from
set +e
"$GAME" --headless --autoplay --scene MotionDemo --data-dir "$WORK/stuck" > "$WORK/stuck.out" 2> "$WORK/stuck.err"
code=$?
set -e
[ "$code" = 1 ] || fail "a stuck run exited $code, not 1"
grep -qx "autoplay: stuck in MotionDemo" "$WORK/stuck.out" || fail "a stuck run does not say where"

echo "autoplay.sh: ok"
