#!/usr/bin/env python3
"""Writes the 96 level courses, assets/levels/level_01.json .. level_96.json.

    python3 tools/courses/generate.py            # all levels
    python3 tools/courses/generate.py 7 30-33    # only these

Python 3 standard library only. The files are committed; the build never runs this. Each level
has its own seed; a level whose attempt does not pass the generator's checks (a route leaving
the area or crossing itself, a feature that does not fit) is rolled again with the next seed,
and after every eight failed attempts the tight spots are given a little more room.
"""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levels import CATEGORIES, make_course  # noqa: E402
from maker import Maker, Reject  # noqa: E402
from plan import PLAN  # noqa: E402
from shapes import load_vehicles  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ATTEMPTS = 64


def make_level(level, vehicles, verbose=False):
    category = CATEGORIES[(level - 1) // 24]
    last = None
    for attempt in range(ATTEMPTS):
        rng = random.Random(level * 7919 + attempt * 104729)
        m = Maker(level, category, vehicles, rng)
        try:
            make_course(m, level, rng, attempt // 8)
            m.line()
            data = m.course(PLAN[level][0])
            m.finish_checks(data)
            return data, attempt, m
        except Reject as e:
            last = str(e)
            if verbose:
                print("  level %d attempt %d: %s" % (level, attempt, e))
    raise SystemExit("level %d: no attempt passed; last problem: %s" % (level, last))


def write(data):
    path = os.path.join(ROOT, "assets", "levels", "level_%02d.json" % data["level"])
    # The par belongs to par.py, measured from the autopilot's drives: a file written again keeps
    # it (run par.py after the courses change); only a new file gets the rough first value.
    if os.path.exists(path):
        try:
            with open(path) as f:
                data["time"] = json.load(f)["time"]
        except (ValueError, KeyError):
            pass
    with open(path, "w") as f:
        f.write(dump(data))
        f.write("\n")


def dump(data):
    """JSON with one obstacle or pose per line: readable in a diff, not too long."""
    lines = ["{"]
    keys = list(data.keys())
    for i, k in enumerate(keys):
        comma = "," if i + 1 < len(keys) else ""
        v = data[k]
        if k == "obstacles":
            lines.append('  "obstacles": [')
            for j, o in enumerate(v):
                lines.append("    " + json.dumps(o) + ("," if j + 1 < len(v) else ""))
            lines.append("  ]" + comma)
        elif k == "route":
            lines.append('  "route": {"legs": [')
            for j, leg in enumerate(v["legs"]):
                lines.append('    {"direction": %s, "poses": [' % json.dumps(leg["direction"]))
                for q, p in enumerate(leg["poses"]):
                    lines.append("      " + json.dumps(p) + ("," if q + 1 < len(leg["poses"]) else ""))
                lines.append("    ]}" + ("," if j + 1 < len(v["legs"]) else ""))
            lines.append("  ]}" + comma)
        else:
            lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(v), comma))
    lines.append("}")
    return "\n".join(lines)


def parse_levels(args):
    if not args:
        return list(range(1, 97))
    out = []
    for a in args:
        if "-" in a:
            lo, hi = a.split("-")
            out += list(range(int(lo), int(hi) + 1))
        else:
            out.append(int(a))
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv
    vehicles = load_vehicles(ROOT)
    for level in parse_levels(args):
        data, attempt, m = make_level(level, vehicles, verbose)
        write(data)
        print("level %2d %-12s %-22s route %6.1f m  legs %d  obstacles %3d  attempt %d" % (
            level, data["category"], data["name"], m.curve.length, len(data["route"]["legs"]),
            len(data["obstacles"]), attempt))


if __name__ == "__main__":
    main()
