#!/usr/bin/env python3
"""Reads every #include of the tree against the table of layers (src/layers.txt).

    check_layers.py ROOT [STAMP]

Prints one line per include that goes against an arrow, as FILE:LINE: the
include, the arrow it takes and the arrows the folder has, and exits 1. With
no fault it exits 0 and, given STAMP, touches it (the build's record that the
check ran on these sources).
"""
import os
import re
import sys

SCANNED = ("src", "tests", "bench", "fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>")


def read_table(path):
    """folder -> set of folders it may include; '<prefix' -> folders that may include it."""
    arrows, libraries = {}, {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if ":" not in line:
                sys.exit(f"{path}:{number}: expected 'folder: folders...'")
            name, rest = line.split(":", 1)
            name, targets = name.strip(), set(rest.split())
            (libraries if name.startswith("<") else arrows)[name] = targets
    return arrows, libraries


def layer_of(rel, arrows):
    """The table's folder a file (or an included path) stands in: the longest listed prefix."""
    parts = rel.split("/")
    if parts[0] == "src":
        parts = parts[1:]
    for n in range(len(parts) - 1, 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in arrows and candidate != "tests":
            return candidate
    if parts[0] == "tests" and len(parts) > 2:
        return "tests/" + parts[1]  # a test folder: ruled by 'tests' unless listed itself
    return parts[0] if len(parts) > 1 else None


def allowed_for(layer, arrows):
    """The folders a layer may include, its own among them; 'tests/*' stands for every test folder."""
    if layer in arrows:
        return arrows[layer] | {layer}
    if layer.startswith("tests/") and "tests" in arrows:
        return arrows["tests"] | {layer}
    return None


def permits(allowed, to):
    return to in allowed or any(a.endswith("/*") and to.startswith(a[:-1]) for a in allowed)


def resolve(root, including, target):
    """The tree path an include names, searched as the compiler does: beside the file, then the roots."""
    here = os.path.dirname(including)
    for base in (here, "src", "tests"):
        rel = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(root, rel)):
            return rel.replace(os.sep, "/")
    return None


def sources(root):
    for top in SCANNED:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def check(root, table):
    arrows, libraries = read_table(table)
    faults = []
    for rel in sorted(sources(root)):
        layer = layer_of(rel, arrows)
        if layer is None:
            continue
        allowed = allowed_for(layer, arrows)
        if allowed is None:
            faults.append(f"{rel}:1: folder '{layer}' is not in the table of layers ({table})")
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                angled = ANGLED.match(line)
                if angled:
                    for prefix, owners in libraries.items():
                        if angled.group(1).startswith(prefix[1:]) and layer not in owners:
                            faults.append(f"{rel}:{number}: #include <{angled.group(1)}>: {layer} -> "
                                          f"{prefix[1:]}... is not allowed; only {' '.join(sorted(owners))} "
                                          f"may include it")
                    continue
                quoted = QUOTED.match(line)
                if not quoted:
                    continue
                target = resolve(root, rel, quoted.group(1))
                if target is None:
                    faults.append(f"{rel}:{number}: #include \"{quoted.group(1)}\" names no file of the tree")
                    continue
                to = layer_of(target, arrows)
                if to is not None and not permits(allowed, to):
                    faults.append(f"{rel}:{number}: #include \"{quoted.group(1)}\": {layer} -> {to} goes "
                                  f"against the layers; {layer} may include "
                                  f"{' '.join(sorted(allowed - {layer})) or 'nothing else'} (src/layers.txt)")
    return faults


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    root = sys.argv[1]
    faults = check(root, os.path.join(root, "src", "layers.txt"))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layers: {len(faults)} include(s) against src/layers.txt", file=sys.stderr)
        return 1
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write("layers checked\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
