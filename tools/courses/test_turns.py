#!/usr/bin/env python3
"""The dead-end turn-round and the pull-out: what they build, and the generator's rules they lean on."""
import math
import os
import random
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402
import three_point  # noqa: E402
from check import clearance_for  # noqa: E402
from geometry import Box, dist_box_shape, fwd, right  # noqa: E402
from maker import Maker, Reject  # noqa: E402
from shapes import load_vehicles, static_shape  # noqa: E402

VEHICLES = load_vehicles(generate.ROOT)
PICKUP = max(VEHICLES, key=lambda v: v.width * v.length)


def gear_changes(m):
    """s of every gear change along the pickup's route."""
    return m.curve.leg_ends[:-1]


class TurnRoundTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.made = {n: generate.make_level(n, VEHICLES) for n in (29, 57, 89)}

    def test_the_street_is_too_narrow_to_turn_in_one_go_and_takes_the_legs_asked(self):
        stopped = {3: ["Pickup"], 5: ["Sedan", "SUV", "Pickup", "Sports"]}
        for level, legs in [(29, 3), (57, 3), (89, 5)]:
            data, _, m = self.made[level]
            s_turn = next(s for s, name in m.asked if name == "three-point-turn")
            # The gear changes inside the dead end: the stretch the route drives in and out of.
            inside = next((a, b) for a, b in m.near_self if a <= s_turn <= b)
            street = [s for s in gear_changes(m) if inside[0] < s < inside[1]]
            self.assertEqual(len(street) + 1, legs, level)
            for v in VEHICLES:
                one_go = three_point.one_go_width(v, three_point.full_lock(v))
                self.assertEqual(m.street_width < one_go, v.name in stopped[legs], (level, v.name))

    def test_the_end_of_the_street_is_closed_and_lined_close_to_the_turn(self):
        for level in (29, 57, 89):
            data, _, m = self.made[level]
            required = clearance_for(data["category"])
            s_turn = next(s for s, name in m.asked if name == "three-point-turn")
            # Deepest point of the turn: where the first forward leg in the street stops.
            cusp = next(s for s in gear_changes(m) if s > s_turn)
            pose, _ = m.curve.centre_at(cusp)
            nose = Box((pose[0], pose[1]), pose[2], PICKUP.width, PICKUP.length)
            nearest = min(dist_box_shape(nose, static_shape(o)) for o in data["obstacles"])
            # Nose first at the turn's first stop: something stands within a metre, never nearer
            # than the clearance.
            self.assertGreaterEqual(nearest, required, level)
            self.assertLess(nearest, required + 1.0, level)


class PullOutTest(unittest.TestCase):
    def test_the_car_starts_in_a_tight_row_and_leaves_it_first(self):
        # A bay nose in: it backs out; a kerb: it steers out forward.
        for level, first_leg in [(31, "reverse"), (41, "reverse"), (69, "forward")]:
            data, _, m = generate.make_level(level, VEHICLES)
            self.assertEqual(data["manoeuvres"][0], "pull-out", level)
            self.assertEqual(min(m.asked)[1], "pull-out", level)
            self.assertEqual(data["route"]["legs"][0]["direction"], first_leg, level)
            start = data["start"]
            required = clearance_for(data["category"])
            # The parked cars nearest the start: every vehicle keeps the clearance from them, and
            # the largest has little more than that on the near side.
            cars = [o for o in data["obstacles"] if o["type"] == "parked_car"]
            gaps = []
            for v in VEHICLES:
                body = Box((start["x"], start["z"]), start["yaw"], v.width, v.length)
                gaps.append(min(dist_box_shape(body, static_shape(o)) for o in cars))
            self.assertGreaterEqual(min(gaps), required, level)
            self.assertLess(gaps[VEHICLES.index(PICKUP)], required + 0.8, level)
            # Neighbours on both sides of a bay, ahead and behind at a kerb (where the steer-out
            # on the courses' radius needs some 4 m ahead).
            f, r = fwd(start["yaw"]), right(start["yaw"])
            along, across = (f, r) if first_leg == "forward" else (r, f)
            reach = 10.0 if first_leg == "forward" else 3.5
            signs = set()
            for o in cars:
                d = (o["x"] - start["x"], o["z"] - start["z"])
                a = d[0] * along[0] + d[1] * along[1]
                if abs(d[0] * across[0] + d[1] * across[1]) < 1.0 and abs(a) < reach:
                    signs.add(math.copysign(1.0, a))
            self.assertEqual(signs, {-1.0, 1.0}, level)


class BuilderTest(unittest.TestCase):
    def test_a_route_may_start_backing(self):
        m = Maker(31, "Intermediate", VEHICLES, random.Random(1))
        b = m.start(0.0, 0.0, 0.0, direction=-1)
        b.straight(5.0)
        b.turn(90, 7.0)
        b.gear_change()
        b.straight(30.0)
        b.finish()
        legs = b.route_json()
        self.assertEqual([leg["direction"] for leg in legs], ["reverse", "forward"])
        # Backing from yaw 0 (facing -z) goes towards +z.
        self.assertGreater(legs[0]["poses"][1]["z"], 0.0)
        self.assertEqual(legs[0]["poses"][0], {"x": 0.0, "z": 0.0, "yaw": 0.0})

    def test_only_a_marked_stretch_may_pass_near_itself(self):
        # Forward 40 m and straight back the same way: the route lies on itself.
        for near_self, passes in [([], False), ([(-5.0, 90.0)], True), ([(10.0, 90.0)], False)]:
            m = Maker(50, "Advance", VEHICLES, random.Random(1))
            b = m.start(0.0, 0.0, 0.0)
            b.straight(40.0)
            b.gear_change()
            b.straight(40.0)
            b.finish()
            m.near_self = near_self
            if passes:
                m.close_route()
            else:
                with self.assertRaisesRegex(Reject, "near itself"):
                    m.close_route()


if __name__ == "__main__":
    unittest.main()
