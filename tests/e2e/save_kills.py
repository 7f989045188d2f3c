"""Kills the game with SIGKILL at random moments while it saves, many times.

After every kill SavedGame.json must be a whole record (valid JSON, a digest
that matches its snapshot), its coins never lower than the last state known to
be on disk, and no temporary files may pile up in the data folder.

Usage: python3 save_kills.py GAME DATA_DIR KILLS SEED
"""
import os
import random
import signal
import subprocess
import sys
import time

import savecheck

KNOWN = {"SavedGame.json", "settings.json"}


def main():
    game, data, kills, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    rng = random.Random(seed)
    save = os.path.join(data, "SavedGame.json")
    last_coins = 0
    changes = 0
    for kill in range(kills):
        # Autoplay earns and saves coins all the time it runs.
        proc = subprocess.Popen([game, "--headless", "--data-dir", data, "--autoplay", "100000"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.02, 0.6))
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
        if record["Coins"] < last_coins:
            sys.exit("kill %d: coins went down from %d to %d" % (kill, last_coins, record["Coins"]))
        if record["Coins"] > last_coins:
            changes += 1
        last_coins = record["Coins"]
        # A kill in the middle of a write may leave that one temporary file;
        # the next start clears it, so they never pile up.
        strays = [f for f in os.listdir(data) if f not in KNOWN and not f.endswith(".lock")]
        if len(strays) > 1:
            sys.exit("kill %d: files piling up in the data folder: %s" % (kill, strays))
    if changes < kills // 10:
        sys.exit("only %d of %d runs saved anything: the kills prove little" % (changes, kills))
    print("save_kills: %d kills, coins %d, saved in %d runs" % (kills, last_coins, changes))


if __name__ == "__main__":
    main()
