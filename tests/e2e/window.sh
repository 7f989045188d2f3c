#!/usr/bin/env bash
# The window front end with no display, where the game draws offscreen by
# itself: a short run that ends with a screenshot, and a scripted tap through
# the same pointer path. It clears the display and driver settings the calling
# shell may have exported, so the game's own choice is what runs.
# Usage: bash window.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER
export PIZZA_ASSETS="$SRC/assets"
WORK=$(mktemp -d)
DATA=$(mktemp -d)
trap 'rm -rf "$WORK" "$DATA"' EXIT

fail() { echo "window.sh: $*" >&2; exit 1; }

code=0
"$GAME" --data-dir "$DATA" --seconds 0.5 --screenshot "$WORK/shot.png" > /dev/null 2> "$WORK/err" || code=$?
if grep -qE "this build has no window|no window \(" "$WORK/err"; then
    echo "window.sh: skipped, no window front end here: $(head -1 "$WORK/err")"
    exit 0
fi
[ "$code" -eq 0 ] || { cat "$WORK/err" >&2; fail "windowed run exited with $code"; }
[ "$(head -c 8 "$WORK/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "shot.png is not a PNG"

printf 'wait 0.5\nclick Canvas/Dialog/NoButton\nwait-scene SplashScreen\n' > "$WORK/tap.script"
"$GAME" --data-dir "$DATA" --script "$WORK/tap.script" > /dev/null 2> "$WORK/err" \
    || { cat "$WORK/err" >&2; fail "a scripted tap in the window did not answer the dialog"; }

echo "window.sh: ok"
