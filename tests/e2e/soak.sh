#!/usr/bin/env bash
# Soak: the game plays PIZZA_SOAK_PIZZAS pizzas (default 50) in a row by
# itself on a fresh folder. It exits 0, the save file holds exactly 300 coins
# a pizza, and the resident memory after the last pizza is within 5 % of the
# memory after the first tenth of them (no growth per pizza). By hand:
#   PIZZA_SOAK_PIZZAS=500 bash tests/e2e/soak.sh build/sanitize/pizza-game .
# Under AddressSanitizer the pool of freed blocks it holds back is kept small,
# so the memory measured is the game's and not that pool filling up.
# Usage: bash soak.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
PIZZAS=${PIZZA_SOAK_PIZZAS:-50}
EARLY=$(( PIZZAS / 10 > 1 ? PIZZAS / 10 : 1 ))
export PIZZA_ASSETS="$SRC/assets"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=8"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "soak.sh: $*" >&2
    tail -n 20 "$WORK/run.err" >&2 || true
    exit 1
}

start=$SECONDS
"$GAME" --headless --data-dir "$WORK/data" --autoplay "$PIZZAS" < /dev/null > "$WORK/run.out" 2> "$WORK/run.err" \
    || fail "$PIZZAS pizzas: exit $?"
want=$((PIZZAS * 300))
[ "$(tail -n 1 "$WORK/run.out")" = "autoplay: coins $want saved after $PIZZAS pizzas" ] \
    || fail "$PIZZAS pizzas: last line $(tail -n 1 "$WORK/run.out")"
coins=$(python3 - "$WORK/data/SavedGame.json" "$SRC/tests/e2e" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    print(savecheck.check(sys.argv[1])["Coins"])
except savecheck.BadSave as e:
    sys.exit("bad save: %s" % e)
PY
) || fail "the save file does not check out: $coins"
[ "$coins" = "$want" ] || fail "the save file holds $coins coins, not $want"

resident() { sed -nE "s/^autoplay: pizza $1: coins [0-9]+ saved, resident ([0-9]+) kB$/\1/p" "$WORK/run.out"; }
early=$(resident "$EARLY")
last=$(resident "$PIZZAS")
if [ -z "$early" ] || [ -z "$last" ]; then
    echo "soak.sh: ok, $PIZZAS pizzas in $((SECONDS - start)) s (memory not measured: no /proc here)"
    exit 0
fi
[ $((last * 100)) -le $((early * 105)) ] \
    || fail "resident memory grew from $early kB after pizza $EARLY to $last kB after pizza $PIZZAS"
echo "soak.sh: ok, $PIZZAS pizzas in $((SECONDS - start)) s, resident $early kB after pizza $EARLY, $last kB after pizza $PIZZAS"
