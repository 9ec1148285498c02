"""Dresses a route with obstacles: features first (bays, slaloms, gates), then lane linings.

Every obstacle is tried against the sweep of all five vehicles; a lining piece that comes too
close is pushed outwards a little at a time, and dropped where pushing does not help (where two
parts of the route meet, at a bay's neighbours). A feature that does not fit fails the attempt
and the level is rolled again with the next seed.
"""
import math

import lines
from builder import Builder
from check import SLACK, Sweep, clearance_for, course_problems, route_problems
from geometry import INF, Curve, add, dist_shapes, fwd, length, mul, right, sub, wrap
from shapes import arm_shape, collider_shapes

PUSH_STEP = 0.05
AREA_LIMIT = 59.0


class Reject(Exception):
    pass


def r3(v):
    return round(v, 3)


class Maker:
    def __init__(self, level, category, vehicles, rng):
        self.level = level
        self.category = category
        self.vehicles = vehicles
        self.rng = rng
        self.pickup = max(vehicles, key=lambda v: v.width * v.length)
        self.required = clearance_for(category) + SLACK
        self.obstacles = []
        self.shapes = []  # (obstacle index, shape) incl. gate arms, for pile-up tests
        self.guides = []
        self.line_guides = []
        self.pending = []  # features known before the route is finished
        self.cone_gap = 2.4
        self.builder = None
        self.bay = None
        self.asked = []  # (s along the pickup's route, manoeuvre name) of what was placed
        self.lines = []  # painted lines between the bays of a row (lines.py)
        # Stretches (s0, s1) where the route may pass near itself: a dead end it drives in and out of.
        self.near_self = []

    # ---------------------------------------------------------------- route
    def start(self, x, z, yaw, direction=1):
        self.builder = Builder(x, z, yaw, self.pickup.offset,
                               spread=self.pickup.offset - min(v.offset for v in self.vehicles), direction=direction)
        return self.builder

    def guide(self, s0, s1, offsets, styles):
        """Line the route from s0 to s1 (pickup's travel) at `offsets` (left, right) from the
        centre path with the given styles (left, right); None leaves a side open."""
        if s1 > s0:
            self.guides.append((s0, s1, offsets, styles))

    def close_route(self, maneuver_from=None):
        b = self.builder
        self._centre_on_area()
        self.legs = b.legs_rounded()
        self.route = b.route_json()
        self.sweep = Sweep(self.legs, self.vehicles)
        self.curve = self.sweep.curves[self.vehicles.index(self.pickup)]
        problems = route_problems(self.sweep, self.category)
        if problems:
            raise Reject("route: " + problems[0])
        self._self_separation(maneuver_from)
        for o in self.pending:
            if "search" in o:
                towards, dist = o.pop("search")
                centre = (o["x"], o["z"])

                def make(d, o=o, centre=centre, towards=towards):
                    p = add(centre, mul(towards, d))
                    return dict(o, x=p[0], z=p[1])
                d = dist
                while d < dist + 1.0 and not self.fits(make(d)):
                    d += 0.05
                self.put(make(d), mandatory=True)
            else:
                self.put(o, mandatory=True)
        return self.legs[-1][1][-1]

    def _centre_on_area(self):
        """Move the whole course so the middle of its route is the middle of the area."""
        b = self.builder
        curve = Curve(b.legs, self.pickup.offset)
        pts = [p for _, p, _ in curve.samples(1.0)]
        x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts)
        z0, z1 = min(p[1] for p in pts), max(p[1] for p in pts)
        dx, dz = -(x0 + x1) / 2, -(z0 + z1) / 2
        b.shift(dx, dz)
        for o in self.pending:
            o["x"] += dx
            o["z"] += dz
        self.line_guides = [((p0[0] + dx, p0[1] + dz), (p1[0] + dx, p1[1] + dz), yaw, off, st)
                            for p0, p1, yaw, off, st in self.line_guides]
        self.shift = (dx, dz)

    def _self_separation(self, maneuver_from):
        pts = []
        s = 0.0
        while s <= self.curve.length:
            pose, _ = self.curve.centre_at(s)
            if abs(pose[0]) > 53 or abs(pose[1]) > 53:
                raise Reject("route too near the edge")
            pts.append((s, pose))
            s += 1.0
        exempt = maneuver_from if maneuver_from is not None else INF
        for i in range(len(pts)):
            for j in range(i + 1, len(pts)):
                si, pi = pts[i]
                sj, pj = pts[j]
                if sj - si < 32:
                    continue
                if si >= exempt - 22 and sj >= exempt - 22:
                    continue
                if any(a <= si and sj <= b for a, b in self.near_self):
                    continue
                if math.hypot(pi[0] - pj[0], pi[1] - pj[1]) < 11.0:
                    raise Reject("route passes too near itself")

    def ask(self, name, s=None):
        """Note a manoeuvre the course asks for, at `s` along the route (its end when None)."""
        self.asked.append((self.curve.length if s is None else s, name))

    def manoeuvres(self):
        """The manoeuvres in the order the route meets them, each once."""
        out = []
        for _, name in sorted(self.asked, key=lambda a: a[0]):
            if name not in out:
                out.append(name)
        return out

    def pose_at(self, s):
        pose, piece = self.curve.centre_at(s)
        return pose, piece

    # ---------------------------------------------------------------- obstacles
    def _shapes_of(self, o):
        out = collider_shapes(o)
        if o["type"] == "barrier_gate":
            out.append(arm_shape(o))
        return out

    def fits(self, o, spacing=0.05):
        """Whether `o` keeps the clearance from every vehicle and stays off other obstacles."""
        if abs(o["x"]) > AREA_LIMIT or abs(o["z"]) > AREA_LIMIT:
            return False
        shapes = self._shapes_of(o)
        # Every fixed part keeps the clearance; a gate's arm is timed, not swept.
        for shape in shapes[:len(shapes) - (o["type"] == "barrier_gate")]:
            if self.sweep.gap(shape, self.required) < self.required:
                return False
        for shape in shapes:
            for _, other in self.shapes:
                if length(sub(shape.c, other.c)) - shape.radius - other.radius > spacing:
                    continue
                if dist_shapes(shape, other) < spacing:
                    return False
        return True

    def put(self, o, mandatory=False, spacing=0.05):
        o = {k: (r3(v) if isinstance(v, float) else v) for k, v in o.items()}
        o["yaw"] = r3(wrap(o["yaw"]))
        if "size" in o:
            o["size"] = [r3(v) for v in o["size"]]
        if not self.fits(o, spacing):
            if mandatory:
                raise Reject("feature %s at %.1f, %.1f does not fit" % (o["type"], o["x"], o["z"]))
            return False
        self.obstacles.append(o)
        for shape in self._shapes_of(o):
            self.shapes.append((len(self.obstacles) - 1, shape))
        return True

    def put_pushed(self, make, base, limit):
        """Try `make(offset)` from `base` outwards up to `limit`; keep the first that fits."""
        off = base
        while off <= limit + 1e-9:
            o = make(off)
            if o is None:
                return False
            if self.put(o):
                return True
            # Off the route's sweep but on another obstacle: pushing will not help.
            if self._piles(o):
                return False
            off += PUSH_STEP
        return False

    def _piles(self, o):
        for shape in self._shapes_of(o):
            for _, other in self.shapes:
                if length(sub(shape.c, other.c)) - shape.radius - other.radius > 0.05:
                    continue
                if dist_shapes(shape, other) < 0.05:
                    return True
        return False

    # ---------------------------------------------------------------- linings
    def line(self):
        for p0, p1, yaw, offsets, styles in self.line_guides:
            run = length(sub(p1, p0))
            f = fwd(yaw)

            def at(s, p0=p0, f=f, yaw=yaw):
                p = add(p0, mul(f, s))
                return (p[0], p[1], yaw), False
            for side, (off, style) in enumerate(zip(offsets, styles)):
                if style:
                    self._line_side(0.0, run, -1 if side == 0 else 1, off, style, at)
        for s0, s1, offsets, styles in self.guides:
            for side, (off, style) in enumerate(zip(offsets, styles)):
                if style:
                    self._line_side(s0, s1, -1 if side == 0 else 1, off, style, self._path_at)

    def _path_at(self, s):
        pose, piece = self.pose_at(s)
        return pose, piece.k != 0.0

    def _line_side(self, s0, s1, sign, off, style, at):
        rng = self.rng
        s = s0
        while s < s1:
            pose, curved = at(s)
            kind, along, across, extra = style_item(style, curved, rng)
            centre_s = min(s1, s + along * 0.5)
            pose, _ = at(centre_s)
            base = off + across * 0.5
            yaw = pose[2]

            def make(o_, pose=pose, yaw=yaw, kind=kind, along=along, across=across, extra=extra):
                p = add((pose[0], pose[1]), mul(right(yaw), sign * o_))
                ob = {"type": kind, "x": p[0], "z": p[1], "yaw": yaw}
                ob.update(extra)
                if kind in ("wall", "kerb", "barrier", "crate"):
                    ob["size"] = [across, extra.get("height", 1.0), along]
                    ob.pop("height", None)
                elif kind == "parked_car":
                    ob["size"] = [across, extra.get("height", 1.45), along]
                    ob.pop("height", None)
                return ob

            if self.put_pushed(make, base, base + 2.2):
                s += along + style_gap(style, curved, rng, self)
                continue
            small = FALLBACK.get(kind)
            if small:
                fb_kind, fb_size = small

                def make_small(o_, s=s, kind=fb_kind):
                    pose, _ = at(s + fb_size / 2)
                    p = add((pose[0], pose[1]), mul(right(pose[2]), sign * o_))
                    return {"type": kind, "x": p[0], "z": p[1], "yaw": pose[2]}
                if self.put_pushed(make_small, off + fb_size / 2, off + fb_size / 2 + 2.2):
                    s += fb_size + 1.2
                    continue
            s += 0.5

    # ---------------------------------------------------------------- output
    def course(self, name):
        route_len = self.curve.length
        gear_changes = len(self.legs) - 1
        data = {
            "format": 2,
            "level": self.level,
            "name": name,
            "category": self.category,
            "manoeuvres": self.manoeuvres(),
            "time": int(round(min(3600, 45 + route_len * 1.2 + 25 * gear_changes))),
            "start": None,
            "obstacles": self.obstacles,
            "parking": self._bay_with_lines(),
            "passingCube": self.cube,
            "route": {"legs": self.route},
        }
        # The start pose must be the route's first pose to the digit.
        first = data["route"]["legs"][0]["poses"][0]
        data["start"] = dict(first)
        return data

    def _bay_with_lines(self):
        painted = lines.clear_of(self.lines, [shape for _, shape in self.shapes])
        return dict(self.bay, lines=painted) if painted else self.bay

    def finish_checks(self, data):
        problems = course_problems(data, self.vehicles, self.sweep)
        if problems:
            raise Reject("check: " + problems[0])


