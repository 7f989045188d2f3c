#!/usr/bin/env bash
# The promotion through the real program and real HTTP: with the test host
# serving five games the first two icons show; with no host they stay hidden
# and the list's failure is one line; a promoted game asks for a grown-up.
# Usage: bash promotion_demo.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
WORK=$(mktemp -d)
SERVER_PID=
cleanup() {
    [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

mkfifo "$WORK/hold"
python3 "$SRC/tests/promotion/promo_server.py" 0 < "$WORK/hold" > "$WORK/port" &
SERVER_PID=$!
exec 3> "$WORK/hold"  # the server runs while this stays open
for _ in $(seq 100); do [ -s "$WORK/port" ] && break; sleep 0.1; done
PORT=$(head -1 "$WORK/port")
[ -n "$PORT" ] || { echo "promotion_demo.sh: the test host did not start" >&2; exit 1; }

ICONS=Canvas/CrossPromotion
cat > "$WORK/up.script" <<SCRIPT
wait 3
expect-active $ICONS/IconAd0/Icon
expect-active $ICONS/IconAd1/Icon
click $ICONS/IconAd1/Icon
frames 2
expect-active GrownUpGate/Panel
click GrownUpGate/Panel/CloseButton
frames 2
SCRIPT
cat > "$WORK/down.script" <<SCRIPT
wait 2
expect-inactive $ICONS/IconAd0/Icon
expect-inactive $ICONS/IconAd1/Icon
SCRIPT

"$GAME" --scene PromotionDemo --data-dir "$WORK/data" --promo-base "http://127.0.0.1:$PORT/five" \
    --script "$WORK/up.script" 2> "$WORK/err-up" \
    || { cat "$WORK/err-up" >&2; echo "promotion_demo.sh: the icons did not come" >&2; exit 1; }
! grep -q "Cross promotion:" "$WORK/err-up" || { cat "$WORK/err-up" >&2; echo "promotion_demo.sh: faults with a good host" >&2; exit 1; }
grep -q "Grown-up gate: closed; not opening https://games.example/1" "$WORK/err-up" \
    || { cat "$WORK/err-up" >&2; echo "promotion_demo.sh: the gate did not guard the link" >&2; exit 1; }

CLOSED=$(python3 -c "import socket; s=socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")
"$GAME" --scene PromotionDemo --data-dir "$WORK/data" --promo-base "http://127.0.0.1:$CLOSED/" \
    --script "$WORK/down.script" 2> "$WORK/err-down" \
    || { cat "$WORK/err-down" >&2; echo "promotion_demo.sh: icons without a host" >&2; exit 1; }
lines=$(grep -c "Cross promotion:" "$WORK/err-down" || true)
[ "$lines" -eq 1 ] || { cat "$WORK/err-down" >&2; echo "promotion_demo.sh: $lines fault lines, not one" >&2; exit 1; }
echo "promotion_demo.sh: ok"
