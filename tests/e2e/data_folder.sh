#!/usr/bin/env bash
# One game per data folder: while one copy runs, a second one on the same
# folder says so in one line and exits 2, touching nothing; once the first has
# ended the folder is free again. A screenshot target that is not a regular
# file is refused with exit 1.
# Usage: bash data_folder.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
WORK=$(mktemp -d)
DATA="$WORK/data"
FIRST=
cleanup() {
    if [ -n "$FIRST" ]; then kill -INT "$FIRST" 2>/dev/null || true; wait "$FIRST" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "data_folder.sh: $*" >&2; exit 1; }

# Waits up to 20 s for a condition given as a command.
wait_for() {
    local deadline=$((SECONDS + 20))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
# Its first scene line comes after the lock is taken. (Probing the lock with
# flock before that would hold it for a moment and could turn the copy away.)
started() { grep -q '^scene: ' "$WORK/first.out"; }
lock_is_held() { [ -e "$DATA/.lock" ] && ! flock -n "$DATA/.lock" true; }

# --- a short run makes the folder and the save file
"$GAME" --headless --data-dir "$DATA" --scene SplashScreen --seconds 1 > /dev/null 2> "$WORK/setup.err" \
    || { cat "$WORK/setup.err" >&2; fail "the first run failed"; }
[ "$(stat -c %a "$DATA")" = 700 ] || fail "the data folder made by the game is not owner-only"
[ -s "$DATA/SavedGame.json" ] || fail "the first run wrote no save file"
before=$(sha256sum "$DATA/SavedGame.json")

# --- a copy that runs until it is stopped
"$GAME" --headless --data-dir "$DATA" --log-scenes > "$WORK/first.out" 2> "$WORK/first.err" &
FIRST=$!
wait_for started || { cat "$WORK/first.err" >&2; fail "the running copy never started"; }
lock_is_held || fail "the running copy does not hold the lock on $DATA"

# --- a second copy on the same folder
set +e
"$GAME" --headless --data-dir "$DATA" --seconds 5 > "$WORK/second.out" 2> "$WORK/second.err"
code=$?
set -e
[ "$code" = 2 ] || fail "the second copy exited $code, not 2"
[ "$(wc -l < "$WORK/second.err")" = 1 ] || { cat "$WORK/second.err" >&2; fail "the second copy said more than one line"; }
grep -qF "the data folder $DATA is in use by another copy of the game" "$WORK/second.err" \
    || fail "the second copy did not say the folder is in use"
[ "$(sha256sum "$DATA/SavedGame.json")" = "$before" ] || fail "the second copy changed the save file"

# --- once the first copy has ended, the folder is free
kill -INT "$FIRST"
wait "$FIRST" || true
FIRST=
"$GAME" --headless --data-dir "$DATA" --seconds 1 > /dev/null 2> "$WORK/third.err" \
    || { cat "$WORK/third.err" >&2; fail "a copy after the first had ended could not run"; }

# --- a screenshot or a recording never replaces the game's own files, by name or through a link
ln -s "$DATA/SavedGame.json" "$WORK/save-link.png"
before=$(sha256sum "$DATA/SavedGame.json")
for target in "$DATA/SavedGame.json" "$DATA/settings.json" "$DATA/.lock" "$DATA/./SavedGame.json" \
              "$DATA/settings.json.tmp-abcdefgh" "$WORK/save-link.png"; do
    for flag in --screenshot --record; do
        set +e
        "$GAME" --headless --data-dir "$DATA" --seconds 0.2 "$flag" "$target" > /dev/null 2> "$WORK/own.err"
        code=$?
        set -e
        [ "$code" = 2 ] || { cat "$WORK/own.err" >&2; fail "$flag $target exited $code, not 2"; }
        grep -qF "would write over the game's own file" "$WORK/own.err" || fail "$flag $target: no reason given"
    done
done
[ -f "$DATA/.lock" ] && [ ! -L "$DATA/.lock" ] || fail "the lock file was replaced"
[ ! -e "$DATA/settings.json.tmp-abcdefgh" ] || fail "a temporary name of the settings was written"
[ "$(sha256sum "$DATA/SavedGame.json")" = "$before" ] && [ ! -e "$DATA/settings.json" ] || fail "a refused run changed the game's files"
"$GAME" --headless --data-dir "$DATA" --seconds 0.2 --record "$WORK/beside.script" > /dev/null 2> "$WORK/beside.err" \
    || { cat "$WORK/beside.err" >&2; fail "a recording outside the game's own files was refused"; }

# --- a lock file that cannot be locked (a dangling link, a folder) keeps every copy out
for kind in link folder; do
    LOCKED="$WORK/locked-$kind"
    mkdir -m 700 "$LOCKED"
    case $kind in
        link) ln -s "$WORK/nowhere" "$LOCKED/.lock" ;;
        folder) mkdir "$LOCKED/.lock" ;;
    esac
    set +e
    "$GAME" --headless --data-dir "$LOCKED" --seconds 0.5 > /dev/null 2> "$WORK/locked.err"
    code=$?
    set -e
    [ "$code" = 2 ] || { cat "$WORK/locked.err" >&2; fail "a $kind .lock let the game run (exit $code)"; }
    grep -q "^warning: Could not lock the data folder $LOCKED: .*the game does not start without it" "$WORK/locked.err" \
        || { cat "$WORK/locked.err" >&2; fail "a $kind .lock: the run did not say why it cannot lock"; }
    grep -qF "the data folder $LOCKED is in use by another copy of the game" "$WORK/locked.err" \
        || fail "a $kind .lock: the run did not say the folder is in use"
    [ ! -e "$LOCKED/SavedGame.json" ] || fail "a $kind .lock: a save was written anyway"