# Where a long piece does not fit (a tight curve, next to a bay), a small one often does.
FALLBACK = {"wall": ("bollard", 0.3), "kerb": ("bollard", 0.3), "parked_car": ("bollard", 0.3),
            "barrier": ("cone", 0.4), "crate": ("tyre_stack", 0.8)}

PARKED_COLOURS = ["#b3261e", "#1e4fb3", "#e0e0e0", "#202020", "#7a7a7a", "#2e7d32", "#f2c12e",
                  "#6d3fa0", "#c45a1a", "#3a8fb7", "#8c1c3c", "#d9d4c7"]


def style_item(style, curved, rng):
    """(type, length along the lane, thickness across it, extra fields) of one lining piece."""
    if style == "cones" or (curved and style in ("kerb_cones",)):
        return "cone", 0.4, 0.4, {}
    if style == "bollards" or (curved and style in ("parked", "wall_b", "kerb_b")):
        return "bollard", 0.3, 0.3, {}
    if style == "tyres" or (curved and style in ("crates_t", "containers")):
        return "tyre_stack", 0.8, 0.8, {}
    if style in ("kerb", "kerb_b", "kerb_cones"):
        return "kerb", (1.0 if curved else 3.0), 0.3, {"height": 0.15}
    if style in ("wall", "wall_b"):
        return "wall", (1.0 if curved else 4.0), 0.3, {"height": 1.2}
    if style == "barriers":
        return "barrier", (1.0 if curved else 2.0), 0.5, {"height": 0.8}
    if style == "parked":
        l = rng.uniform(4.1, 4.9)
        return "parked_car", l, rng.uniform(1.75, 1.9), {"colour": rng.choice(PARKED_COLOURS),
                                                         "height": round(rng.uniform(1.4, 1.75), 2)}
    if style in ("crates", "crates_t"):
        h = rng.choice([1.0, 1.0, 2.0])
        return "crate", 1.2, 1.2, {"height": h}
    if style == "containers":
        return "wall", 6.06, 2.44, {"height": 2.6}
    raise ValueError(style)


def style_gap(style, curved, rng, maker):
    if style == "cones":
        return maker.cone_gap
    if style in ("bollards",):
        return 1.6
    if style == "tyres":
        return rng.uniform(1.2, 2.2)
    if curved and style in ("parked", "wall_b", "kerb_b"):
        return 1.4
    if curved and style in ("crates_t", "containers"):
        return 1.2
    if style in ("kerb", "kerb_b", "wall", "wall_b", "kerb_cones"):
        return 0.05 if not curved else 0.1
    if style == "barriers":
        return 0.3
    if style == "parked":
        return rng.uniform(0.8, 2.5)
    if style in ("crates", "crates_t"):
        return rng.uniform(0.1, 1.0)
    if style == "containers":
        return rng.uniform(0.3, 1.5)
    return 1.0

