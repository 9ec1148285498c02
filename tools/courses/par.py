#!/usr/bin/env python3
"""Writes each level's par time ("time" in assets/levels/level_NN.json) from the autopilot's own
drives: twice the slowest vehicle's time on that level, rounded up to 5 s.

The times come from proof_autopilot's result files (one JSON per shard, each run's "starSeconds":
game time from the gameplay screen's showing to the pass, as the game rates it for its stars):

    build/proof_autopilot --shard 1/1 --result /tmp/proof/all.json     # or ctest -L proof
    tools/courses/par.py build/proof/autopilot                        # writes the 96 files
    tools/courses/par.py --check build/proof/autopilot                # only says what would change

Every level needs a passed run of each vehicle found for it; a level without one is refused, so a
failing proof never writes a par. Only the "time" line of a file changes.
"""
import argparse
import glob
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, "..", "..", "assets", "levels")
# The loader's range for "time".
LOW, HIGH = 10, 3600
TIME_LINE = re.compile(r'^(\s*"time":\s*)(-?\d+)(,\s*)$', re.M)


def par_for(slowest_seconds):
    return max(LOW, min(HIGH, int(math.ceil(2.0 * slowest_seconds / 5.0 - 1e-9)) * 5))


def read_runs(folder):
    runs = []
    files = sorted(glob.glob(os.path.join(folder, "*.json"))) if os.path.isdir(folder) else [folder]
    for path in files:
        with open(path) as f:
            runs.extend(json.load(f)["runs"])
    return runs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("results", help="a proof_autopilot result file or a folder of them")
    parser.add_argument("--check", action="store_true", help="change nothing; exit 1 when a par would change")
    parser.add_argument("--levels-dir", default=LEVELS)
    args = parser.parse_args()

    by_level = {}
    for run in read_runs(args.results):
        by_level.setdefault(run["level"], []).append(run)
    problems = []
    for level in range(1, 97):
        runs = by_level.get(level, [])
        if not runs:
            problems.append("level %d: no run" % level)
        for run in runs:
            if not run["passed"] or run.get("starSeconds", 0) <= 0:
                problems.append("level %d, vehicle %d: %s" % (level, run["vehicle"], run["outcome"]))
    if problems:
        print("par.py: no par written, the proof runs are not all passed:\n  " + "\n  ".join(problems[:20]))
        return 2

    changed = 0
    for level in range(1, 97):
        slowest = max(run["starSeconds"] for run in by_level[level])
        par = par_for(slowest)
        path = os.path.join(args.levels_dir, "level_%02d.json" % level)
        with open(path) as f:
            text = f.read()
        match = TIME_LINE.search(text)
        if not match:
            print("%s: no \"time\" line to change" % path)
            return 2
        if int(match.group(2)) == par:
            continue
        changed += 1
        print("level %02d: par %s -> %d s (slowest autopilot %.1f s)" % (level, match.group(2), par, slowest))
        if not args.check:
            text = text[: match.start(2)] + str(par) + text[match.end(2):]
            with open(path, "w") as f:
                f.write(text)
    print("par.py: %d of 96 par times %s" % (changed, "would change" if args.check else "changed"))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
