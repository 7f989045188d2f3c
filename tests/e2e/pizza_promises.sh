#!/usr/bin/env bash
# What a child and a parent were promised, played by the real program:
#  - the toppings laid are on the pizza in the oven (open, and through the
#    shut door's glass) and on the table (the
#    pixels under a laid olive are the olive's, not the kind's stock picture);
#  - a tap in the middle of the served pizza bites there;
#  - the house button on every pizza screen asks, and a yes goes home;
#  - Escape closes the open dialog, and only it; with none open it goes back
#    one screen, asking first only where the work on this one would be lost,
#    and a meal eaten after going back pays once;
#  - one Buy scans all ten items;
#  - with Sound (and Music) off the pizza chain is silent: the sound SDL's disk
#    driver records is all zeros, while with Sound on the same taps are heard.
# Usage: bash pizza_promises.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "pizza_promises.sh: $*" >&2; exit 1; }
headless() {  # headless NAME SCENE: runs $WORK/NAME.script from SCENE in a fresh folder
    "$GAME" --headless --data-dir "$WORK/$1.data" --seed 1 --scene "$2" --script "$WORK/$1.script" \
        >"$WORK/$1.out" 2>"$WORK/$1.err" || { tail -5 "$WORK/$1.err" >&2; fail "$1: the run failed"; }
}
window() {  # window NAME SCENE [DATA]: the same in an offscreen window, with a screenshot
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=${AUDIO:-dummy} "$GAME" --data-dir "${3:-$WORK/$1.data}" --seed 1 \
        --scene "$2" --script "$WORK/$1.script" --screenshot "$WORK/$1.png" >"$WORK/$1.out" 2>"$WORK/$1.err" \
        || { tail -5 "$WORK/$1.err" >&2; fail "$1: the windowed run failed"; }
}

if ! "$GAME" --data-dir "$WORK/probe" --seconds 0.05 >/dev/null 2>"$WORK/probe.err" \
        || grep -qE "this build has no window|no window \(" "$WORK/probe.err"; then
    echo "pizza_promises.sh: skipped, no window front end here: $(head -1 "$WORK/probe.err")"
    exit 0
fi

