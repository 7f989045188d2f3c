#!/usr/bin/env python3
"""Finishes a browser build folder: writes sw.js with the list of every file in the folder and
a build id made from their contents, so a new build replaces the offline cache whole."""
import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) != 3:
        print("usage: seal_build.py BUILD_DIR SW_TEMPLATE", file=sys.stderr)
        return 2
    out, template = sys.argv[1], sys.argv[2]
    files = []
    for root, dirs, names in os.walk(out):
        dirs.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(root, name), out).replace(os.sep, "/")
            if rel != "sw.js":
                files.append(rel)
    digest = hashlib.sha256()
    total = 0
    for rel in files:
        with open(os.path.join(out, rel), "rb") as f:
            data = f.read()
        total += len(data)
        digest.update(rel.encode() + b"\0" + hashlib.sha256(data).digest())
    build = digest.hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(["./"] + files, indent=0))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    print(f"pizza: browser build {build} in {out}: {len(files)} files, {total / 1e6:.2f} MB", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
