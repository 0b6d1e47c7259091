#!/usr/bin/env python3
"""Fails when an #include points up the layers.

Each tree is a stack of layers, highest first; a file may include headers of its own folder
and of the layers below it in its tree, never of one above or beside it. Between the trees:
the debugger may use the board (the monitor images, and the simulated board for --sim); the
grader the assembler and the board; the page's engine the assembler, the board, the debugger
and the grader; every layer may use common/ (the texts in the user's language, among others);
the assembler and the board use nothing else of the others.
Tests, fuzzers and benchmarks stand outside the layers and may include anything.
    python3 scripts/check_layers.py
"""
import os
import re
import sys

TREES = {
    "asm": ["asm/driver", "asm/source", "asm/isa51", "asm/output", "asm/symbols", "asm/base"],
    "board": ["board/app", "board/panel", "board/host", "board/hardware", "board/monitor",
              "board/core51"],
    # disasm and link are one layer: neither includes the other.
    "debugger": ["debugger/app", ("debugger/disasm", "debugger/link"), "debugger/image"],
    "grade": ["grade/app", "grade/report", "grade/check", "grade/exercise"],
    "web": ["web/engine"],
    "common": ["common"],
}
PROGRAMS = {"asm/driver", "board/app", "debugger/app", "grade/app", "web/engine"}
OUTSIDE = ("tests/", "fuzz/", "bench/", "build")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def place(folder):
    """The tree of a folder and its layer's rank (0 the highest), or None outside the layers."""
    for tree, layers in TREES.items():
        for rank, layer in enumerate(layers):
            if folder in (layer if isinstance(layer, tuple) else (layer,)):
                return tree, rank
    return None


def allowed(source_folder, header_folder):
    if source_folder == header_folder:
        return True
    source, header = place(source_folder), place(header_folder)
    if source is None or header is None:
        return False
    if source[0] == header[0]:
        return header[1] > source[1]
    if header[0] == "common":
        return True
    if source[0] == "web":
        return header[0] in ("asm", "board", "debugger", "grade")
    if source[0] == "grade":
        return header[0] in ("asm", "board")
    return source[0] == "debugger" and header[0] == "board"


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = []
    for tree in TREES:
        for folder, _, files in os.walk(os.path.join(top, tree)):
            relative = os.path.relpath(folder, top)
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")) or name.endswith("_test.cpp"):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        header_folder = (os.path.dirname(header) if "/" in header
                                         else relative)
                        if header.startswith(OUTSIDE) or not allowed(relative, header_folder):
                            faults.append("%s:%d: %s includes %s, which is not below it" % (
                                os.path.join(relative, name), number, relative, header))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit("%d includes point up the layers" % len(faults))
    print("every include points down the layers")


if __name__ == "__main__":
    main()
