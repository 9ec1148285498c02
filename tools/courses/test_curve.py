#!/usr/bin/env python3
"""curve.py on a fixture of two small courses and made-up proof results: the table and its
measures, the picture, the refusal when a run failed, and the check catching a drifted table."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import curve  # noqa: E402


def course(level, name, manoeuvres, cone_x):
    """A 30 m straight towards -z between cones `cone_x` either side of the lane's middle."""
    bay = {"x": 0.0, "z": -10.0, "yaw": 0.0}
    return {
        "format": 2, "level": level, "name": name, "category": "Intermediate", "manoeuvres": manoeuvres,
        "time": 60, "start": {"x": 0.0, "z": 20.0, "yaw": 0.0},
        "obstacles": [{"type": "cone", "x": sx * cone_x, "z": z, "yaw": 0.0} for z in (16.0, 8.0, 0.0) for sx in (-1, 1)],
        "parking": dict(bay, width=3.0, length=6.4,
                        markers={"before": {"x": 0.0, "y": 2.6, "z": -10.0}, "after": {"x": 0.0, "y": 0.02, "z": -10.0}}),
        "passingCube": dict(bay, y=0.25, size=[0.6, 0.5, 0.6]),
        "route": {"legs": [{"direction": "forward", "poses": [{"x": 0.0, "z": 20.0, "yaw": 0.0},
                                                             {"x": 0.0, "z": -10.0, "yaw": 0.0}]}]},
    }


def runs(levels, seconds=lambda level, vehicle: 20.0 + level + vehicle):
    return [{"level": n, "vehicle": v, "passed": True, "outcome": "passed", "starSeconds": seconds(n, v)}
            for n in levels for v in range(1, 6)]


class CurveTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.levels = os.path.join(self.tmp.name, "levels")
        os.mkdir(self.levels)
        self.write(course(1, "Wide Lane", ["forward-bay"], 2.5))
        self.write(course(2, "Narrow Lane", ["slalom", "parallel"], 1.6))
        self.doc = os.path.join(self.tmp.name, "courses.md")
        with open(self.doc, "w") as f:
            f.write("# Level courses\n\nText above the table.\n")

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, c):
        with open(os.path.join(self.levels, "level_%02d.json" % c["level"]), "w") as f:
            json.dump(c, f)

    def tool(self, *args, results=None):
        extra = []
        if results is not None:
            path = os.path.join(self.tmp.name, "all.json")
            with open(path, "w") as f:
                json.dump({"runs": results}, f)
            extra = [path]
        done = subprocess.run([sys.executable, os.path.join(HERE, "curve.py"), *extra, "--levels-dir", self.levels,
                               "--doc", self.doc, *args], capture_output=True, text=True)
        with open(self.doc) as f:
            return done, f.read()

    def rows(self, text):
        return [line for line in text.splitlines() if line.startswith("| ") and line[2].isdigit()]

    def test_writes_the_table_of_every_level_with_its_measures(self):
        done, text = self.tool(results=runs([1, 2]))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertTrue(text.startswith("# Level courses\n\nText above the table.\n"))
        self.assertIn("| level | name | manoeuvres | legs | route (m) | Hatchback (m) |", text)
        rows = self.rows(text)
        self.assertEqual(len(rows), 2)
        one = [c.strip() for c in rows[0].strip("|").split("|")]
        two = [c.strip() for c in rows[1].strip("|").split("|")]
        self.assertEqual(one[:5], ["1", "Wide Lane", "forward-bay", "1", "30.0"])
        self.assertEqual(two[:3], ["2", "Narrow Lane", "slalom, parallel"])
        # Cones (r 0.2 m) 2.5 m from the middle of a 1.78 m wide hatchback: 2.5 - 0.2 - 0.89.
        self.assertEqual(one[5], "1.41")
        self.assertEqual(two[5], "0.51")
        # The pickup (2.00 m) is the widest: 2.5 - 0.2 - 1.0.
        self.assertEqual(one[8], "1.30")
        self.assertEqual(one[10:12], ["26.0", "60"])  # the slowest vehicle's time, the file's par
        self.assertGreater(float(two[12]), float(one[12]))  # tighter and asking more
        # Written again, the table replaces itself rather than adding a second one.
        done, again = self.tool(results=runs([1, 2]))
        self.assertEqual(again, text)

    def test_the_picture_is_a_png_with_a_bar_per_level(self):
        self.tool(results=runs([1, 2]))
        with open(os.path.join(self.tmp.name, curve.PICTURE), "rb") as f:
            data = f.read()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", data[16:24])
        self.assertEqual((width, height), (40 + 2 * 10 + 12, 12 + 300 + 30))
        idat = data.index(b"IDAT")
        size = struct.unpack(">I", data[idat - 4:idat])[0]
        raw = zlib.decompress(data[idat + 4:idat + 4 + size])
        self.assertEqual(len(raw), height * (1 + 3 * width))
        # Level 2 is harder, so its bar (second column) reaches higher than level 1's.
        def top_of_bar(column_x):
            for y in range(height):
                offset = y * (1 + 3 * width) + 1 + 3 * column_x
                if raw[offset:offset + 3] == bytes(curve.CATEGORY_COLOURS["Intermediate"]):
                    return y
            return None
        self.assertLess(top_of_bar(40 + 10 + 2 + 4), top_of_bar(40 + 2 + 4))

    def test_refuses_to_write_when_a_run_failed_or_is_missing(self):
        bad = runs([1, 2])
        bad[6]["passed"] = False
        bad[6]["outcome"] = "struck"
        done, text = self.tool(results=bad)
        self.assertEqual(done.returncode, 2)
        self.assertIn("level 2, vehicle 2: struck", done.stdout)
        self.assertNotIn(curve.BEGIN, text)
        done, _ = self.tool(results=runs([1]))
        self.assertEqual(done.returncode, 2)
        self.assertIn("level 2: 0 of 5 vehicles' runs", done.stdout)

    def test_check_passes_on_the_written_table_and_finds_each_drift(self):
        done, _ = self.tool("--check")
        self.assertEqual(done.returncode, 2, "no table yet")
        self.tool(results=runs([1, 2]))
        done, _ = self.tool("--check")
        self.assertEqual(done.returncode, 0, done.stdout)
        drifts = [
            ("manoeuvres", lambda c: c.update(manoeuvres=["gate", "parallel"]), "level 2: manoeuvres"),
            ("name", lambda c: c.update(name="Renamed"), "level 2: name"),
            ("par", lambda c: c.update(time=75), "level 2: par"),
            ("route", lambda c: c["route"]["legs"][0]["poses"][0].update(z=24.0), "level 2: route 30.0 m in the table"),
        ]
        for what, change, message in drifts:
            c = course(2, "Narrow Lane", ["slalom", "parallel"], 1.6)
            change(c)
            self.write(c)
            done, _ = self.tool("--check")
            self.assertEqual(done.returncode, 1, what)
            self.assertIn(message, done.stdout, what)
        self.write(course(2, "Narrow Lane", ["slalom", "parallel"], 1.6))
        self.write(course(3, "New Lane", ["gate"], 2.0))
        done, _ = self.tool("--check")
        self.assertIn("level 3 is not in the table", done.stdout)
        os.remove(os.path.join(self.levels, "level_03.json"))
        os.remove(os.path.join(self.levels, "level_02.json"))
        done, _ = self.tool("--check")
        self.assertIn("level 2 is in the table but has no course file", done.stdout)

    def test_difficulty_weighs_tightness_length_gear_changes_and_manoeuvres(self):
        base = {"clearance": 1.0, "length": 0.0, "legs": 1, "manoeuvres": []}
        self.assertEqual(curve.difficulty(base), 0.0)
        hardest = {"clearance": 0.25, "length": 250.0, "legs": 6, "manoeuvres": ["parallel", "garage", "gate", "slalom"]}
        self.assertAlmostEqual(curve.difficulty(hardest), 100.0)
        self.assertAlmostEqual(curve.difficulty(dict(base, clearance=0.625)), 17.5)
        self.assertAlmostEqual(curve.difficulty(dict(base, manoeuvres=["reverse-bay"])), 6.25)


if __name__ == "__main__":
    unittest.main()
