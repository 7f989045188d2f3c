#!/usr/bin/env bash
# Record and replay: a session in the real window (drawn offscreen) is
# recorded while a script plays it, then the recording alone is played
# headless on a fresh data folder and must end in the same scene with the same
# save file and settings, byte for byte. Then a recording cut short by SIGKILL
# still plays back to where its last periodic write left it, and a pizza the
# game plays by itself in the window replays to the same save file. Where Xvfb and
# xdotool are at hand, a real mouse click in an X window is recorded and
# replayed the same way.
# It sets its own video and sound drivers, data folders and assets, and waits
# under one deadline.
# Usage: bash record_replay.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export PIZZA_ASSETS="$SRC/assets"
WORK=$(mktemp -d)
DEADLINE=$((SECONDS + 120))
game=""
xvfb=""
cleanup() {
    [ -n "$game" ] && kill -9 "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "record_replay.sh: $*" >&2
    for f in "$WORK"/*.err; do [ -s "$f" ] && { echo "--- $(basename "$f")" >&2; tail -20 "$f" >&2; }; done
    exit 1
}
wait_for() {
    local what=$1; shift
    until "$@"; do
        [ "$SECONDS" -lt "$DEADLINE" ] || fail "gave up waiting for $what"
        sleep 0.05
    done
}
# Two files with the same bytes, or both never written (a consent "No" stores nothing).
same_file() {
    [ ! -e "$1" ] && [ ! -e "$2" ] && return 0
    cmp "$1" "$2" >/dev/null || fail "$3 differs: $(diff <(cat "$1") <(cat "$2") | head -5)"
}

# --- a session in the window: consent, splash, the menu and its play button
cat > "$WORK/session.script" <<'SCRIPT'
wait 1
click Canvas/Dialog/NoButton
wait-scene MainMenu
click Canvas/PlayButton
wait 0.5
expect-active Canvas/LoadingPanel
SCRIPT
code=0
"$GAME" --data-dir "$WORK/recorded" --log-scenes --script "$WORK/session.script" --record "$WORK/session.rec" \
    > "$WORK/recorded.out" 2> "$WORK/recorded.err" || code=$?
if grep -qE "this build has no window|no window \(" "$WORK/recorded.err"; then
    echo "record_replay.sh: skipped, no window front end here: $(head -1 "$WORK/recorded.err")"
    exit 0
fi
[ "$code" -eq 0 ] || fail "the recorded session exited with $code"
grep -q '^pointer-down ' "$WORK/session.rec" || fail "the recording holds no press: $(cat "$WORK/session.rec")"
grep -qE '^seed [0-9]+$' "$WORK/session.rec" || fail "the recording names no seed"

# --- the recording alone, headless, on a fresh folder
"$GAME" --headless --data-dir "$WORK/replayed" --log-scenes --script "$WORK/session.rec" \
    > "$WORK/replayed.out" 2> "$WORK/replayed.err" || fail "the replay exited with $?"
same_file "$WORK/recorded.out" "$WORK/replayed.out" "the scenes seen"
[ "$(tail -n 1 "$WORK/replayed.out")" = "scene: MainMenu" ] || fail "the replay ended in $(tail -n 1 "$WORK/replayed.out")"
same_file "$WORK/recorded/SavedGame.json" "$WORK/replayed/SavedGame.json" "SavedGame.json"
same_file "$WORK/recorded/settings.json" "$WORK/replayed/settings.json" "settings.json"
python3 - "$WORK/replayed/SavedGame.json" "$SRC/tests/e2e" <<'PY' || fail "the replayed save file does not check out"
import sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    savecheck.check(sys.argv[1])
except savecheck.BadSave as e:
    sys.exit(str(e))
PY
# The replay reached the same moment: the loading screen the play button shows is up.
printf 'expect-active Canvas/LoadingPanel\n' | cat "$WORK/session.rec" - > "$WORK/checked.rec"
"$GAME" --headless --data-dir "$WORK/checked" --script "$WORK/checked.rec" > /dev/null 2> "$WORK/checked.err" \
    || fail "the replay did not reach the play button's loading screen"

# --- a crash: the file written every few seconds plays back to where it was cut
printf 'wait 1\nclick Canvas/Dialog/NoButton\nwait 600\n' > "$WORK/long.script"
"$GAME" --data-dir "$WORK/killed" --script "$WORK/long.script" --record "$WORK/killed.rec" \
    > /dev/null 2> "$WORK/killed.err" &
game=$!
tapped() {
    kill -0 "$game" 2>/dev/null || fail "the long session ended before it was killed"
    grep -q '^pointer-up ' "$WORK/killed.rec" 2>/dev/null
}
wait_for "a periodic write of the recording with the tap in it" tapped
kill -9 "$game"
wait "$game" 2>/dev/null || true
game=""
"$GAME" --headless --data-dir "$WORK/after-crash" --log-scenes --script "$WORK/killed.rec" \
    > "$WORK/after-crash.out" 2> "$WORK/after-crash.err" || fail "the recording cut by SIGKILL did not play back"
grep -qx 'scene: SplashScreen' "$WORK/after-crash.out" || fail "the cut recording lost the answered dialog"
same_file "$WORK/killed/settings.json" "$WORK/after-crash/settings.json" "settings.json after the crash"
[ -z "$(ls "$WORK" | grep '\.tmp' || true)" ] || fail "a temporary file was left beside the recording"

# --- the game playing a whole pizza by itself in the window: it acts only
# through queued input, so the recording replays headless to the same bytes
"$GAME" --data-dir "$WORK/auto" --autoplay 1 --record "$WORK/auto.rec" > "$WORK/auto.out" 2> "$WORK/auto.err" \
    || fail "the autoplay run in the window exited with $?"
[ "$(tail -n 1 "$WORK/auto.out")" = "autoplay: coins 300 saved after 1 pizza" ] \
    || fail "the autoplay run ended with: $(tail -n 1 "$WORK/auto.out")"
"$GAME" --headless --data-dir "$WORK/auto-replayed" --script "$WORK/auto.rec" > /dev/null 2> "$WORK/auto-replayed.err" \
    || fail "the autoplay recording did not play back (exit $?)"
same_file "$WORK/auto/SavedGame.json" "$WORK/auto-replayed/SavedGame.json" "SavedGame.json of the autoplay run"
same_file "$WORK/auto/settings.json" "$WORK/auto-replayed/settings.json" "settings.json of the autoplay run"

# --- a real mouse in an X window: the click xdotool sends is what gets recorded
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "record_replay.sh: ok (the X window part skipped: Xvfb or xdotool missing)"
    exit 0
fi
exec 3> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
# The number comes first; the server is ready once it answers (with the other
# tests' X servers starting beside it, that can take a moment longer).
display_ready() {
    [ -s "$WORK/display" ] && grep -q '^[0-9]' "$WORK/display" &&
        { ! command -v xdpyinfo >/dev/null || xdpyinfo -display ":$(head -n 1 "$WORK/display")" >/dev/null 2>&1; }
}
wait_for "the X server" display_ready
# The script only tells where the button is and holds the window open.
printf 'frames 2\nprint Canvas/Dialog/NoButton\nwait 600\n' > "$WORK/hold.script"
DISPLAY=":$(head -n 1 "$WORK/display")" SDL_VIDEODRIVER=x11 "$GAME" --data-dir "$WORK/mouse" --log-scenes \
    --script "$WORK/hold.script" --record "$WORK/mouse.rec" > "$WORK/mouse.out" 2> "$WORK/mouse.err" &
game=$!
export DISPLAY=":$(head -n 1 "$WORK/display")"
win=""
window_mapped() {
    kill -0 "$game" 2>/dev/null || fail "the X window session ended early"
    win=$(xdotool search --onlyvisible --name "Pizza Chef" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && grep -q '^Canvas/Dialog/NoButton ' "$WORK/mouse.out"
}
wait_for "the game window and its dialog" window_mapped
read -r bx by < <(grep '^Canvas/Dialog/NoButton ' "$WORK/mouse.out" | sed -E 's/.* pos=\(([-0-9.]+),([-0-9.]+),.*/\1 \2/')
# The window found first may be replaced while SDL sets it up: ask until one answers.
geometry_known() {
    local shell
    shell=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null) && eval "$shell" && [ -n "${WIDTH:-}" ] && return 0
    window_mapped || true
    return 1
}
wait_for "the window's size" geometry_known
read -r px py < <(python3 -c "
s=min($WIDTH/1280, $HEIGHT/720); ox=($WIDTH-1280*s)/2; oy=($HEIGHT-720*s)/2
print(int(ox+($bx+640)*s), int(oy+(360-($by))*s))")
xdotool mousemove --window "$win" "$px" "$py" click 1
menu() { grep -qx 'scene: MainMenu' "$WORK/mouse.out"; }
wait_for "the click to lead to the menu" menu
# Ctrl+C ends the run cleanly: the recording is written whole at the end.
kill -INT "$game"
wait "$game" 2>/dev/null || true
game=""
grep -q '^pointer-down ' "$WORK/mouse.rec" || fail "the mouse click is not in the recording: $(cat "$WORK/mouse.rec")"
sed -i '/^Canvas\//d' "$WORK/mouse.out"  # the script's print, not a scene
"$GAME" --headless --data-dir "$WORK/mouse-replayed" --log-scenes --script "$WORK/mouse.rec" \
    > "$WORK/mouse-replayed.out" 2> "$WORK/mouse-replayed.err" || fail "the mouse recording did not play back"
same_file "$WORK/mouse.out" "$WORK/mouse-replayed.out" "the scenes seen with the mouse"
same_file "$WORK/mouse/SavedGame.json" "$WORK/mouse-replayed/SavedGame.json" "SavedGame.json of the mouse session"
same_file "$WORK/mouse/settings.json" "$WORK/mouse-replayed/settings.json" "settings.json of the mouse session"

echo "record_replay.sh: ok"
