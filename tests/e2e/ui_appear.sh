#!/usr/bin/env bash
# The appear effect in the "MotionDemo" scene, run headless at 1/60 s frames:
# item 0 grows at once, item 1 from 0.3 s, item 2 from 0.6 s, and the banner
# and the replay button are shown together at 0.9 s.
# Usage: bash ui_appear.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
WORK=$(mktemp -d)
DATA=$(mktemp -d)
trap 'rm -rf "$WORK" "$DATA"' EXIT

fail() { echo "ui_appear.sh: $*" >&2; exit 1; }

# Frame counts after the scene is built (its first frame takes no time):
# 18 frames are 0.3 s; an item grows from the frame after it is shown.
cat > "$WORK/appear.script" <<'SCRIPT'
# frame 0
print Canvas/Item0
print Canvas/Item1
print Canvas/Banner
print Canvas/Replay
frames 1
# frame 1
print Canvas/Item0
print Canvas/Item1
wait 0.25
# frame 16
print Canvas/Item1
frames 2
# frame 18: 0.3 s
print Canvas/Item1
print Canvas/Item2
frames 1
# frame 19
print Canvas/Item1
wait 0.25
# frame 34
print Canvas/Item2
frames 2
# frame 36: 0.6 s
print Canvas/Item2
frames 1
# frame 37
print Canvas/Item2
wait 0.25
# frame 52
print Canvas/Banner
expect-inactive Canvas/Replay
frames 2
# frame 54: 0.9 s
print Canvas/Banner
print Canvas/Replay
expect-active Canvas/Replay
wait 1.5
# everything has grown and faded in
print Canvas/Item0
print Canvas/Item2
SCRIPT

set +e
"$GAME" --headless --scene MotionDemo --data-dir "$DATA" --script "$WORK/appear.script" \
    > "$WORK/out" 2> "$WORK/err"
code=$?
set -e
if grep -q "unknown scene 'MotionDemo'" "$WORK/err"; then
    fail "this build has no MotionDemo scene (RegisterMotionDemoScene is not called in the scene list)"
fi
[ "$code" -eq 0 ] || { cat "$WORK/err" >&2; fail "the run failed with exit code $code"; }

mapfile -t lines < "$WORK/out"
bad=0
# check LINE_NUMBER WHAT ACTIVE SCALE: ACTIVE is 0 or 1; SCALE is zero, growing
# (above 0, below full size), full, or any.
check() {
    local n=$1 what=$2 active=$3 scale=$4
    local line=${lines[$((n - 1))]:-}
    local sx
    sx=$(sed -nE 's/.* scale=\(([-0-9.]+),.*/\1/p' <<<"$line")
    local ok=1
    [[ "$line" == *" active=$active "* ]] || ok=0
    case $scale in
        zero) [ "$sx" = "0" ] || ok=0 ;;
        growing) awk -v s="$sx" 'BEGIN { exit !(s > 0 && s < 1) }' || ok=0 ;;
        full) [ "$sx" = "1" ] || ok=0 ;;
        any) ;;
    esac
    if [ "$ok" -eq 1 ]; then
        echo "ok: $what"
    else
        echo "FAILED: $what: line $n is '$line'" >&2
        bad=1
    fi
}

check 1 "item 0 is shown at once, from nothing" 1 zero
check 2 "item 1 is hidden at first" 0 any
check 3 "the banner is hidden at first" 0 any
check 4 "the replay button is hidden at first" 0 any
check 5 "item 0 grows from the first frame" 1 growing
check 6 "item 1 is still hidden after one frame" 0 any
check 7 "item 1 is still hidden at 0.27 s" 0 any
check 8 "item 1 is shown at 0.3 s" 1 zero
check 9 "item 2 is still hidden at 0.3 s" 0 any
check 10 "item 1 grows from 0.3 s" 1 growing
check 11 "item 2 is still hidden at 0.57 s" 0 any
check 12 "item 2 is shown at 0.6 s" 1 zero
check 13 "item 2 grows from 0.6 s" 1 growing
check 14 "the banner is still hidden at 0.87 s" 0 any
check 15 "the banner is shown at 0.9 s" 1 full
check 16 "the replay button is shown at 0.9 s" 1 any
check 17 "item 0 ends at full size" 1 full
check 18 "item 2 ends at full size" 1 full
[[ "${lines[16]:-}" == *"color=#ffffffff"* ]] || { echo "FAILED: item 0 has not faded in: ${lines[16]:-}" >&2; bad=1; }
[ "${#lines[@]}" -eq 18 ] || { echo "FAILED: expected 18 printed lines, got ${#lines[@]}" >&2; bad=1; }

[ "$bad" -eq 0 ] || { cat "$WORK/out" >&2; fail "the appear timings are off"; }
echo "ui_appear.sh: all checks passed"
