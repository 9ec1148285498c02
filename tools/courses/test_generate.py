#!/usr/bin/env python3
"""The generator makes the committed courses again, manoeuvres included, and keeps a file's par."""
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402
from shapes import load_vehicles  # noqa: E402


class GenerateTest(unittest.TestCase):
    def test_makes_the_committed_courses_with_what_they_ask(self):
        vehicles = load_vehicles(generate.ROOT)
        # A forward bay; a reverse bay; a slalom on the way to a parallel park; a slalom and a
        # gate on the way to a reverse bay: as the plan asks.
        for level, asked in [(1, ["forward-bay"]), (10, ["reverse-bay"]), (24, ["slalom", "parallel"]),
                             (85, ["slalom", "gate", "reverse-bay"])]:
            data, _, _ = generate.make_level(level, vehicles)
            self.assertEqual(data["manoeuvres"], asked, level)
            with open(os.path.join(generate.ROOT, "assets", "levels", "level_%02d.json" % level)) as f:
                committed = f.read()
            data["time"] = json.loads(committed)["time"]  # par.py's, not the generator's
            self.assertEqual(generate.dump(data) + "\n", committed, level)

    def test_a_file_written_again_keeps_its_par(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "assets", "levels"))
            path = os.path.join(tmp, "assets", "levels", "level_07.json")
            root = generate.ROOT
            generate.ROOT = tmp
            try:
                generate.write({"level": 7, "time": 99})
                with open(path) as f:
                    self.assertEqual(json.load(f)["time"], 99)  # a new file: the rough value
                generate.write({"level": 7, "time": 140})
                with open(path) as f:
                    self.assertEqual(json.load(f)["time"], 99)
            finally:
                generate.ROOT = root


if __name__ == "__main__":
    unittest.main()
