#!/usr/bin/env python3
"""Finishes a browser build folder: writes sw.js with the list of every file in the folder and
a build id made from their contents, so a new build replaces the offline cache whole."""
import hashlib
import json
import os
import sys


# What the page never fetches: the wasm's CMake tree, Node's runner and its packages (but for the
# one the page imports), source maps and type declarations.
LEFT_OUT = ("sw.js", "files.json", "pizza.mjs", "package.json", "package-lock.json")


def shipped(rel):
    if rel in LEFT_OUT or rel.startswith("cmake/") or rel.endswith((".map", ".d.ts")):
        return False
    if rel.startswith("node_modules/"):
        return rel.startswith("node_modules/@noble/hashes/") and rel.endswith(".js")
    return True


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
            if shipped(rel):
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
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(["./", "files.json"] + files, indent=0))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    # What the page loads before the game starts (its assets), listed once.
    with open(os.path.join(out, "files.json"), "w", encoding="utf-8") as f:
        json.dump(files, f, indent=0)
    print(f"pizza: browser build {build} in {out}: {len(files)} files, {total / 1e6:.2f} MB", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
