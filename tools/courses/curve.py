#!/usr/bin/env python3
"""Measures the difficulty curve of the courses and writes it into docs/courses.md: a table per
level (manoeuvres, legs, route length, each vehicle's smallest clearance, the autopilot's time,
the par) and a picture of the difficulty score by level (docs/courses-curve.png).

    ctest --test-dir build -L proof                     # the 480 runs, results in build/proof/autopilot
    tools/courses/curve.py build/proof/autopilot        # writes the table and the picture
    tools/courses/curve.py --check                      # exit 1 when the table is not the files'

The clearances come from the generator's own sweep of every vehicle's body along its own curve
(check.py, 5 cm steps); the times from proof_autopilot's result files, as par.py reads them.
--check needs no proof runs: it compares the table's columns that the course files decide
(name, manoeuvres, legs, route length, par) with the files, so the docs cannot drift when the
courses are made again. Python 3 standard library only.
"""
import argparse
import glob
import multiprocessing
import json
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from check import Sweep, clearances  # noqa: E402
from par import read_runs  # noqa: E402
from shapes import load_vehicles  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
BEGIN = "<!-- curve: made by tools/courses/curve.py; do not edit by hand -->"
END = "<!-- curve: end -->"
PICTURE = "courses-curve.png"

# How much each manoeuvre asks on its own; the score adds them up (see docs/courses.md).
WEIGHTS = {"forward-bay": 1, "reverse-bay": 2, "angled-bay": 2, "parallel": 3, "three-point-turn": 3,
           "garage": 3, "pull-out": 2, "slalom": 1, "gate": 1}
CATEGORY_COLOURS = {"Beginner": (76, 175, 80), "Intermediate": (33, 150, 243), "Advance": (255, 152, 0),
                    "Expert": (211, 47, 47)}


class CurveError(Exception):
    pass


def legs_of(course):
    return [(1 if leg["direction"] == "forward" else -1, [(p["x"], p["z"], p["yaw"]) for p in leg["poses"]])
            for leg in course["route"]["legs"]]


def load_courses(levels_dir):
    courses = []
    for path in sorted(glob.glob(os.path.join(levels_dir, "level_*.json"))):
        with open(path) as f:
            courses.append(json.load(f))
    if not courses:
        raise CurveError("no level_*.json in %s" % levels_dir)
    return courses


def route_length(course, vehicles):
    """The largest vehicle's rear-axle travel, as the validator's metric."""
    from geometry import Curve
    largest = max(vehicles, key=lambda v: v.width * v.length)
    return Curve(legs_of(course), largest.offset).length


def difficulty(row):
    """0..100 from four measures, each scaled to 0..1 and weighted (the docs say how)."""
    tight = min(1.0, max(0.0, (1.0 - row["clearance"]) / 0.75))
    length = min(1.0, row["length"] / 250.0)
    changes = min(1.0, (row["legs"] - 1) / 5.0)
    asks = min(1.0, sum(WEIGHTS[m] for m in row["manoeuvres"]) / 8.0)
    return 100.0 * (0.35 * tight + 0.25 * length + 0.15 * changes + 0.25 * asks)


def sweep_gaps(course, vehicles):
    return clearances(Sweep(legs_of(course), vehicles), course["obstacles"])


def measure(courses, vehicles, runs, processes=4):
    by_level = {}
    for run in runs:
        by_level.setdefault(run["level"], []).append(run)
    problems = []
    rows = []
    for course in courses:
        level = course["level"]
        level_runs = by_level.get(level, [])
        if len(level_runs) < len(vehicles):
            problems.append("level %d: %d of %d vehicles' runs" % (level, len(level_runs), len(vehicles)))
        for run in level_runs:
            if not run["passed"] or run.get("starSeconds", 0) <= 0:
                problems.append("level %d, vehicle %d: %s" % (level, run["vehicle"], run["outcome"]))
        if problems:
            continue
        row = {
            "level": level, "name": course["name"], "category": course["category"],
            "manoeuvres": course["manoeuvres"], "legs": len(course["route"]["legs"]),
            "length": route_length(course, vehicles),
            "seconds": max(r["starSeconds"] for r in level_runs), "par": course["time"],
        }
        rows.append(row)
    if problems:
        raise CurveError("the proof runs are not all passed:\n  " + "\n  ".join(problems[:20]))
    # The sweeps take seconds a level: one process per core asked for.
    with multiprocessing.Pool(processes) as pool:
        all_gaps = pool.starmap(sweep_gaps, [(c, vehicles) for c in courses])
    for row, gaps in zip(rows, all_gaps):
        row["gaps"] = gaps
        row["clearance"] = min(gaps)
        row["score"] = difficulty(row)
    return rows


def table(rows, vehicles):
    head = ["level", "name", "manoeuvres", "legs", "route (m)"] + ["%s (m)" % v.name for v in vehicles] + \
        ["autopilot (s)", "par (s)", "difficulty"]
    lines = ["| " + " | ".join(head) + " |", "|" + "|".join("---" for _ in head) + "|"]
    for r in rows:
        cells = [str(r["level"]), r["name"], ", ".join(r["manoeuvres"]), str(r["legs"]), "%.1f" % r["length"]]
        cells += ["%.2f" % g for g in r["gaps"]]
        cells += ["%.1f" % r["seconds"], str(r["par"]), "%.0f" % r["score"]]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def section(rows, vehicles):
    return "\n".join([BEGIN, "", "![Difficulty by level](%s)" % PICTURE, "", table(rows, vehicles), "", END])


