#!/usr/bin/env bash
# The boot chain on a fresh data folder: consent, splash, menu; the save file
# and its digest; a second launch that skips the dialog.
# Usage: bash boot.sh <pizza-game binary> <source dir>
set -euo pipefail

YES_BUTTON="Canvas/Dialog/YesButton"

GAME=$1
SRC=$2
WORK=$(mktemp -d)
DATA=$(mktemp -d)
trap 'rm -rf "$WORK" "$DATA"' EXIT

fail() { echo "boot.sh: $*" >&2; exit 1; }

cat > "$WORK/first.script" <<SCRIPT
wait 1
expect-scene Consent
expect-active Canvas/Dialog
click $YES_BUTTON
# Yes is a grown-up's answer: the gate asks its question first.
expect-scene Consent
expect-active GrownUpGate/Panel
expect-text GrownUpGate/Panel/Question What is 9 × 9?
click GrownUpGate/Panel/Answer81
wait 4
expect-scene MainMenu
SCRIPT

# --- first launch: the dialog is answered with yes, and a grown-up answers the gate
"$GAME" --headless --data-dir "$DATA" --log-scenes --script "$WORK/first.script" \
    > "$WORK/first.out" 2> "$WORK/first.err" || { cat "$WORK/first.err" >&2; fail "first launch failed"; }
printf 'scene: Consent\nscene: SplashScreen\nscene: MainMenu\n' | diff - "$WORK/first.out" \
    || fail "first launch: unexpected scene changes"
grep -qF "New Game Creation Successful --> $DATA/SavedGame.json" "$WORK/first.err" \
    || fail "first launch: the save file was not created"

SAVE="$DATA/SavedGame.json"
[ -f "$SAVE" ] || fail "no $SAVE"

# --- the digest is the SHA-256 of the snapshot text: the same record with the
# profile members at their defaults and an empty digest, written the same way.
python3 - "$SAVE" "$SRC/tests/e2e" <<'PY' || fail "the save file's digest does not check out"
import sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    record = savecheck.check(sys.argv[1])
except savecheck.BadSave as e:
    sys.exit(str(e))
first_run = dict(RemoveAds=False, LevelsUnlocked=1, EventsUnlocked=0, SelectedAvatar=0, ProfileName="",
                 ProfileCreated=False, isSound=True, isMusic=True, isVibration=True, isRightControls=True,
                 Coins=0, Players=[], pizzaProps=[])
for k, v in first_run.items():
    if record[k] != v or type(record[k]) is not type(v):
        sys.exit("first run: %s is %r, expected %r" % (k, record[k], v))
PY

python3 - "$DATA/settings.json" <<'PY' || fail "the consent answer was not stored"
import json, sys
if json.load(open(sys.argv[1])).get("IsFirstTime") != 1:
    sys.exit("IsFirstTime is not 1")
PY

# --- second launch with the same folder: no dialog, straight on to the splash
"$GAME" --headless --data-dir "$DATA" --log-scenes --seconds 4 \
    > "$WORK/second.out" 2> "$WORK/second.err" || { cat "$WORK/second.err" >&2; fail "second launch failed"; }
printf 'scene: Consent\nscene: SplashScreen\nscene: MainMenu\n' | diff - "$WORK/second.out" \
    || fail "second launch: unexpected scene changes"
grep -qF "Game Load Successful --> $SAVE" "$WORK/second.err" || fail "second launch: the save file was not loaded"

# The second launch leaves the consent scene on its first frame.
cat > "$WORK/second.script" <<SCRIPT
frames 1
expect-scene SplashScreen
SCRIPT
"$GAME" --headless --data-dir "$DATA" --script "$WORK/second.script" > /dev/null 2> "$WORK/third.err" \
    || { cat "$WORK/third.err" >&2; fail "the dialog was not skipped"; }

# --- the example script in this folder still plays through
FRESH="$WORK/fresh"
"$GAME" --headless --data-dir "$FRESH" --script "$SRC/tests/e2e/boot.script" > /dev/null 2> "$WORK/example.err" \
    || { cat "$WORK/example.err" >&2; fail "tests/e2e/boot.script failed"; }

echo "boot.sh: ok"
