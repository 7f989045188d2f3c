#!/usr/bin/env bash
# The web build plays as the native game does. Each case runs both on a fresh
# data folder with the same options and compares: exit code, standard output
# (the scene log, autoplay's lines, a script's prints), the save file byte for
# byte (digest included) and the settings store. Standard error is compared
# where a case says so: elsewhere it differs by nature (paths of the two data
# folders, the web host having no network while native requests are still on
# their way). Autoplay's "resident N kB" is the process's memory, the one
# figure that is no result of the game: its number is left out of the comparison.
# Usage: bash equal_to_native.sh <pizza-game binary> <build/web/pizza.mjs> <source dir>
set -euo pipefail

NATIVE=$(realpath "$1")
WEB=$(realpath "$2")
SRC=$(realpath "$3")
export PIZZA_ASSETS="$SRC/assets"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "equal_to_native.sh: $*" >&2; exit 1; }
cases=0

# run NAME SIDE [game options...]: one side of a case, in $WORK/NAME.SIDE.*
run() {
    local name=$1 side=$2; shift 2
    local data="$WORK/$name.$side.data" code=0
    [ -d "$data" ] || mkdir -p "$data"
    if [ "$side" = native ]; then
        "$NATIVE" --data-dir "$data" "$@" > "$WORK/$name.$side.out" 2> "$WORK/$name.$side.err" || code=$?
    else
        node "$WEB" --data-dir "$data" "$@" > "$WORK/$name.$side.out" 2> "$WORK/$name.$side.err" || code=$?
    fi
    echo "$code" > "$WORK/$name.$side.code"
    sed -i -E 's/, resident [0-9]+ kB$/, resident N kB/' "$WORK/$name.$side.out"
}

# The log of one side, its data folder called DATA and without the promotion
# list's fetch: the web host under Node has no network and says so at once,
# where a native request may still be on its way when the run ends.
log() { sed "s|$1.data|DATA|g" "$1.err" | grep -v "^warning: Cross promotion: the list .* could not be fetched" || true; }

# same NAME [stderr]: both sides agree.
same() {
    local name=$1 a="$WORK/$1.native" b="$WORK/$1.web"
    cmp -s "$a.code" "$b.code" || fail "$name: exit $(cat "$a.code") natively, $(cat "$b.code") on the web"
    diff "$a.out" "$b.out" > "$WORK/$name.diff" || { cat "$WORK/$name.diff" >&2; fail "$name: the output differs"; }
    for f in SavedGame.json settings.json; do
        if [ -e "$a.data/$f" ] || [ -e "$b.data/$f" ]; then
            cmp "$a.data/$f" "$b.data/$f" >&2 || fail "$name: $f differs"
            # owner-only on both, though WASI carries no file modes
            [ "$(stat -c %a "$a.data/$f")" = "$(stat -c %a "$b.data/$f")" ] || fail "$name: $f has other modes"
        fi
    done
    if [ "${2:-}" = stderr ]; then
        diff <(log "$a") <(log "$b") >&2 || fail "$name: the log differs"
    fi
    cases=$((cases + 1))
}

# both NAME [game options...]: one case on both sides.
both() {
    local name=$1; shift
    run "$name" native "$@"
    run "$name" web "$@"
}

# --- the host's services on their own, and what the page draws its pictures from
PIZZA_WEB_DIR=$(dirname "$WEB") node --test "$SRC/tests/web/host_test.mjs" "$SRC/tests/web/pictures_test.mjs" > "$WORK/host.out" 2>&1 \
    || { cat "$WORK/host.out" >&2; fail "the host's services or the page's pictures fail their tests"; }

# --- three pizzas by themselves: the whole chain, three times, seeded
both autoplay --headless --autoplay 3 --seed 11 --log-scenes
same autoplay
[ "$(tail -n 1 "$WORK/autoplay.web.out")" = "autoplay: coins 900 saved after 3 pizzas" ] \
    || fail "autoplay: the web run ended with $(tail -n 1 "$WORK/autoplay.web.out")"
grep -q '"hashOfSaveData": "[0-9a-f]\{64\}"' "$WORK/autoplay.web.data/SavedGame.json" \
    || fail "autoplay: the web save has no digest"

# --- the same, driven a frame at a time as a page drives it
run frames native --headless --autoplay 3 --seed 11 --log-scenes
PIZZA_WEB_LOOP=frames run frames web --headless --autoplay 3 --seed 11 --log-scenes
same frames
cmp "$WORK/autoplay.web.data/SavedGame.json" "$WORK/frames.web.data/SavedGame.json" >&2 \
    || fail "frames: a run driven frame by frame saves another game"

# --- other seeds choose other kinds the same way on both
for seed in 1 4242; do
    both "seed$seed" --headless --autoplay 2 --seed "$seed"
    same "seed$seed"
done

# --- a data folder given relative to another working folder, ".." and all
mkdir "$WORK/cwd"
(cd "$WORK/cwd" && "$NATIVE" --headless --autoplay 1 --seed 2 --data-dir ../relative.native.data \
    > ../relative.native.out 2> ../relative.native.err; echo $? > ../relative.native.code)
(cd "$WORK/cwd" && node "$WEB" --headless --autoplay 1 --seed 2 --data-dir ../relative.web.data \
    > ../relative.web.out 2> ../relative.web.err; echo $? > ../relative.web.code)
