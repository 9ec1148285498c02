#!/usr/bin/env python3
"""Angled bays come out as the plan asks, and the painted lines of every kind of row divide its
bays without running under what stands in them."""
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402
import lines  # noqa: E402
from geometry import Box, dist_shapes, dot, fwd, right, sub, wrap  # noqa: E402
from plan import PLAN  # noqa: E402
from shapes import load_vehicles, static_shape  # noqa: E402

VEHICLES = load_vehicles(generate.ROOT)
ROW_TYPES = ("parked_car", "crate", "tyre_stack")


def stripe_box(line):
    return Box((line["x"], line["z"]), line["yaw"], 0.12, line["length"])


def make(level):
    data, _, _ = generate.make_level(level, VEHICLES)
    return data


class AngledBayTest(unittest.TestCase):
    # Forward and reverse, 45 and 60 degrees, in each surrounding; a gate on the way in the port.
    CASES = [4, 13, 19, 28, 55, 81]

    def test_the_row_stands_at_the_planned_angle_and_is_entered_as_planned(self):
        for level in self.CASES:
            with self.subTest(level=level):
                name, asks, details = PLAN[level]
                data = make(level)
                self.assertEqual(data["manoeuvres"], asks)
                legs = data["route"]["legs"]
                reverse = details["enter"] == "reverse"
                self.assertEqual([l["direction"] for l in legs], ["forward", "reverse"] if reverse else ["forward"])
                # The back edge runs along the aisle; the bay meets it at the planned angle, the
                # car facing into the bay (forward) or out of it (reversed in).
                bay = data["parking"]
                backs = [o for o in data["obstacles"] if o["type"] in ("wall", "kerb")
                         and o["size"][2] > 3 * bay["width"]]
                self.assertTrue(backs, "no back edge")
                back = min(backs, key=lambda o: math.hypot(o["x"] - bay["x"], o["z"] - bay["z"]))
                angle = abs(wrap(bay["yaw"] - back["yaw"]))
                self.assertAlmostEqual(min(angle, 180 - angle), details["angle"], places=1)
                into = fwd(bay["yaw"]) if not reverse else tuple(-c for c in fwd(bay["yaw"]))
                towards_back = sub((back["x"], back["z"]), (bay["x"], bay["z"]))
                self.assertGreater(dot(towards_back, into), bay["length"] / 2 * 0.5)
                if reverse:
                    # Backing in turns through the row's angle, not round past 90 degrees.
                    poses = legs[-1]["poses"]
                    self.assertAlmostEqual(abs(wrap(poses[-1]["yaw"] - poses[0]["yaw"])), details["angle"], places=2)

    def test_the_neighbours_stand_in_bays_as_wide_as_the_marked_one(self):
        for level in (4, 28, 55):
            with self.subTest(level=level):
                data = make(level)
                bay = data["parking"]
                stripes = bay["lines"]
                across = right(bay["yaw"])
                centre = (bay["x"], bay["z"])
                cuts = sorted(dot(sub((s["x"], s["z"]), centre), across) for s in stripes)
                for s in stripes:
                    self.assertAlmostEqual(wrap(s["yaw"] - bay["yaw"]), 0.0, places=2)
                # The bay's own sides are two of the dividers, across the bay's width.
                self.assertTrue(any(abs(c + bay["width"] / 2) < 0.01 for c in cuts), cuts)
                self.assertTrue(any(abs(c - bay["width"] / 2) < 0.01 for c in cuts), cuts)
                row = [o for o in data["obstacles"] if o["type"] in ROW_TYPES
                       and (o["type"] == "tyre_stack" or abs(wrap(o["yaw"] - bay["yaw"])) < 0.01)]
                inside = 0
                for o in row:
                    a = dot(sub((o["x"], o["z"]), centre), across)
                    if not cuts[0] < a < cuts[-1]:
                        continue
                    inside += 1
                    slot = [c for c in cuts if c < a][-1], [c for c in cuts if c > a][0]
                    self.assertGreaterEqual(slot[1] - slot[0], bay["width"] - 0.01, (level, o))
                self.assertGreaterEqual(inside, 4)


class PaintedLinesTest(unittest.TestCase):
    def test_no_line_runs_under_anything_standing_in_the_row(self):
        # A 90-degree row forward and reversed into, a kerb of parallel bays, angled rows.
        for level in (10, 24, 85, 7, 19, 70):
            with self.subTest(level=level):
                data = make(level)
                stripes = data["parking"].get("lines", [])
                self.assertGreater(len(stripes), 3)
                for s in stripes:
                    box = stripe_box(s)
                    for o in data["obstacles"]:
                        self.assertGreater(dist_shapes(box, static_shape(o)), -1e-3, (s, o))

    def test_slot_bounds_keep_every_neighbour_inside_its_slot(self):
        # (bay edge, neighbours' (near, far) sides, dividers)
        cases = [
            (1.5, [(2.0, 3.8)], [4.3]),                 # one neighbour: as far out as it stands in
            (1.5, [(2.0, 3.8), (4.6, 6.4)], [4.2, 6.8]),  # halfway between two, then mirrored
            (1.5, [(1.5, 3.3)], [3.4]),                 # flush with the bay: still a stripe beyond
        ]
        for edge, spans, want in cases:
            got = lines.slot_bounds(edge, spans)
            for g, w in zip(got, want):
                self.assertAlmostEqual(g, w)
            self.assertEqual(len(got), len(want))
            prev = edge
            for (near, far), bound in zip(spans, got):
                self.assertLessEqual(prev, near)
                self.assertGreater(bound, far)
                prev = bound


if __name__ == "__main__":
    unittest.main()
