#!/usr/bin/env bash
# The real window under an X server: a mouse click sent by xdotool on the
# consent dialog's yes button answers it and the splash follows.
# Usage: bash xvfb_click.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "xvfb_click.sh: Xvfb or xdotool missing; skipped"
    exit 0
fi
WORK=$(mktemp -d)
DATA="$WORK/data"
YES_BUTTON="Canvas/Dialog/YesButton"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "xvfb_click.sh: $*" >&2; [ -f "$WORK/game.err" ] && tail -20 "$WORK/game.err" >&2; exit 1; }

# Where the button is, in canvas units (origin in the middle, y up).
printf 'frames 2\nprint %s\n' "$YES_BUTTON" > "$WORK/where.script"
line=$("$GAME" --headless --data-dir "$WORK/probe" --script "$WORK/where.script" 2>/dev/null | grep "^$YES_BUTTON ")
read -r bx by < <(echo "$line" | sed -E 's/.* pos=\(([-0-9.]+),([-0-9.]+),.*/\1 \2/')

# A display number nobody uses.
for n in $(seq 91 120); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISPLAY_NUM=$n; break; }; done
Xvfb ":$DISPLAY_NUM" -screen 0 1280x720x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ] && break; sleep 0.1; done
export DISPLAY=":$DISPLAY_NUM"

SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$DATA" --log-scenes --seconds 20 > "$WORK/game.out" 2> "$WORK/game.err" &
pids+=($!)
win=""
for _ in $(seq 100); do
    win=$(xdotool search --name "Pizza Chef" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && grep -q "scene: Consent" "$WORK/game.out" && break
    sleep 0.1
done
[ -n "$win" ] || fail "no game window appeared"
sleep 1  # the dialog shows at the scene's first frame

# Window pixels: the canvas fills the window with letterboxing.
eval "$(xdotool getwindowgeometry --shell "$win")"
scale=$(python3 -c "print(min($WIDTH/1280, $HEIGHT/720))")
read -r px py < <(python3 -c "
s=$scale; ox=($WIDTH-1280*s)/2; oy=($HEIGHT-720*s)/2
print(int(ox+($bx+640)*s), int(oy+(360-($by))*s))")
xdotool mousemove --window "$win" "$px" "$py" click 1

for _ in $(seq 100); do
    grep -q "scene: SplashScreen" "$WORK/game.out" && { echo "xvfb_click.sh: ok"; exit 0; }
    sleep 0.1
done
fail "the click at ($px, $py) did not answer the dialog"
