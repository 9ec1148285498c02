"""A turtle that drives the pickup's rear axle and writes the route's poses.

The route format joins two poses by straight-arc-straight for each car's own rear axle. The
builder emits a pose where the pickup's path needs one: in forward legs at the end of each arc,
in reverse legs at its start, and at every gear change. Arcs are kept apart by at least
GAP metres of straight, and legs start and end with LEAD metres of straight, so that the cars
with a shorter wheelbase, whose rear axle sits up to 0.35 m further along, get the same or a
wider arc than the pickup, and every car has a straight run either side of a gear change.

A gear change may also be made standing on an arc (`gear_change(standing=True)`): the car
stops on the arc and turns its wheel for the next leg before it moves off, so the legs of a
tight manoeuvre can begin and end on a full lock. Which car's arc is the tightest there depends
on where its rear axle sits: where the pickup's leg starts forwards or ends in reverse on an
arc, a car whose axle sits SPREAD further along would turn tighter than the pickup, so the
pickup gets SPREAD metres of straight there and that car none.
"""
import math

from geometry import add, fwd, mul, sub, wrap

GAP = 1.2
LEAD = 2.4
SPREAD = 0.35


class Builder:
    def __init__(self, x, z, yaw, offset, spread=SPREAD, direction=1):
        """`direction` -1 starts the route backing (a car parked nose in must reverse out)."""
        self.offset = offset
        self.spread = spread
        self.standing = False
        self.yaw = yaw
        self.rear = sub((x, z), mul(fwd(yaw), offset))
        self.dir = direction
        self.legs = [(direction, [self._pose()])]
        self.s = 0.0
        self.since_arc = 0.0
        self.arcs = 0
        self.arcs_in_leg = 0
        self.lead_after = LEAD
        self.trace = [(0.0, self.centre())]  # the centre's path, about a metre apart

    # -- state
    def _pose(self):
        c = add(self.rear, mul(fwd(self.yaw), self.offset))
        return (c[0], c[1], self.yaw)

    def pose(self):
        return self._pose()

    def centre(self):
        p = self._pose()
        return (p[0], p[1])

    def heading(self):
        """Direction of travel."""
        return mul(fwd(self.yaw), self.dir)

    def shift(self, dx, dz):
        self.rear = (self.rear[0] + dx, self.rear[1] + dz)
        self.legs = [(d, [(p[0] + dx, p[1] + dz, p[2]) for p in poses]) for d, poses in self.legs]

    def _emit(self):
        poses = self.legs[-1][1]
        p = self._pose()
        last = poses[-1]
        if abs(p[0] - last[0]) + abs(p[1] - last[1]) > 1e-9 or abs(p[2] - last[2]) > 1e-9:
            poses.append(p)

    # -- moves
    def straight(self, dist):
        if dist <= 0:
            return
        steps = max(1, int(dist))
        for _ in range(steps):
            self.rear = add(self.rear, mul(self.heading(), dist / steps))
            self.s += dist / steps
            self.trace.append((self.s, self.centre()))
        self.since_arc += dist

    def turn(self, deg, radius, gap=GAP):
        """Turn the yaw by `deg` (positive turns the yaw up) on an arc of the rear axle; `gap`
        is the least straight between it and the leg's arc before it."""
        if self.standing and self.arcs_in_leg == 0:
            need = self.spread if self.dir > 0 else 0.0
        else:
            need = self.lead_after if len(self.legs) > 1 and self.arcs_in_leg == 0 else gap
        if self.since_arc < need:
            self.straight(need - self.since_arc)
        if self.dir < 0:
            self._emit()
        arc = radius * math.radians(abs(deg))
        steps = max(1, int(arc))
        for _ in range(steps):
            self._arc(deg / steps, radius)
            self.s += arc / steps
            self.trace.append((self.s, self.centre()))
        self.since_arc = 0.0
        self.arcs += 1
        self.arcs_in_leg += 1
        if self.dir > 0:
            self._emit()

    def _arc(self, deg, radius):
        k = (1.0 if deg > 0 else -1.0) / radius
        a0 = math.radians(self.yaw)
        a = a0 + math.radians(deg)
        d = ((math.cos(a) - math.cos(a0)) / k, (math.sin(a0) - math.sin(a)) / k)
        self.rear = add(self.rear, mul(d, self.dir))
        self.yaw += deg

    def preview(self, deg, radius, ahead):
        """Centre points of a turn by `deg` followed by `ahead` metres of straight, not driven."""
        saved = (self.rear, self.yaw)
        pts = []
        arc = radius * math.radians(abs(deg))
        steps = max(1, int(arc / 2))
        for _ in range(steps):
            self._arc(deg / steps, radius)
            pts.append(self.centre())
        for _ in range(max(1, int(ahead / 2))):
            self.rear = add(self.rear, mul(self.heading(), 2.0))
            pts.append(self.centre())
        self.rear, self.yaw = saved
        return pts

    def gear_change(self, standing=False, before=LEAD, after=LEAD):
        """Stop and drive the other way. `standing`: where the car stands, on an arc or not, with
        the wheel turned for the next leg while it stands. Otherwise at least `before` metres of
        straight behind and `after` ahead (a tight turn-round asks for no more than every car needs)."""
        need = (self.spread if self.dir < 0 and self.arcs_in_leg else 0.0) if standing else before
        if self.since_arc < need:
            self.straight(need - self.since_arc)
        self.standing = standing
        self._emit()
        self.dir = -self.dir
        self.legs.append((self.dir, [self._pose()]))
        self.since_arc = 0.0
        self.arcs_in_leg = 0
        self.lead_after = after

    def finish(self, tail=0.0, settle=None):
        """End the route here (after `tail` more metres of straight, and at least `settle`
        metres since the last arc; by default GAP * 0.7 when backing)."""
        need = (GAP * 0.7 if self.dir < 0 else 0.0) if settle is None else settle
        self.straight(max(tail, need - self.since_arc))
        self._emit()
        return self._pose()

    def route_json(self):
        out = []
        for d, poses in self.legs:
            out.append({"direction": "forward" if d > 0 else "reverse",
                        "poses": [{"x": r(p[0]), "z": r(p[1]), "yaw": r(wrap(p[2]))} for p in poses]})
        return out

    def legs_rounded(self):
        return [(d, [(r(p[0]), r(p[1]), r(wrap(p[2]))) for p in poses]) for d, poses in self.legs]


def r(v):
    return round(v, 4)


def lane_change_angle(shift, radius, gap):
    """The arc angle (degrees) of a turn-straight-counter-turn that moves the car sideways by
    `shift` metres."""
    lo, hi = 0.0, 89.0
    for _ in range(60):
        mid = (lo + hi) / 2
        a = math.radians(mid)
        h = 2 * radius * (1 - math.cos(a)) + gap * math.sin(a)
        if h < abs(shift):
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2