done

# --- the player's own files that look like temporary files stay at start-up
printf 'mine' > "$DATA/notes.txt.tmp-abcdefgh"
printf '{' > "$DATA/SavedGame.json.tmp-abcdefgh"
"$GAME" --headless --data-dir "$DATA" --seconds 0.2 > /dev/null 2> "$WORK/stale.err" || fail "the run after a kill failed"
[ "$(cat "$DATA/notes.txt.tmp-abcdefgh")" = mine ] || fail "start-up removed the player's own file"
[ ! -e "$DATA/SavedGame.json.tmp-abcdefgh" ] || fail "start-up left the save's unfinished temporary file"
rm "$DATA/notes.txt.tmp-abcdefgh"

# --- a folder the user named that others may write into: used as it is, with one warning
OPEN="$WORK/open"
mkdir -m 777 "$OPEN"
chmod 777 "$OPEN"
"$GAME" --headless --data-dir "$OPEN" --seconds 1 > /dev/null 2> "$WORK/open.err" || fail "an open folder stopped the run"
[ "$(grep -c "can be written by other users" "$WORK/open.err")" = 1 ] || fail "no single warning for an open folder"
[ "$(stat -c %a "$OPEN")" = 777 ] || fail "the mode of a folder the user named was changed"

# --- a screenshot target that is a FIFO is refused, not written through
mkfifo "$WORK/shot.png"
set +e
"$GAME" --data-dir "$DATA" --seconds 0.2 --screenshot "$WORK/shot.png" > /dev/null 2> "$WORK/shot.err"
code=$?
set -e
if grep -q "build without SDL\|no window front end" "$WORK/shot.err"; then
    echo "data_folder.sh: no window in this build; screenshot case skipped"
else
    [ "$code" = 1 ] || { cat "$WORK/shot.err" >&2; fail "a FIFO screenshot target exited $code, not 1"; }
    [ -p "$WORK/shot.png" ] || fail "the FIFO at the screenshot target was replaced"
fi
echo "data_folder.sh: ok"
