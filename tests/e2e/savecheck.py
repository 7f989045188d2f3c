"""Checks a SavedGame.json the way the game promises to write it.

Used by the end-to-end scripts: `python3 savecheck.py FILE` exits non-zero
with a reason when the file is not a whole record with a matching digest.
"""
import hashlib
import json
import re
import sys

KEYS = ["RemoveAds", "LevelsUnlocked", "EventsUnlocked", "SelectedAvatar", "ProfileName", "ProfileCreated",
        "isSound", "isMusic", "isVibration", "isRightControls", "Coins", "Players", "pizzaProps", "hashOfSaveData"]


class BadSave(Exception):
    pass


def check(path):
    """The record in `path`, or BadSave with the reason."""
    try:
        text = open(path, encoding="utf-8").read()
    except OSError as e:
        raise BadSave("cannot read %s: %s" % (path, e))
    try:
        record = json.loads(text)
    except ValueError as e:
        raise BadSave("not JSON (%d bytes): %s" % (len(text), e))
    # Python's indent=2 writer must reproduce the game's file byte for byte, or
    # the recomputed snapshot below would prove nothing.
    if json.dumps(record, indent=2, ensure_ascii=False) != text:
        raise BadSave("the file is not in the expected pretty-printed form")
    if list(record) != KEYS:
        raise BadSave("unexpected keys: %s" % list(record))
    digest = record["hashOfSaveData"]
    if not re.fullmatch(r"[0-9a-f]{64}", digest):
        raise BadSave("digest is not 64 lowercase hex digits: %r" % digest)
    # The digest covers the record with the profile members at their defaults
    # and an empty digest, written the same way.
    snapshot = dict(record)
    snapshot.update(SelectedAvatar=0, ProfileName="", ProfileCreated=False, hashOfSaveData="")
    expected = hashlib.sha256(json.dumps(snapshot, indent=2, ensure_ascii=False).encode("utf-8")).hexdigest()
    if digest != expected:
        raise BadSave("digest %s, recomputed %s" % (digest, expected))
    return record


if __name__ == "__main__":
    try:
        check(sys.argv[1])
    except BadSave as e:
        sys.exit(str(e))
