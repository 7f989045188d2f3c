"""Kills the game with SIGKILL at random moments while it saves, many times.

The game plays itself (--autoplay) and saves at every pizza choice and every
reward, so a kill lands before, during or after a write. After every kill
SavedGame.json must be a whole record (valid JSON, a digest that matches its
snapshot), its coins never lower than the last state known to be on disk, and
no temporary files may pile up in the data folder. At the end one run that is
left alone plays a pizza on the same folder and adds its reward.

Usage: python3 save_kills.py GAME DATA_DIR KILLS SEED
"""
import os
import random
import re
import signal
import subprocess
import sys
import time

import savecheck

KNOWN = {"SavedGame.json", "settings.json", ".lock"}
TEMP = re.compile(r"^(SavedGame\.json|settings\.json)\.tmp-[A-Za-z0-9]{8}$")
REWARD = 300


def strays(data):
    return sorted(f for f in os.listdir(data) if f not in KNOWN)


def main():
    game, data, kills, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    longest = float(os.environ.get("PIZZA_KILL_MAX_DELAY", "0.6"))
    rng = random.Random(seed)
    save = os.path.join(data, "SavedGame.json")
    err_path = data.rstrip("/") + ".err"
    last_coins = 0
    changes = 0
    cut_writes = 0  # kills that caught a write half done

    def run_log():
        try:
            return open(err_path, encoding="utf-8", errors="replace").read()[-2000:]
        except OSError:
            return ""

    for kill in range(kills):
        with open(err_path, "wb") as err:
            proc = subprocess.Popen([game, "--headless", "--data-dir", data, "--autoplay", "1000"],
                                    stdout=subprocess.DEVNULL, stderr=err)
            time.sleep(rng.uniform(0.02, longest))
            if proc.poll() is not None:
                sys.exit("kill %d: the game ended by itself with %s before the kill:\n%s"
                         % (kill, proc.returncode, run_log()))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        if not os.path.exists(save):
            if last_coins:
                sys.exit("kill %d: the save file is gone" % kill)
            continue
        try:
            record = savecheck.check(save)
        except savecheck.BadSave as e:
            sys.exit("kill %d: %s" % (kill, e))
        coins = record["Coins"]
        if coins < last_coins:
            sys.exit("kill %d: coins went down from %d to %d" % (kill, last_coins, coins))
        if coins % REWARD:
            sys.exit("kill %d: %d coins is not a whole number of rewards" % (kill, coins))
        if coins > last_coins:
            changes += 1
        last_coins = coins
        # A kill in the middle of a write may leave that one temporary file;
        # the next start clears it, so they never pile up.
        left = strays(data)
        if any(not TEMP.match(f) for f in left):
            sys.exit("kill %d: unexpected files in the data folder: %s" % (kill, left))
        if len(left) > 1:
            sys.exit("kill %d: temporary files piling up in the data folder: %s" % (kill, left))
        cut_writes += len(left)
    if changes < kills // 10:
        sys.exit("only %d of %d runs saved anything: the kills prove little" % (changes, kills))

    # The folder is still a good home: a run left alone clears what the last
    # kill left, earns one reward on top and saves it.
    with open(err_path, "wb") as err:
        code = subprocess.call([game, "--headless", "--data-dir", data, "--autoplay", "1"],
                               stdout=subprocess.DEVNULL, stderr=err, timeout=120)
    if code != 0:
        sys.exit("the run after the kills exited with %d:\n%s" % (code, run_log()))
    try:
        record = savecheck.check(save)
    except savecheck.BadSave as e:
        sys.exit("after the kills: %s" % e)
    if record["Coins"] != last_coins + REWARD:
        sys.exit("after the kills: %d coins, expected %d" % (record["Coins"], last_coins + REWARD))
    if strays(data):
        sys.exit("after the kills: files left in the data folder: %s" % strays(data))
    os.unlink(err_path)
    print("save_kills: %d kills, coins %d, saved in %d runs, %d kills cut a write"
          % (kills, record["Coins"], changes, cut_writes))


if __name__ == "__main__":
    main()