def replace_section(doc, text):
    if BEGIN in doc and END in doc:
        a = doc.index(BEGIN)
        b = doc.index(END) + len(END)
        return doc[:a] + text + doc[b:]
    return doc.rstrip("\n") + "\n\n## The difficulty curve\n\n" + text + "\n"


# ---------------------------------------------------------------- the picture

# 3 x 5 digits, rows top to bottom, for the axis labels.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255)):
        self.w, self.h = width, height
        self.px = [bytearray(background * width) for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            row = self.px[y]
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                row[3 * x:3 * x + 3] = bytes(colour)

    def number(self, value, x, y, colour=(40, 40, 40), scale=2):
        """Draws `value`'s digits with their top left at (x, y)."""
        for ch in str(value):
            bits = DIGITS[int(ch)]
            for i, b in enumerate(bits):
                if b == "1":
                    cx, cy = x + (i % 3) * scale, y + (i // 3) * scale
                    self.rect(cx, cy, cx + scale, cy + scale, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(rows):
    """A bar per level, its height the difficulty score, coloured by category; grid every 20."""
    bar, gap, left, bottom, top, right = 8, 2, 40, 30, 12, 12
    plot_h = 300
    w = left + len(rows) * (bar + gap) + right
    h = top + plot_h + bottom
    c = Canvas(w, h)
    for score in range(0, 101, 20):
        y = top + plot_h - score * plot_h / 100.0
        c.rect(left - 4, y, w - right, y + 1, (200, 200, 200) if score else (60, 60, 60))
        c.number(score, 4, y - 5)
    for i, r in enumerate(rows):
        x = left + i * (bar + gap) + gap
        y = top + plot_h - r["score"] * plot_h / 100.0
        c.rect(x, y, x + bar, top + plot_h, CATEGORY_COLOURS.get(r["category"], (120, 120, 120)))
        if r["level"] == 1 or r["level"] % 12 == 0:
            c.number(r["level"], x - 2, top + plot_h + 8)
    return c.png()


# ---------------------------------------------------------------- the check

ROW = re.compile(r"^\| (\d+) \| (.*?) \| (.*?) \| (\d+) \| ([\d.]+) \|(.*)$")


def parse_table(doc):
    if BEGIN not in doc or END not in doc:
        raise CurveError("docs/courses.md has no table made by curve.py")
    rows = {}
    for line in doc[doc.index(BEGIN):doc.index(END)].splitlines():
        m = ROW.match(line)
        if m:
            rest = [c.strip() for c in m.group(6).strip().strip("|").split("|")]
            rows[int(m.group(1))] = {"name": m.group(2), "manoeuvres": m.group(3).split(", "),
                                     "legs": int(m.group(4)), "length": float(m.group(5)), "par": int(rest[-2])}
    return rows


def check(doc, courses, vehicles, picture_path):
    listed = parse_table(doc)
    problems = []
    for course in courses:
        level = course["level"]
        row = listed.pop(level, None)
        if row is None:
            problems.append("level %d is not in the table" % level)
            continue
        want = {"name": course["name"], "manoeuvres": course["manoeuvres"], "legs": len(course["route"]["legs"]),
                "par": course["time"]}
        for key, value in want.items():
            if row[key] != value:
                problems.append("level %d: %s is %s in the table, %s in the file" % (level, key, row[key], value))
        length = route_length(course, vehicles)
        if abs(row["length"] - length) > 0.051:
            problems.append("level %d: route %.1f m in the table, %.1f m in the file" % (level, row["length"], length))
    for level in sorted(listed):
        problems.append("level %d is in the table but has no course file" % level)
    if not os.path.exists(picture_path):
        problems.append("%s is missing" % os.path.basename(picture_path))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("results", nargs="?", help="a proof_autopilot result file or a folder of them")
    parser.add_argument("--check", action="store_true", help="change nothing; exit 1 when the table is not the files'")
    parser.add_argument("--levels-dir", default=os.path.join(ROOT, "assets", "levels"))
    parser.add_argument("--doc", default=os.path.join(ROOT, "docs", "courses.md"))
    args = parser.parse_args()
    vehicles = load_vehicles(ROOT)
    picture_path = os.path.join(os.path.dirname(args.doc), PICTURE)
    try:
        courses = load_courses(args.levels_dir)
        with open(args.doc) as f:
            doc = f.read()
        if args.check:
            problems = check(doc, courses, vehicles, picture_path)
            if problems:
                print("curve.py: docs/courses.md is not what the course files make (run tools/courses/curve.py):\n  " +
                      "\n  ".join(problems[:20]))
                return 1
            print("curve.py: the table lists all %d levels as their files are" % len(courses))
            return 0
        if not args.results:
            parser.error("the proof results are needed to write the table")
        rows = measure(courses, vehicles, read_runs(args.results))
    except CurveError as e:
        print("curve.py: %s" % e)
        return 2
    with open(picture_path, "wb") as f:
        f.write(picture(rows))
    with open(args.doc, "w") as f:
        f.write(replace_section(doc, section(rows, vehicles)))
    print("curve.py: %d levels measured; difficulty %.0f .. %.0f" % (
        len(rows), min(r["score"] for r in rows), max(r["score"] for r in rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
