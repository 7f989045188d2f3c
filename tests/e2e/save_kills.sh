#!/usr/bin/env bash
# Crash-safe saves: SIGKILL at random moments during a stream of saves made by
# the game playing itself. PIZZA_KILLS (default 200) sets how many kills, and
# PIZZA_KILL_MAX_DELAY (default 0.6 s) the longest a run lives.
# Usage: bash save_kills.sh <pizza-game binary> <source dir>
set -euo pipefail
GAME=$1
SRC=$2
export PIZZA_ASSETS="$SRC/assets"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PYTHONPATH="$SRC/tests/e2e" python3 "$SRC/tests/e2e/save_kills.py" "$GAME" "$WORK/data" "${PIZZA_KILLS:-200}" \
    "${PIZZA_KILL_SEED:-20261224}"
