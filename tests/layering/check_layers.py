#!/usr/bin/env python3
"""Fails when a layer includes a layer above it.

    check_layers.py SRC_DIR

The layers, lowest first: engine, game, content, app. A file under SRC_DIR/<layer> may include
its own layer and those below it; an include of a layer above is printed as
"<file>:<line>: <layer> includes <header> (from <upper layer>)" and the exit status is 1.
Includes are recognised whether written from src ("game/x.h") or relatively ("../game/x.h").
"""
import os
import re
import sys

LAYERS = ["engine", "game", "content", "app", "web"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")


def layer_of_include(header, including_file, src):
    """The layer a header belongs to, or None for headers outside SRC_DIR's layers."""
    candidates = [header, os.path.normpath(os.path.join(os.path.dirname(including_file), header))]
    for candidate in candidates:
        relative = os.path.relpath(candidate, src) if os.path.isabs(candidate) else candidate
        first = relative.replace("\\", "/").split("/")[0]
        if first in LAYERS:
            return first
    return None


def violations(src):
    found = []
    for rank, layer in enumerate(LAYERS):
        above = set(LAYERS[rank + 1:])
        for folder, _, files in os.walk(os.path.join(src, layer)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = layer_of_include(m.group(1), os.path.abspath(path), os.path.abspath(src))
                        if target in above:
                            found.append(f"{os.path.relpath(path, src)}:{number}: {layer} includes "
                                         f"{m.group(1)} (from {target})")
    return found


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if not any(os.path.isdir(os.path.join(argv[1], layer)) for layer in LAYERS):
        print(f"{argv[1]}: holds none of the layers {', '.join(LAYERS)}", file=sys.stderr)
        return 2
    found = violations(argv[1])
    for v in found:
        print(v)
    if found:
        print(f"{len(found)} include(s) against the direction engine <- game <- content <- app", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
