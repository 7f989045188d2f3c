#!/usr/bin/env bash
# Crash-safe saves: SIGKILL at random moments during a stream of saves.
# Usage: bash save_kills.sh <pizza-game binary> <source dir>
set -euo pipefail
GAME=$1
SRC=$2
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
python3 "$SRC/tests/e2e/save_kills.py" "$GAME" "$DATA" "${PIZZA_KILLS:-200}" 20261224
