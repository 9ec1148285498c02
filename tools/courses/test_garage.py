#!/usr/bin/env python3
"""The shipped garage courses: the route ends inside the garage the way the plan asks, through a
door little wider than the pickup that narrows with difficulty."""
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check import SLACK, clearance_for  # noqa: E402
from geometry import contains, Box, fwd, wrap  # noqa: E402
from plan import PLAN  # noqa: E402
from shapes import GARAGE_WALL, garage_walls, load_vehicles  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))


def load(level):
    with open(os.path.join(ROOT, "assets", "levels", "level_%02d.json" % level)) as f:
        return json.load(f)


def garage_levels():
    return [n for n, (_, asks, _) in sorted(PLAN.items()) if asks[-1] == "garage"]


class GarageCoursesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pickup = max(load_vehicles(ROOT), key=lambda v: v.width * v.length)
        # Levels whose other manoeuvres are not built yet keep the files they had.
        cls.courses = {n: load(n) for n in garage_levels() if load(n)["manoeuvres"][-1:] == ["garage"]}

    def test_there_are_garages_in_every_category_forward_and_reverse(self):
        cats = {c["category"] for c in self.courses.values()}
        self.assertEqual(cats, {"Beginner", "Intermediate", "Advance", "Expert"})
        enters = {PLAN[n][2]["enter"] for n in self.courses}
        self.assertEqual(enters, {"forward", "reverse"})

    def test_the_route_ends_inside_its_one_garage_facing_as_the_plan_asks(self):
        for n, c in self.courses.items():
            with self.subTest(level=n):
                garages = [o for o in c["obstacles"] if o["type"] == "garage"]
                self.assertEqual(len(garages), 1)
                g = garages[0]
                legs = c["route"]["legs"]
                end = legs[-1]["poses"][-1]
                enter = PLAN[n][2]["enter"]
                self.assertEqual(legs[-1]["direction"], enter)
                # Forward in, the bonnet points at the back wall; backed in, at the door.
                want = g["yaw"] + (180 if enter == "forward" else 0)
                self.assertAlmostEqual(wrap(end["yaw"] - want), 0.0, places=2)
                w, _, l = g["size"]
                inside = Box((g["x"] + fwd(g["yaw"])[0] * GARAGE_WALL / 2, g["z"] + fwd(g["yaw"])[1] * GARAGE_WALL / 2),
                             g["yaw"], w - 2 * GARAGE_WALL, l - GARAGE_WALL)
                body = Box((end["x"], end["z"]), end["yaw"], self.pickup.width, self.pickup.length)
                for corner in body.corners:
                    self.assertTrue(contains(inside, corner), "the pickup stands wholly inside")
                for corner in Box((c["parking"]["x"], c["parking"]["z"]), c["parking"]["yaw"],
                                  c["parking"]["width"], c["parking"]["length"]).corners:
                    self.assertTrue(contains(inside, corner), "the bay lies inside")
                self.assertGreater(c["parking"]["markers"]["before"]["y"], g["size"][1], "the sign is over the roof")

    def test_the_door_is_little_wider_than_the_pickup_and_narrows_with_difficulty(self):
        by_category = {}
        for n, c in sorted(self.courses.items()):
            g = next(o for o in c["obstacles"] if o["type"] == "garage")
            door = g["size"][0] - 2 * GARAGE_WALL
            spare = door - self.pickup.width - 2 * clearance_for(c["category"])
            with self.subTest(level=n):
                # Room for the generator's slack each side, and never a roomy door.
                self.assertGreaterEqual(spare, 2 * SLACK)
                self.assertLessEqual(spare, 0.6)
                # Each wall is a box the validator checks: three of them, the door end open.
                self.assertEqual(len(garage_walls(g)), 3)
            by_category.setdefault(c["category"], []).append(spare)
        for category, spares in by_category.items():
            if len(spares) > 1:
                self.assertGreater(spares[0], spares[-1], category)
        firsts = [by_category[k][0] for k in ("Beginner", "Intermediate", "Advance", "Expert")]
        self.assertEqual(firsts, sorted(firsts, reverse=True))


if __name__ == "__main__":
    unittest.main()
