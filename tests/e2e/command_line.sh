#!/usr/bin/env bash
# The program's command line and exit codes, run for real and headless.
# Usage: bash command_line.sh <pizza-game binary> <source dir>
set -euo pipefail

GAME=$1
SRC=$2
export PIZZA_ASSETS="$SRC/assets"
WORK=$(mktemp -d)
DATA=$(mktemp -d)
trap 'rm -rf "$WORK" "$DATA"' EXIT

fail() { echo "command_line.sh: $*" >&2; exit 1; }

# run EXPECTED_CODE ARGS...: runs the game, output in $WORK/out and $WORK/err.
run() {
    local want=$1; shift
    local code=0
    "$GAME" "$@" > "$WORK/out" 2> "$WORK/err" || code=$?
    if [ "$code" -ne "$want" ]; then
        cat "$WORK/err" >&2
        fail "'$*' exited with $code, expected $want"
    fi
}
has_err() { grep -qF -- "$1" "$WORK/err" || { cat "$WORK/err" >&2; fail "stderr lacks: $1"; }; }
has_out() { grep -qF -- "$1" "$WORK/out" || { cat "$WORK/out" >&2; fail "stdout lacks: $1"; }; }

# --- usage
run 0 --help
has_out "usage: pizza-game [--headless]"
run 2 --bogus
has_err "unknown option '--bogus'"
has_err "usage: pizza-game"
run 2 --headless --seconds soon
has_err "--seconds wants a number of seconds"
run 2 --headless --seed -4
has_err "--seed wants a whole number"

# --- scenes
run 2 --headless --data-dir "$DATA" --scene Nowhere
has_err "unknown scene 'Nowhere'; the scenes are: "
has_err "Consent"
has_err "MainMenu"
run 0 --headless --data-dir "$DATA" --scene MainMenu --seconds 0.5 --log-scenes
[ "$(cat "$WORK/out")" = "scene: MainMenu" ] || fail "--scene MainMenu printed: $(cat "$WORK/out")"

# --- scripts
printf 'wait 0.1\nexpect-scene MainMenu\n' > "$WORK/wrong.script"
run 1 --headless --data-dir "$DATA" --script "$WORK/wrong.script"
has_err "script line 2: expect-scene MainMenu failed: found 'Consent'"

printf '# a comment\nwait 0.1\nclick Canvas/NoSuchButton\n' > "$WORK/path.script"
run 2 --headless --data-dir "$DATA" --script "$WORK/path.script"
has_err "script line 3: click: no object at 'Canvas/NoSuchButton'"

printf 'wait 0.1\nhop\n' > "$WORK/unknown.script"
run 2 --headless --data-dir "$DATA" --script "$WORK/unknown.script"
has_err "line 2: unknown command 'hop'"

run 2 --headless --data-dir "$DATA" --script "$WORK/missing.script"
has_err "cannot read the script $WORK/missing.script"

printf 'frames 1\ntree\nprint Canvas/Dialog/Title\n' > "$WORK/look.script"
run 0 --headless --data-dir "$DATA" --script "$WORK/look.script"
has_out "Canvas/Dialog/YesButton"
has_out 'Canvas/Dialog/Title active=1'

# --- input limits: each row is a script line (or none), extra arguments, the
# exit code and a fragment of the error; none of them may abort or hang.
mkdir -p "$WORK/folder.script"
mkfifo "$WORK/pipe.script"
limits=(
    "print Canvas#2147483648|2|asks for sibling #2147483648|"
    "wait 1e308|2|not '1e308'|"
    "wait 0x10|2|not '0x10'|"
    "key NoSuchKey|2|not 'NoSuchKey'|"
    "|2|--seconds wants a number of seconds from 0 to 604800 (a week), not '1e308'|--seconds 1e308"
    "|2|it is a folder, not a file|--script $WORK/folder.script"
    "|2|it is not a regular file|--script /dev/zero"
    "|2|it is not a regular file|--script $WORK/pipe.script"
)
for row in "${limits[@]}"; do
    IFS='|' read -r line want fragment extra <<<"$row"
    args=(--headless --data-dir "$DATA")
    if [ -n "$line" ]; then
        printf '%s\n' "$line" > "$WORK/limit.script"
        args+=(--script "$WORK/limit.script")
    fi
    # shellcheck disable=SC2206  # the extra arguments are words on purpose
    [ -z "$extra" ] || args+=($extra)
    run "$want" "${args[@]}"
    has_err "$fragment"
done

# --- a screenshot needs a front end
run 1 --headless --data-dir "$DATA" --seconds 0.1 --screenshot "$WORK/shot.png"
has_err "no screenshot"
[ ! -e "$WORK/shot.png" ] || fail "a headless run wrote a screenshot"

# --- a run with no end stops cleanly on SIGTERM, once it is running
"$GAME" --headless --data-dir "$DATA" > "$WORK/out" 2> "$WORK/err" &
pid=$!
deadline=$((SECONDS + 60))
until grep -qF "press Ctrl+C to stop" "$WORK/err"; do
    [ "$SECONDS" -lt "$deadline" ] || { kill -KILL "$pid"; fail "the open-ended run never said it was running"; }
    sleep 0.05
done
kill -TERM "$pid"
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || { cat "$WORK/err" >&2; fail "SIGTERM: exit code $code, expected 0"; }
has_err "press Ctrl+C to stop"

echo "command_line.sh: ok"
