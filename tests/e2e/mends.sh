#!/usr/bin/env bash
# The real program shows each mend a player would meet: a mashed stove knob
# still finishes the sauce; a timed level won in its last second pays once;
# Offers answer after level 2; the shop sells through the grown-up gate and
# the test store, the counters follow, and a kept purchase comes back on a
# fresh data folder; the special card bought is the card opened, and its
# level plays and pays. (The loss's coins in the file: frame_levels.sh.)
# Usage: bash mends.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The test store's record is the player's store account: it outlives a data folder.
export PIZZA_TEST_STORE="$WORK/account/purchases.json"

fail() { echo "mends.sh: $*" >&2; exit 1; }

saved() {  # saved FOLDER KEY
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1/SavedGame.json" "$2"
}

run() {  # run NAME SCENE SCRIPT
    "$GAME" --headless --data-dir "$WORK/$1" --scene "$2" --log-scenes --seed 7 --script "$SRC/tests/e2e/$3" \
        > "$WORK/$1.out" 2> "$WORK/$1.err" || { tail -20 "$WORK/$1.err" >&2; fail "$1: the run failed"; }
}

# --- the stove mashed three times: the station leads on to the toppings
run stove Cooking mend_stove_mash.script
grep -qx 'scene: MeetLayers' "$WORK/stove.out" || fail "stove: the sauce station did not lead on"

# --- a last-second win pays once (60 + 6 catches + 2 waves, no time part), then Offers answer
run lastsecond MyMainMenu mend_last_second.script
[ "$(saved "$WORK/lastsecond" Coins)" = 92 ] || fail "last second: Coins is $(saved "$WORK/lastsecond" Coins), not 92"
shown=$(grep -c '^Canvas/OfferPanels/Offer_.* active=1 ' "$WORK/lastsecond.out" || true)
[ "$shown" = 1 ] || fail "Offers after level 2 showed $shown panels, not 1"

# --- the shop, the counters, the special card and its level
run store MyMainMenu mend_store_special.script
[ "$(saved "$WORK/store" RemoveAds)" = True ] || fail "store: No ads was not saved"
[ "$(saved "$WORK/store" EventsUnlocked)" = 2 ] || fail "store: EventsUnlocked is $(saved "$WORK/store" EventsUnlocked)"
coins=$(saved "$WORK/store" Coins)
# 1000 bought, 200 for star 2, then star 2's reward (at least its 200 for the win).
[ "$coins" -ge 1000 ] || fail "store: Coins is $coins: the special level paid nothing"
grep -q "Grown-up gate: answered; opening Buy: 1000 coins" "$WORK/store.err" || fail "store: the gate was not asked"
grep -q '"remove_ads"' "$PIZZA_TEST_STORE" || fail "store: the test store kept no record"

# --- a fresh data folder: the kept purchase comes back, the used-up coins do not
printf 'wait 1\nsave\n' > "$WORK/restore.script"
"$GAME" --headless --data-dir "$WORK/fresh" --scene MyMainMenu --script "$WORK/restore.script" \
    > /dev/null 2> "$WORK/fresh.err" || { tail -20 "$WORK/fresh.err" >&2; fail "fresh: the run failed"; }
[ "$(saved "$WORK/fresh" RemoveAds)" = True ] || fail "fresh: No ads was not restored"
[ "$(saved "$WORK/fresh" Coins)" = 0 ] || fail "fresh: coins came back: $(saved "$WORK/fresh" Coins)"

echo "mends.sh: ok"
