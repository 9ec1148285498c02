#!/usr/bin/env python3
"""The generator's checks take the same routes as the C++ validator: a gear change made standing
on an arc passes, a sideways step or a too-tight arc is still refused (the shared fixture)."""
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402
from check import course_problems  # noqa: E402
from shapes import load_vehicles  # noqa: E402

FIXTURE = os.path.join(generate.ROOT, "tests", "content", "fixtures", "gear_change_routes.json")


def lane_course(legs):
    """An empty Intermediate lane whose bay and cube stand at the route's end."""
    route = [{"direction": leg["direction"], "poses": [{"x": p[0], "z": p[1], "yaw": p[2]} for p in leg["poses"]]}
             for leg in legs]
    end = route[-1]["poses"][-1]
    at = {"x": end["x"], "z": end["z"]}
    return {"category": "Intermediate", "start": dict(route[0]["poses"][0]), "obstacles": [],
            "parking": dict(at, yaw=end["yaw"], width=3.0, length=6.4,
                            markers={"before": dict(at, y=2.6), "after": dict(at, y=0.02)}),
            "passingCube": dict(at, y=0.25, yaw=end["yaw"], size=[0.6, 0.5, 0.6]),
            "route": {"legs": route}}


class GearChangeRoutes(unittest.TestCase):
    def test_the_shared_routes(self):
        vehicles = load_vehicles(generate.ROOT)
        with open(FIXTURE) as f:
            cases = json.load(f)["cases"]
        for case in cases:
            with self.subTest(case["what"]):
                problems = course_problems(lane_course(case["legs"]), vehicles)
                if case["refused"] is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(case["refused"]["py"] in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
