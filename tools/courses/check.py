"""The generator's own copy of the course checks, run before a course is written.

It samples every vehicle's body along its route every STEP metres and keeps a SLACK of extra
room on top of the clearance, which covers what can happen between two samples; the C++
validator samples finer, so a course that passes here passes there.
"""
import math

from geometry import INF, Box, Curve, RouteError, _sat, contains, contains_box, dist_box_shape
from shapes import arm_shape, collider_shapes

STEP = 0.05
SLACK = 0.06
CELL = 3.0
MIN_RADIUS = 6.5

CRAWL = 2.0
GATE_MARGIN = 0.5
AREA = 60.0


def clearance_for(category):
    return 0.5 if category == "Beginner" else 0.25


class Sweep:
    """Every vehicle's body along the route, indexed by grid cell."""

    def __init__(self, legs, vehicles):
        self.vehicles = vehicles
        self.curves = []
        self.bodies = []  # (vehicle index, s, Box, piece)
        self.grid = {}
        for vi, v in enumerate(vehicles):
            curve = Curve(legs, v.offset)
            self.curves.append(curve)
            for s, pose, piece in curve.samples(STEP):
                self._put(len(self.bodies), pose)
                self.bodies.append((vi, s, Box((pose[0], pose[1]), pose[2], v.width, v.length), piece))

    def _cells(self, c, reach):
        x0, x1 = int(math.floor((c[0] - reach) / CELL)), int(math.floor((c[0] + reach) / CELL))
        z0, z1 = int(math.floor((c[1] - reach) / CELL)), int(math.floor((c[1] + reach) / CELL))
        for i in range(x0, x1 + 1):
            for j in range(z0, z1 + 1):
                yield (i, j)

    def _put(self, index, pose):
        for cell in self._cells((pose[0], pose[1]), 2.95):
            self.grid.setdefault(cell, []).append(index)

    def near(self, shape, reach):
        seen = set()
        for cell in self._cells(shape.c, shape.radius + reach):
            for i in self.grid.get(cell, ()):
                if i not in seen:
                    seen.add(i)
                    yield i

    def gap(self, shape, required):
        """Smallest gap from the shape to any body, stopping early once below `required`."""
        best = INF
        for i in self.near(shape, required + 0.5):
            box = self.bodies[i][2]
            if isinstance(shape, Box):
                sep = _sat(box, shape)
                if sep >= required:
                    best = min(best, sep)
                    continue
            d = dist_box_shape(box, shape)
            if d < best:
                best = d
                if best < required:
                    return best
        return best

    def spans(self, shape, required):
        """Per vehicle, the s-intervals where the body comes within `required` of `shape`."""
        hits = {}
        for i in self.near(shape, required + 0.5):
            vi, s, box, _ = self.bodies[i]
            if dist_box_shape(box, shape) < required:
                hits.setdefault(vi, []).append(s)
        out = {}
        for vi, ss in hits.items():
            ss.sort()
            spans = []
            start = prev = ss[0]
            for s in ss[1:]:
                if s - prev > 3 * STEP:
                    spans.append((start - STEP, prev + STEP))
                    start = s
                prev = s
            spans.append((start - STEP, prev + STEP))
            out[vi] = spans
        return out


def clearances(sweep, obstacles, reach=3.0):
    """Per vehicle, the smallest gap between its swept body and a fixed obstacle (gate supports,
    not their arms, as in the C++ validator's figure); `reach` where nothing comes nearer."""
    best = [reach] * len(sweep.vehicles)
    for o in obstacles:
        for shape in collider_shapes(o):
            for i in sweep.near(shape, reach):
                vi, _, box, _ = sweep.bodies[i]
                d = dist_box_shape(box, shape)
                if d < best[vi]:
                    best[vi] = d
    return best


def gate_problems(sweep, gate, required):
    problems = []
    arm = arm_shape(gate)
    for vi, spans in sweep.spans(arm, required + SLACK).items():
        curve = sweep.curves[vi]
        for s0, s1 in spans:
            if s0 <= 0 or s1 >= curve.length:
                problems.append("gate at start/end")
            elif any(s0 < e < s1 for e in curve.leg_ends[:-1]):
                problems.append("gear change under a gate")
            elif (s1 - s0) / CRAWL > gate["timing"]["up"] - GATE_MARGIN - 0.2:
                problems.append("gate up too short: %.2f s needed, %.2f up" % ((s1 - s0) / CRAWL, gate["timing"]["up"]))
    return problems


def route_problems(sweep, category):
    """Checks that depend on the route alone: turn radii and the area. A gear change needs no
    straight either side: the car turns its wheel while it stands."""
    problems = []
    for vi, curve in enumerate(sweep.curves):
        name = sweep.vehicles[vi].name
        for p in curve.pieces:
            if p.k != 0 and 1 / abs(p.k) < MIN_RADIUS + 0.02:
                problems.append("%s radius %.2f at leg %d pose %d" % (name, 1 / abs(p.k), p.leg, p.pose))
    for vi, s, box, _ in sweep.bodies:
        if any(abs(c[0]) > AREA - 0.05 or abs(c[1]) > AREA - 0.05 for c in box.corners):
            problems.append("leaves the area at s=%.1f" % s)
            break
    return problems


def course_problems(course, vehicles, sweep=None):
    """Everything the C++ validator checks, with the generator's extra slack."""
    category = course["category"]
    required = clearance_for(category) + SLACK
    legs = [(1 if l["direction"] == "forward" else -1, [(p["x"], p["z"], p["yaw"]) for p in l["poses"]])
            for l in course["route"]["legs"]]
    try:
        sweep = sweep or Sweep(legs, vehicles)
    except RouteError as e:
        return ["route: %s" % e]
    problems = route_problems(sweep, category)
    start = course["start"]
    for v in vehicles:
        box = Box((start["x"], start["z"]), start["yaw"], v.width, v.length)
        for i, o in enumerate(course["obstacles"]):
            shapes = collider_shapes(o) + ([arm_shape(o)] if o["type"] == "barrier_gate" else [])
            if any(dist_box_shape(box, s) < required for s in shapes):
                problems.append("obstacle %d near the start for the %s" % (i, v.name))
    for i, o in enumerate(course["obstacles"]):
        g = min(sweep.gap(shape, required) for shape in collider_shapes(o))
        if g < required:
            problems.append("obstacle %d (%s at %.2f, %.2f): gap %.3f" % (i, o["type"], o["x"], o["z"], g))
        if o["type"] == "barrier_gate":
            problems += ["obstacle %d: %s" % (i, p) for p in gate_problems(sweep, o, clearance_for(category))]
    end = course["route"]["legs"][-1]["poses"][-1]
    bay = course["parking"]
    cube = course["passingCube"]
    bay_box = Box((bay["x"], bay["z"]), bay["yaw"], bay["width"], bay["length"])
    cube_box = Box((cube["x"], cube["z"]), cube["yaw"], cube["size"][0], cube["size"][2])
    for v in vehicles:
        body = Box((end["x"], end["z"]), end["yaw"], v.width, v.length)
        if not contains_box(body, cube_box):
            problems.append("%s does not cover the cube" % v.name)
        if not contains_box(bay_box, body, 1e-3):
            problems.append("%s does not fit the bay" % v.name)
    if not contains_box(bay_box, cube_box):
        problems.append("cube outside the bay")
    if not contains(cube_box, (end["x"], end["z"])):
        problems.append("route ends off the cube")
    return problems
