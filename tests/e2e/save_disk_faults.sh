#!/usr/bin/env bash
# A save that cannot be written: the data folder on a full disk (a small
# tmpfs filled up) and on a read-only one (the tmpfs remounted read-only). Each
# failed save says so in one log line, the old file stays byte for byte, no
# temporary file is left, and the game goes on: a run in the pizza choice
# (which saves as it opens) ends normally, and the game playing itself gets
# through the whole chain and only then reports that its coins were not saved.
# Once the fault is gone the next run saves again on top of the old file.
# Needs root and tmpfs mounts; says "skipped" in one line where they are not.
# Usage: bash save_disk_faults.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
export PIZZA_ASSETS="$SRC/assets"
WORK=$(mktemp -d)
DISK="$WORK/disk"
DATA="$DISK/data"
SAVE="$DATA/SavedGame.json"
mounted=""
cleanup() {
    [ -n "$mounted" ] && umount "$DISK" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "save_disk_faults.sh: $*" >&2
    for f in "$WORK"/*.err; do [ -s "$f" ] && { echo "--- $(basename "$f")" >&2; tail -20 "$f" >&2; }; done
    exit 1
}

mkdir "$DISK"
if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$DISK" 2> "$WORK/mount.out"; then
    echo "save_disk_faults.sh: skipped, cannot mount a tmpfs here: $(head -1 "$WORK/mount.out")"
    exit 0
fi
mounted=1

check_save() {  # check_save COINS
    python3 - "$SAVE" "$SRC/tests/e2e" "$1" <<'PY' || fail "the save file does not check out"
import sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    record = savecheck.check(sys.argv[1])
except savecheck.BadSave as e:
    sys.exit(str(e))
if record["Coins"] != int(sys.argv[3]):
    sys.exit("%d coins saved, expected %s" % (record["Coins"], sys.argv[3]))
PY
}
no_temporaries() {
    local left
    left=$(ls -A "$DATA" | grep -vxE 'SavedGame\.json|settings\.json|\.lock' || true)
    [ -z "$left" ] || fail "$1: files left in the data folder: $left"
}
autoplay_one() {  # autoplay_one NAME: one pizza, must end normally
    "$GAME" --headless --data-dir "$DATA" --autoplay 1 < /dev/null > "$WORK/$1.out" 2> "$WORK/$1.err" \
        || fail "$1: the run exited with $?"
}

# --- a folder with one pizza's coins saved
autoplay_one first
check_save 300

fill_disk() { dd if=/dev/zero of="$DISK/filler" bs=1k 2> /dev/null || true; }
empty_disk() { rm -f "$DISK/filler"; }
read_only() { mount -o remount,ro "$DISK"; }
writable() { mount -o remount,rw "$DISK"; }

coins=300
# fault  make-it  undo-it
while read -r fault make undo; do
    before=$(sha256sum < "$SAVE")
    $make

    # The pizza choice saves as it opens.
    code=0
    "$GAME" --headless --data-dir "$DATA" --scene Selection --seconds 3 < /dev/null > "$WORK/$fault-choice.out" \
        2> "$WORK/$fault-choice.err" || code=$?
    [ "$code" -eq 0 ] || fail "$fault: the run in the pizza choice exited with $code"
    said=$(grep -c "^warning: Could not save the game to $SAVE: " "$WORK/$fault-choice.err" || true)
    [ "$said" -eq 1 ] || fail "$fault: $said log lines about the failed save, not one"
    [ "$(sha256sum < "$SAVE")" = "$before" ] || fail "$fault: the old save file changed"
    no_temporaries "$fault"

    # The whole chain plays on; only the check that the coins reached the disk fails.
    code=0
    "$GAME" --headless --data-dir "$DATA" --autoplay 1 < /dev/null > "$WORK/$fault-play.out" 2> "$WORK/$fault-play.err" || code=$?
    grep -qx "autoplay: pizza 1: MeetLayers" "$WORK/$fault-play.out" || fail "$fault: the chain stopped before the last station"
    grep -q "^autoplay: stuck in MeetLayers after .*: wait for the coins to be saved" "$WORK/$fault-play.err" \
        || fail "$fault: autoplay ended with $code, not on the coins that could not be saved"
    [ "$code" -eq 1 ] || fail "$fault: autoplay exited with $code"
    grep -q "^warning: Could not save the game to $SAVE: " "$WORK/$fault-play.err" \
        || fail "$fault: the failed saves of the chain were not logged"
    [ "$(sha256sum < "$SAVE")" = "$before" ] || fail "$fault: the old save file changed during play"
    no_temporaries "$fault (play)"

    # Put right, the folder takes saves again on top of the old file.
    $undo
    autoplay_one "$fault-after"
    coins=$((coins + 300))
    check_save "$coins"
    no_temporaries "$fault (after)"
done <<'TABLE'
full-disk fill_disk empty_disk
read-only read_only writable
TABLE

echo "save_disk_faults.sh: ok"