sed -i -E 's/, resident [0-9]+ kB$/, resident N kB/' "$WORK"/relative.*.out
same relative
grep -qF "New Game Creation Successful --> ../relative.web.data/SavedGame.json" "$WORK/relative.web.err" \
    || fail "relative: the web run does not name its save file as given"

# --- the end-to-end scripts
#     name          options
while read -r name options; do
    # shellcheck disable=SC2086
    both "$name" --headless --log-scenes $options
    same "$name"
done <<TABLE
boot          --script $SRC/tests/e2e/boot.script
pizza-shop    --script $SRC/tests/e2e/pizza_shop.script
frame-win     --scene MainMenu --seed 7 --script $SRC/tests/e2e/frame_win.script
frame-timeout --scene MyMainMenu --script $SRC/tests/e2e/frame_timeout.script
TABLE
[ "$(cat "$WORK/frame-win.web.code")" = 0 ] || fail "frame-win: the web run failed"

# --- the promotion strips read their catalogues (XML, through the host's DOM parser on the web)
printf 'wait 1\nprint Canvas/PromotionStrip#1/Banner/Name\nwait 6\nprint Canvas/PromotionStrip#1/Banner/Name\ntree\n' \
    > "$WORK/promotion.script"
both promotion --headless --scene PromotionDemo --script "$WORK/promotion.script"
same promotion
grep -q 'text="Juice Jungle"' "$WORK/promotion.web.out" || fail "promotion: the strip shows no game from its catalogue"

# --- a script that fails its check, and one with an unknown command
printf 'wait 1\nexpect-scene MainMenu\n' > "$WORK/expect.script"
both expect --headless --script "$WORK/expect.script"
same expect stderr
[ "$(cat "$WORK/expect.web.code")" = 1 ] || fail "a failed expect exited $(cat "$WORK/expect.web.code")"
printf 'wait 1\nfly away\n' > "$WORK/unknown.script"
both unknown --headless --script "$WORK/unknown.script"
same unknown stderr
[ "$(cat "$WORK/unknown.web.code")" = 2 ] || fail "an unknown command exited $(cat "$WORK/unknown.web.code")"

# --- bad input: an unknown option, a bad number
both option --headless --fly
same option stderr
[ "$(cat "$WORK/option.web.code")" = 2 ] || fail "an unknown option exited $(cat "$WORK/option.web.code")"
both seconds --headless --seconds 1e3
same seconds stderr

# --- a damaged save file and settings store are left as they are, with one line each
for side in native web; do
    mkdir -p "$WORK/damaged.$side.data"
    printf '{"Coins": 12, "hashOfSaveData": "' > "$WORK/damaged.$side.data/SavedGame.json"
    printf '{"IsFirstTime": ' > "$WORK/damaged.$side.data/settings.json"
done
both damaged --headless --scene MainMenu --seconds 2
same damaged stderr
[ "$(log "$WORK/damaged.web" | grep -c "SavedGame.json")" = 1 ] || fail "damaged: not one line about the save file"
[ "$(log "$WORK/damaged.web" | grep -c "settings.json")" = 1 ] || fail "damaged: not one line about the settings"
printf '{"Coins": 12, "hashOfSaveData": "' | cmp - "$WORK/damaged.web.data/SavedGame.json" \
    || fail "damaged: the web run changed the damaged save file"

# --- raw input as a recording holds it (seed, start scene, pointer events
#     frame by frame: the consent's Yes tapped, then the grown-up gate's
#     answer, which seed 9 makes 3 x 6 on both builds) replays the same under Node
printf 'seed 9\nstart-scene Consent\nframes 60\npointer-down 470 164\nframes 1\npointer-move 475 166\nframes 1\npointer-up 475 166\nframes 30\nexpect-text GrownUpGate/Panel/Question What is 3 × 6?\nclick GrownUpGate/Panel/Answer18\nframes 300\nexpect-scene MainMenu\n' \
    > "$WORK/recording.script"
both recording --headless --log-scenes --script "$WORK/recording.script"
same recording
[ "$(cat "$WORK/recording.web.code")" = 0 ] || fail "recording: the replay did not reach the menu"

# --- a session recorded in the native window (offscreen) replays the same under Node
mkdir "$WORK/recorded"
# boot.script answers the gate's first question without a seed (9 x 9); seed 3 asks 7 x 3.
sed 's/Answer81/Answer21/' "$SRC/tests/e2e/boot.script" > "$WORK/boot3.script"
if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$NATIVE" --data-dir "$WORK/recorded" --seed 3 \
        --script "$WORK/boot3.script" --record "$WORK/session.rec" > /dev/null 2> "$WORK/recorded.err"; then
    grep -qx "seed 3" "$WORK/session.rec" || fail "the recording has no seed"
    both replay --headless --log-scenes --script "$WORK/session.rec"
    same replay
    [ "$(cat "$WORK/replay.web.code")" = 0 ] || fail "replay: the recording did not end where it was made"
    cmp "$WORK/recorded/SavedGame.json" "$WORK/replay.web.data/SavedGame.json" >&2 \
        || fail "replay: the web replay's save differs from the recorded run's"
elif grep -q "this build has no window" "$WORK/recorded.err"; then
    echo "equal_to_native.sh: no window in this build, the recorded session skipped" >&2
else
    cat "$WORK/recorded.err" >&2
    fail "the session could not be recorded in the native window"
fi

echo "equal_to_native.sh: ok ($cases cases)"
