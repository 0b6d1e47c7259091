#!/usr/bin/env python3
"""Fails when git tracks what is installed or built rather than written: anything under a
node_modules/ folder (npm ci puts it there) or under a build folder of the presets.
    python3 scripts/check_tracked.py
"""
import os
import re
import subprocess
import sys

INSTALLED_OR_BUILT = re.compile(r"(^|/)(node_modules|build|build-[^/]+)/")


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tracked = subprocess.run(["git", "ls-files", "-z"], cwd=top, check=True,
                             capture_output=True).stdout.decode("utf-8", "replace").split("\0")
    wrong = [path for path in tracked if INSTALLED_OR_BUILT.search(path)]
    for path in wrong[:10]:
        print("tracked, but installed or built: %s" % path)
    if wrong:
        print("%d such files: git rm -r --cached them (.gitignore keeps them out)" % len(wrong))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
