#!/usr/bin/env python3
"""Lists the functions of common/ that live away from their home: a non-static function is
defined in a file of its own prefix and declared in a header of its own prefix (Mdl... in
mdl_*.cpp and mdl*.h; a two-word prefix such as GrCtx... in grctx*). Uses ctags. Exit status 1 when something is misplaced.

Run from the repository root:  python3 tools/check_homes.py [folder]
"""
import os
import re
import subprocess
import sys


def prefixes_of_name(name):
    """The leading capitalised word, and the first two joined (GrCtxClose lives in grctx_*)."""
    words = re.findall(r"[A-Z][a-z]*", name)
    return [w.lower() for w in (words[:1] + ["".join(words[:2])] if words else [])]


def prefix_of_file(path):
    return re.split(r"[_.]", os.path.basename(path))[0].lower()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "common"
    out = subprocess.run(["ctags", "-R", "-x", "--_xformat=%N\t%K\t%F\t%n\t%{file}",
                          "--kinds-C++=fp", "--language-force=C++", folder],
                         capture_output=True, text=True, check=True).stdout
    bad = 0
    for line in sorted(out.splitlines()):
        name, kind, path, lineno, filescope = line.split("\t")
        if filescope not in ("", "-") or kind not in ("function", "prototype"):
            continue
        if "::" in name or not re.match(r"[A-Z][a-z]", name):
            continue
        if kind == "prototype" and not path.endswith(".h"):
            continue
        want, have = prefixes_of_name(name), prefix_of_file(path)
        if have not in want:
            bad += 1
            print("%s:%s: %s %s (prefix %s)" % (path, lineno, kind, name, want[0] if want else "?"))
    print("%d misplaced" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
