#!/usr/bin/env bash
# The test ad networks through the real program, at the pizza choice: too few
# coins for a kind, free coins through a rewarded video that counts down and,
# watched to the end, pays 1000 coins into the save file.
# Usage: bash ads_rewards.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
AD=SandboxAds/FullScreen/Ad
FREE=Canvas/NotEnoughPanel/Dialog/FreeCoinsButton

cat > "$WORK/ads.script" <<SCRIPT
wait 3
expect-text Canvas/Coins/Amount 000
click Canvas/Kinds/Kind5
# buying asks first, with the price
expect-active Canvas/BuyPanel
expect-text Canvas/BuyPanel/Dialog/Price/Amount 800
click Canvas/BuyPanel/Dialog/BuyButton
expect-active Canvas/NotEnoughPanel
click $FREE
frames 2
expect-active $AD
expect-text $AD/Countdown/Seconds 5
# the game underneath gets nothing while the ad is up
click Canvas/Kinds/Kind1
expect-inactive Canvas/NextButton
wait 5.5
expect-text $AD/Countdown/Seconds 0
click $AD/Close
wait 1
expect-text Canvas/Coins/Amount 1000
expect-inactive Canvas/NotEnoughPanel
SCRIPT

"$GAME" --headless --scene Selection --data-dir "$WORK/data" --script "$WORK/ads.script" 2> "$WORK/err" \
    || { cat "$WORK/err" >&2; echo "ads_rewards.sh: the ad flow failed" >&2; exit 1; }
# With the debug log off, the manager's only line is its start-up.
manager_lines=$(grep -cE "ad (loaded|dismissed|displayed|clicked)|failed to (load|display)|revenue paid" "$WORK/err" || true)
[ "$manager_lines" -eq 0 ] || { cat "$WORK/err" >&2; echo "ads_rewards.sh: per-event ad lines with the debug log off" >&2; exit 1; }
grep -qx "MAX SDK Initialized" "$WORK/err" || { echo "ads_rewards.sh: no 'MAX SDK Initialized'" >&2; exit 1; }
python3 - "$WORK/data/SavedGame.json" "$SRC/tests/e2e" <<'PY' || { echo "ads_rewards.sh: the reward was not saved" >&2; exit 1; }
import sys
sys.path.insert(0, sys.argv[2])
import savecheck
try:
    coins = savecheck.check(sys.argv[1])["Coins"]
except savecheck.BadSave as e:
    sys.exit(str(e))
if coins != 1000:
    sys.exit("Coins is %r" % coins)
PY
echo "ads_rewards.sh: ok"
