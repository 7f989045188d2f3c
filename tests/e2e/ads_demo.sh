#!/usr/bin/env bash
# The test ad networks through the real program: an interstitial shown and
# closed by a tap, then a rewarded video that counts down and pays its listener.
# Usage: bash ads_demo.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
AD=SandboxAds/FullScreen/Ad

cat > "$WORK/ads.script" <<SCRIPT
wait 3
click "Canvas/Interstitial"
frames 2
expect-active $AD
expect-text $AD/Title Test Ad
# the game underneath gets nothing while the ad is up
click "Canvas/Rewarded video"
expect-text Canvas/Rewards Rewards: 0
click $AD/Close
frames 2
wait 2
click "Canvas/Rewarded video"
frames 2
expect-text $AD/Countdown/Seconds 5
wait 5.5
expect-text $AD/Countdown/Seconds 0
click $AD/Close
wait 1
expect-text Canvas/Rewards Rewards: 1
SCRIPT

"$GAME" --headless --scene AdsDemo --data-dir "$WORK/data" --script "$WORK/ads.script" 2> "$WORK/err" \
    || { cat "$WORK/err" >&2; echo "ads_demo.sh: the ad flow failed" >&2; exit 1; }
# With the debug log off, the manager's only line is its start-up.
manager_lines=$(grep -cE "ad (loaded|dismissed|displayed|clicked)|failed to (load|display)|revenue paid" "$WORK/err" || true)
[ "$manager_lines" -eq 0 ] || { cat "$WORK/err" >&2; echo "ads_demo.sh: per-event ad lines with the debug log off" >&2; exit 1; }
grep -qx "MAX SDK Initialized" "$WORK/err" || { echo "ads_demo.sh: no 'MAX SDK Initialized'" >&2; exit 1; }
echo "ads_demo.sh: ok"
