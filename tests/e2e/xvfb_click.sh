#!/usr/bin/env bash
# The real window under an X server: a mouse click sent by xdotool on the
# consent dialog's no button (a child's answer; yes asks a grown-up) answers it and the splash follows.
# It sets everything it needs itself (its own X display, the X11 video driver,
# no sound device, its own data folder), whatever the calling shell exported,
# and waits on what it needs under one overall deadline.
# Usage: bash xvfb_click.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwininfo >/dev/null; then
    echo "xvfb_click.sh: Xvfb, xdotool or xwininfo missing; skipped"
    exit 0
fi
WORK=$(mktemp -d)
DATA="$WORK/data"
YES_BUTTON="Canvas/Dialog/NoButton"
DEADLINE=$((SECONDS + 90))
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "xvfb_click.sh: $*" >&2
    for f in xvfb.log game.out game.err; do [ -s "$WORK/$f" ] && { echo "--- $f" >&2; tail -20 "$WORK/$f" >&2; }; done
    exit 1
}
# wait_for WHAT COMMAND...: polls COMMAND until it succeeds or the deadline passes.
wait_for() {
    local what=$1; shift
    until "$@"; do
        [ "$SECONDS" -lt "$DEADLINE" ] || fail "gave up waiting for $what"
        sleep 0.05
    done
}

unset SDL_VIDEODRIVER SDL_AUDIODRIVER WAYLAND_DISPLAY DISPLAY
export PIZZA_ASSETS="$SRC/assets"

# An X server on a display it picks itself, so parallel runs never collide.
exec 3> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
# The number comes first; the server is ready once it answers (with the other
# tests' X servers starting beside it, that can take a moment longer).
display_ready() {
    [ -s "$WORK/display" ] && grep -q '^[0-9]' "$WORK/display" &&
        { ! command -v xdpyinfo >/dev/null || xdpyinfo -display ":$(head -n 1 "$WORK/display")" >/dev/null 2>&1; }
}
wait_for "the X server" display_ready
export DISPLAY=":$(head -n 1 "$WORK/display")"

# The script prints the button once the dialog has been drawn, then holds the
# window open while the click is sent.
printf 'frames 2\nprint %s\nwait 600\n' "$YES_BUTTON" > "$WORK/game.script"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$DATA" --log-scenes --script "$WORK/game.script" \
    > "$WORK/game.out" 2> "$WORK/game.err" &
pids+=($!)
game=$!

win=""
window_mapped() {
    kill -0 "$game" 2>/dev/null || fail "the game ended before its window appeared"
    win=$(xdotool search --onlyvisible --name "Pizza Chef" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ]
}
wait_for "the game window to be mapped" window_mapped
dialog_drawn() { grep -q "^$YES_BUTTON " "$WORK/game.out"; }
wait_for "the dialog's first frames" dialog_drawn

# Where the button is, in canvas units (origin in the middle, y up).
line=$(grep "^$YES_BUTTON " "$WORK/game.out")
read -r bx by < <(echo "$line" | sed -E 's/.* pos=\(([-0-9.]+),([-0-9.]+),.*/\1 \2/')

# Window pixels: the canvas fills the window with letterboxing. The window
# found first may be replaced while SDL sets it up, so ask until one answers.
geometry_known() {
    local shell
    shell=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null) && eval "$shell" && [ -n "${WIDTH:-}" ] && return 0
    window_mapped || true
    return 1
}
wait_for "the window's size" geometry_known
scale=$(python3 -c "print(min($WIDTH/1280, $HEIGHT/720))")
read -r px py < <(python3 -c "
s=$scale; ox=($WIDTH-1280*s)/2; oy=($HEIGHT-720*s)/2
print(int(ox+($bx+640)*s), int(oy+(360-($by))*s))")
xdotool mousemove --window "$win" "$px" "$py" click 1

splash() { grep -q "scene: SplashScreen" "$WORK/game.out"; }
wait_for "the click at ($px, $py) to answer the dialog" splash

# A second copy on the same folder, started as from a desktop (no script):
# it says so in a small window of its own, and ends once that is closed.
# Under the sanitizers this copy ends by itself, and SDL's X11 side (its
# session bus connection, buffers of libraries it loads) is left to the
# system then: leaks are the other tests' to find, not this one's.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$DATA" > "$WORK/second.out" 2> "$WORK/second.err" &
second=$!
pids+=($second)
note=""
note_shown() {  # the message window is named only for the window manager: xwininfo sees it
    note=$(xwininfo -root -tree 2>/dev/null | grep -F '"Pizza Chef is already open"' | awk '{ print $1 }' | head -n 1 || true)
    [ -n "$note" ]
}
wait_for "the second copy's note" note_shown
grep -qF "is in use by another copy of the game" "$WORK/second.err" || fail "the second copy did not say so on standard error too"
closed() {
    if kill -0 "$second" 2>/dev/null; then
        xdotool key --window "$note" Return 2>/dev/null || true
        return 1
    fi
    return 0
}
wait_for "the second copy to end once its note was closed" closed
code=0
wait "$second" || code=$?
[ "$code" = 2 ] || fail "the second copy exited $code, not 2"
echo "xvfb_click.sh: ok"