# --- the child's own pizza, in the oven and on the table
{
    echo "wait 1"
    for b in Cheese:9 Olives:7 Meat:7 Capsicum:7; do
        for ((i = 0; i < ${b#*:}; i++)); do echo "click Canvas/ToppingPanel/Scroller/${b%:*}Button"; done
    done
    echo "click Canvas/ToppingPanel/Next"
    echo "wait 1"
    echo "print Canvas/OvenPanel/OpenOven/OvenToppings/Olive1"
    echo "print Canvas/OvenPanel/OpenOven/OvenSauce"
} >"$WORK/oven.script"
window oven MeetLayers
sed -e '$d' "$WORK/oven.script" | sed -e '$d' >"$WORK/served.script"
printf 'click Canvas/OvenPanel/CloseOven\nexpect-active Canvas/OvenPanel/ClosedOven/BakingToppings/Olive1\nwait 0.5\nclick Canvas/OvenPanel/LoadServe\nwait 1\nprint ServePanel/Pizza/Olive1\nprint ServePanel/Bites\n' \
    >>"$WORK/served.script"
window served MeetLayers
cp "$WORK/served.script" "$WORK/bitten.script"
printf 'click ServePanel/Bites\nwait 0.5\n' >>"$WORK/bitten.script"
window bitten MeetLayers

# A screen pixel (top left, y down) from a printed position (middle, y up).
pixel() { sed -n "s|^$1 .*pos=(\([-0-9.]*\),\([-0-9.]*\),.*|\1 \2|p" "$2" | awk '{ printf "%d %d", 640 + $1, 360 - $2 }'; }
rgb() { python3 "$SRC/tests/e2e/pixels.py" "$WORK/$1.png" $2; }
# An olive is black and grey; the sauce and the stock cheese under it are red and yellow.
olive() { read -r r g b <<<"$1"; [ "$r" -lt 170 ] && [ $((r > g ? r - g : g - r)) -lt 40 ] && [ $((g > b ? g - b : b - g)) -lt 40 ]; }
white() { read -r r g b <<<"$1"; [ "$r" -gt 235 ] && [ "$g" -gt 235 ] && [ "$b" -gt 235 ]; }

at=$(pixel Canvas/OvenPanel/OpenOven/OvenToppings/Olive1 "$WORK/oven.out")
[ -n "$at" ] || fail "no olive in the oven to look at"
c=$(rgb oven "$at")
olive "$c" || fail "in the oven the first olive's place is $c, not an olive (the plain sauce would be red)"
# On the table: the stock margherita has its cheese there; the child's pizza has the olive.
at=$(pixel ServePanel/Pizza/Olive1 "$WORK/served.out")
c=$(rgb served "$at")
olive "$c" || fail "on the table the first olive's place is $c, not the olive that was laid"
middle=$(pixel ServePanel/Bites "$WORK/served.out")
before=$(rgb served "$middle")
after=$(rgb bitten "$middle")
! white "$before" || fail "the middle of the served pizza is white before any bite"
white "$after" || fail "a tap in the middle did not bite there: the plate would show white, it is $after"

# --- home from every pizza screen, asking first
for scene in Selection ProductSelection Prepation Cooking MeetLayers; do
    printf 'wait 1\nexpect-inactive Canvas/HomePanel\nclick Canvas/HomeButton\nexpect-active Canvas/HomePanel\n%s\n' \
        "expect-scene $scene" >"$WORK/home-$scene.script"
    printf 'click Canvas/HomePanel/Dialog/GoHome\nwait-scene MainMenu 10\n' >>"$WORK/home-$scene.script"
    headless "home-$scene" "$scene"
done

# --- Escape closes the dialog on top
printf 'wait 1\nclick Canvas/Kinds/Kind5\nexpect-active Canvas/BuyPanel\nkey escape\nframes 2\n%s\n' \
    "expect-inactive Canvas/BuyPanel" >"$WORK/escape.script"
printf 'expect-inactive Canvas/HomePanel\nexpect-scene Selection\n' >>"$WORK/escape.script"
headless escape Selection

# --- Escape with no dialog open: one screen back (NAME SCENE WHERE ASKS STEPS...)
back() {
    local name=$1 scene=$2 where=$3 asks=$4; shift 4
    { echo "wait 1"; printf '%s\n' "$@"; echo "key escape"; echo "frames 2"; } >"$WORK/back-$name.script"
    if [ "$asks" = ask ]; then
        # Escape on the question closes only the question; Stay does too; then the yes goes.
        printf '%s\n' "expect-active Canvas/BackPanel" "key escape" "frames 2" "expect-inactive Canvas/BackPanel" \
            "expect-scene $scene" "key escape" "frames 2" "click Canvas/BackPanel/Dialog/Stay" \
            "expect-inactive Canvas/BackPanel" "key escape" "frames 2" "click Canvas/BackPanel/Dialog/GoBack" \
            >>"$WORK/back-$name.script"
    else
        echo "expect-inactive Canvas/BackPanel" >>"$WORK/back-$name.script"
    fi
    printf 'wait-scene %s 10\n' "$where" >>"$WORK/back-$name.script"
    headless "back-$name" "$scene"
}
back choice Selection MainMenu no
back shop-empty ProductSelection Selection no
back shop ProductSelection Selection ask "drag Shelves/Flour Basket"
back dough-fresh Prepation ProductSelection no
back dough Prepation ProductSelection ask "drag Canvas/MixingPanel/Flour Canvas/MixingPanel/Bowl"
back sauce-fresh Cooking Prepation no
back sauce Cooking Prepation ask "click Canvas/CookingPanel/StoveButton"
back toppings-fresh MeetLayers Cooking no
back toppings MeetLayers Cooking ask "click Canvas/ToppingPanel/Scroller/CheeseButton"
# The oven goes back to fresh toppings; the table to the open oven, the child's
# toppings still on; a meal eaten after that pays once, and then back is home.
sed -e '$d' "$WORK/oven.script" | sed -e '$d' >"$WORK/back-oven.script"
printf '%s\n' "key escape" "frames 2" "click Canvas/BackPanel/Dialog/GoBack" "wait 3" "expect-active Canvas/ToppingPanel" \
    "expect-inactive Canvas/OvenPanel" "expect-inactive Canvas/ToppingPanel/Cheese1" "expect-inactive Canvas/ToppingPanel/Next" \
    "expect-scene MeetLayers" >>"$WORK/back-oven.script"
headless back-oven MeetLayers
{
    sed -e '$d' "$WORK/served.script" | sed -e '$d'
    echo "click ServePanel/Bites/Spot1"
    echo "click ServePanel/Bites/Spot2"
    printf '%s\n' "key escape" "frames 2" "click Canvas/BackPanel/Dialog/GoBack" "frames 2" "expect-active Canvas/OvenPanel" \
        "expect-active Canvas/OvenPanel/OpenOven/OvenToppings/Olive1" "expect-inactive Canvas/OvenPanel/LoadServe" \
        "expect-inactive ServePanel" "click Canvas/OvenPanel/CloseOven" "wait 0.5" "click Canvas/OvenPanel/LoadServe" \
        "wait 1"
    # The two bites were undone: nine more do not finish it, the tenth does.
    for i in $(seq 1 9); do echo "click ServePanel/Bites/Spot$i"; done
    printf '%s\n' "wait 3" "expect-inactive Canvas/LevelComplete" "click ServePanel/Bites/Spot10" "wait 3" \
        "expect-active Canvas/LevelComplete" "key escape" "frames 2" "expect-inactive Canvas/BackPanel" \
        "wait-scene MainMenu 10"
} >"$WORK/back-table.script"
headless back-table MeetLayers
coins=$(python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['Coins'])" "$WORK/back-table.data/SavedGame.json")
[ "$coins" = 300 ] || fail "a meal eaten again after going back paid $coins coins, not 300 once"

# --- one Buy for the whole basket
{
    echo "wait 1"
    for n in Flour Oil Soda Cheese Tomato Onion Pepper Mushroom Olives Basil; do echo "drag Shelves/$n Basket"; done
    echo "wait 8"
    echo "expect-active Canvas/BuyButton"
    echo "click Canvas/BuyButton"
    echo "wait 100"
    echo "expect-inactive Canvas/BuyButton"
    echo "expect-active Canvas/NextButton"
} >"$WORK/buy.script"
headless buy ProductSelection

# --- Sound off: the same taps, recorded by the disk driver
printf 'wait 1\nclick Canvas/SettingsButton\nclick Canvas/SettingsPanel/Dialog/MusicButton\nwait 0.2\n' >"$WORK/music-off.script"
headless music-off MainMenu
cp -r "$WORK/music-off.data" "$WORK/all-off.data"
printf 'wait 1\nclick Canvas/SettingsButton\nclick Canvas/SettingsPanel/Dialog/SoundButton\nwait 0.2\n' >"$WORK/all-off.script"
"$GAME" --headless --data-dir "$WORK/all-off.data" --scene MainMenu --script "$WORK/all-off.script" >/dev/null 2>&1 \
    || fail "could not switch the sound off"
printf 'wait 0.5\nclick Canvas/Kinds/Kind1\nwait 0.3\nclick Canvas/Kinds/Kind2\nwait 0.3\nclick Canvas/NextButton\nwait-scene ProductSelection\ndrag Shelves/Flour Basket\nwait 0.5\n' \
    >"$WORK/taps.script"
silent() { python3 -c "import sys; d = open(sys.argv[1], 'rb').read(); sys.exit(0 if d and not any(d) else 1)" "$1"; }
for run in music-off all-off; do
    cp "$WORK/taps.script" "$WORK/taps-$run.script"
    SDL_DISKAUDIOFILE="$WORK/$run.raw" AUDIO=disk window "taps-$run" Selection "$WORK/$run.data"
    [ -s "$WORK/$run.raw" ] || fail "$run: the disk driver recorded nothing"
done
! silent "$WORK/music-off.raw" || fail "with Sound on the taps were not heard: the recording proves nothing"
silent "$WORK/all-off.raw" || fail "with Sound and Music off the pizza chain still made a sound"

echo "pizza_promises.sh: ok"
