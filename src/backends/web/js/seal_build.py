#!/usr/bin/env python3
"""Finishes a browser build folder: packs the game's assets into one file (assets.pack), then
writes sw.js with the list of every file the page fetches and a build id made from their
contents, so a new build replaces the offline cache whole."""
import hashlib
import json
import os
import struct
import sys


# What the page never fetches: the wasm's CMake tree, Node's runner and its packages (but for the
# one the page imports), source maps and type declarations.
LEFT_OUT = ("sw.js", "files.json", "pizza.mjs", "package.json", "package-lock.json")


PACK = "assets.pack"


def shipped(rel):
    # The assets reach the page in one fetch, as the pack.
    if rel in LEFT_OUT or rel.startswith(("cmake/", "assets/", "shots/")) or rel.endswith((".map", ".d.ts")):
        return False
    if rel.startswith("node_modules/"):
        return rel.startswith("node_modules/@noble/hashes/") and rel.endswith(".js")
    return True


def pack(out):
    """assets.pack: a little-endian u32 with the index's length, the index (JSON: [[path, size],
    ...] with paths as "assets/..."), then the files' bytes one after another in its order."""
    entries, blobs = [], []
    for root, dirs, names in os.walk(os.path.join(out, "assets")):
        dirs.sort()
        for name in sorted(names):
            full = os.path.join(root, name)
            with open(full, "rb") as f:
                data = f.read()
            entries.append([os.path.relpath(full, out).replace(os.sep, "/"), len(data)])
            blobs.append(data)
    index = json.dumps(entries, separators=(",", ":")).encode()
    with open(os.path.join(out, PACK), "wb") as f:
        f.write(struct.pack("<I", len(index)) + index + b"".join(blobs))


def main():
    if len(sys.argv) != 3:
        print("usage: seal_build.py BUILD_DIR SW_TEMPLATE", file=sys.stderr)
        return 2
    out, template = sys.argv[1], sys.argv[2]
    if os.path.isdir(os.path.join(out, "assets")):
        pack(out)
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
    # Every file the page fetches, listed once.
    with open(os.path.join(out, "files.json"), "w", encoding="utf-8") as f:
        json.dump(files, f, indent=0)
    print(f"pizza: browser build {build} in {out}: {len(files)} files, {total / 1e6:.2f} MB", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
