#!/usr/bin/env python3
"""par.py on made-up proof results: the rounding, the refusal when a run failed, and that only a
file's "time" line changes."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import par  # noqa: E402

COURSE = '{\n  "format": 1,\n  "level": %d,\n  "name": "X",\n  "time": 82,\n  "start": {"x": 0, "z": 0, "yaw": 0}\n}\n'


class ParTest(unittest.TestCase):
    def test_twice_the_slowest_rounded_up_to_five_seconds_within_the_loaders_range(self):
        for slowest, expected in [(16.3, 35), (17.5, 35), (17.51, 40), (2.0, 10), (117.1, 235), (5000.0, 3600)]:
            self.assertEqual(par.par_for(slowest), expected, slowest)

    def run_par(self, runs, *extra):
        with tempfile.TemporaryDirectory() as tmp:
            levels = os.path.join(tmp, "levels")
            os.mkdir(levels)
            for n in range(1, 97):
                with open(os.path.join(levels, "level_%02d.json" % n), "w") as f:
                    f.write(COURSE % n)
            results = os.path.join(tmp, "all.json")
            with open(results, "w") as f:
                json.dump({"runs": runs}, f)
            done = subprocess.run([sys.executable, os.path.join(HERE, "par.py"), results, "--levels-dir", levels, *extra],
                                  capture_output=True, text=True)
            texts = {}
            for n in (1, 96):
                with open(os.path.join(levels, "level_%02d.json" % n)) as f:
                    texts[n] = f.read()
            return done, texts

    @staticmethod
    def runs(seconds=lambda level, vehicle: 10.0 + level + vehicle):
        return [{"level": level, "vehicle": v, "passed": True, "outcome": "passed", "starSeconds": seconds(level, v)}
                for level in range(1, 97) for v in range(1, 6)]

    def test_writes_each_levels_par_from_its_slowest_vehicle_and_nothing_else(self):
        done, texts = self.run_par(self.runs())
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertEqual(texts[1], (COURSE % 1).replace('"time": 82', '"time": 35'))  # 2 x 16 s
        self.assertEqual(texts[96], (COURSE % 96).replace('"time": 82', '"time": 225'))  # 2 x 111 s

    def test_check_changes_nothing_and_says_so(self):
        done, texts = self.run_par(self.runs(), "--check")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(texts[1], COURSE % 1)

    def test_a_failed_or_missing_run_writes_no_par(self):
        runs = self.runs()
        runs[7]["passed"] = False
        runs[7]["outcome"] = "failed"
        done, texts = self.run_par(runs)
        self.assertEqual(done.returncode, 2)
        self.assertIn("level 2, vehicle 3: failed", done.stdout)
        self.assertEqual(texts[1], COURSE % 1)
        done, texts = self.run_par([r for r in self.runs() if r["level"] != 50])
        self.assertEqual(done.returncode, 2)
        self.assertIn("level 50: no run", done.stdout)


if __name__ == "__main__":
    unittest.main()
