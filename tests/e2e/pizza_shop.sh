#!/usr/bin/env bash
# The pizza chain's first half through the real program (pizza_shop.script):
# consent, splash, menu, an open kind, the grocery shop and its checkout, on
# to "Prepation". Headless first, then again in the window (offscreen when
# there is no display).
# Usage: bash pizza_shop.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
SCRIPT="$SRC/tests/e2e/pizza_shop.script"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "pizza_shop.sh: $*" >&2; exit 1; }

check_run() {  # <label> <stdout> <data dir>
    printf 'scene: Consent\nscene: SplashScreen\nscene: MainMenu\nscene: Selection\nscene: ProductSelection\nscene: Prepation\n' \
        | diff - "$2" || fail "$1: unexpected scene changes"
    # The first visit of the pizza choice wrote one lock per kind from the scene's defaults.
    python3 - "$3/SavedGame.json" "$SRC/tests/e2e" <<'PY' || fail "$1: the kinds' locks were not saved"
import sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    record = savecheck.check(sys.argv[1])
except savecheck.BadSave as e:
    sys.exit(str(e))
locks = [p["isLocked"] for p in record["pizzaProps"]]
if locks != [False, False, True, True, True, True]:
    sys.exit("pizzaProps locks are %r" % locks)
PY
}

"$GAME" --headless --data-dir "$WORK/headless" --log-scenes --script "$SCRIPT" > "$WORK/headless.out" 2> "$WORK/headless.err" \
    || { cat "$WORK/headless.err" >&2; fail "headless run failed"; }
check_run headless "$WORK/headless.out" "$WORK/headless"
if grep -q "checkout ends here\|is not one of the" "$WORK/headless.err"; then
    cat "$WORK/headless.err" >&2; fail "headless run: a guard fired on a well-formed shop"
fi

code=0
"$GAME" --data-dir "$WORK/window" --log-scenes --script "$SCRIPT" --screenshot "$WORK/last.png" \
    > "$WORK/window.out" 2> "$WORK/window.err" || code=$?
if grep -qE "this build has no window|no window \(" "$WORK/window.err"; then
    echo "pizza_shop.sh: ok (headless; the window part skipped: $(head -1 "$WORK/window.err"))"
    exit 0
fi
[ "$code" -eq 0 ] || { cat "$WORK/window.err" >&2; fail "windowed run exited with $code"; }
check_run window "$WORK/window.out" "$WORK/window"
[ "$(head -c 8 "$WORK/last.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "last.png is not a PNG"

echo "pizza_shop.sh: ok"
