#!/usr/bin/env python3
"""Lists the includes that run upward between the layers of the driver's sources. The folders
are layers: a file includes headers of its own layer and of the layers below it only. Every
#include "x.h" of common/ and of the DLL folders is resolved to the folder that holds x.h (the
include paths name bare headers) and compared by layer.

An upward include that KNOWN_UPWARD lists is tolerated; any other fails, and so does a listed one
that no longer exists (the table only shrinks). Exit status 1 on either.

Run:  python3 tools/check_layers.py [--all]
(--all prints the listed upward includes too)
"""
import os
import re
import sys

# The shared library's layers, bottom first: a folder may include its own headers and those of
# the folders before it.
COMMON_LAYERS = ["common/types", "common/core", "common/tables", "common/model", "common/settings",
                 "common/context", "common/setup", "common/device", "common/modules"]

# Each DLL's own folders stand on the whole shared library, bottom first; folders of one line
# are peers and include each other. A DLL never includes another DLL's headers.
DLL_LAYERS = {
    "modeldata": [["modeldata"]],
    "exclude": [["exclude/api"], ["exclude/exc"], ["exclude"]],
    "gr64": [["gr64/ddk", "gr64/eng"], ["gr64/pdev", "gr64/draw", "gr64/output", "gr64/text"],
             ["gr64/entry", "gr64"]],
    "ui64": [["ui64/caps", "ui64/forms"], ["ui64/controls", "ui64/dialog"], ["ui64/events"],
             ["ui64"]],
}

SCANNED = ["common", "ui64", "gr64", "exclude", "modeldata"]

# Upward includes that are known and tolerated: none is left, and a new one is mended rather
# than listed (move the function to the layer it belongs to, pass what it needs from the caller,
# or call up through the record of upper entry points, SysUpperCalls in core/sys_upper.h, that
# modules/ucf_bind.cpp fills). A listed one that no longer exists fails.
KNOWN_UPWARD = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(folder):
    """(DLL or None, rank) of a folder; rank None when no layer holds it."""
    if folder in COMMON_LAYERS:
        return None, COMMON_LAYERS.index(folder)
    top = folder.split("/")[0]
    for i, names in enumerate(DLL_LAYERS.get(top, [])):
        if folder in names:
            return top, len(COMMON_LAYERS) + i
    return top, None


def sources():
    for top in SCANNED:
        for root, dirs, files in os.walk(top):
            dirs[:] = sorted(dirs)
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(root, f)


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    show_all = "--all" in sys.argv[1:]
    files = list(sources())
    home = {}
    for path in files:
        if path.endswith(".h"):
            home.setdefault(os.path.basename(path), os.path.dirname(path))
    found = set()
    bad = 0
    for path in files:
        dll, here = layer_of(os.path.dirname(path))
        if here is None:
            print("%s: its folder is in no layer: add it to the layers" % path)
            bad += 1
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for header in INCLUDE.findall(text):
            folder = home.get(os.path.basename(header))
            if folder is None:
                continue  # a system, generated or test header
            other, there = layer_of(folder)
            if other is not None and other != dll:
                print("%s: includes %s/%s of another DLL" % (path, folder, os.path.basename(header)))
                bad += 1
                continue
            if there is None or there <= here:
                continue
            key = (path, os.path.basename(header))
            found.add(key)
            if key in KNOWN_UPWARD:
                if show_all:
                    print("%s: includes %s/%s (known: %s)" % (path, folder, key[1], KNOWN_UPWARD[key]))
                continue
            bad += 1
            print("%s: includes %s/%s, a layer above it" % (path, folder, key[1]))
    for key in sorted(set(KNOWN_UPWARD) - found):
        bad += 1
        print("%s: no longer includes %s: remove it from KNOWN_UPWARD" % key)
    print("%d upward includes known, %d failing" % (len(found & set(KNOWN_UPWARD)), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
