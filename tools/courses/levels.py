"""The four categories' course templates. Each takes the in-category number n (1..24), a seeded
random generator and a Maker, and drives a route, then dresses it.

Difficulty rises with t = (n - 1) / 23 inside a category and from one category to the next:
narrower lanes, tighter turns, longer routes, more to get past, harder bays.
"""
import math

import bays
from builder import GAP, lane_change_angle
from check import CRAWL, GATE_MARGIN
from geometry import mul, right
from maker import Reject
from shapes import arm_shape


# ---------------------------------------------------------------- helpers

def start_pose(rng, rmin=30.0, rmax=44.0, spread=35.0):
    ang = rng.uniform(0, 2 * math.pi)
    r = rng.uniform(rmin, rmax)
    x, z = r * math.cos(ang), r * math.sin(ang)
    yaw = math.degrees(math.atan2(x, z)) + rng.uniform(-spread, spread)
    return x, z, yaw


def toward_centre(b, deg, rng, radius=8.0, ahead=14.0):
    """+1 or -1: the turn direction that keeps the route away from where it has been and
    inside the area; a free choice when both are fine."""
    old = [p for s, p in b.trace if s < b.s - 25]
    xs = [p[0] for s, p in b.trace]
    zs = [p[1] for s, p in b.trace]
    scores = {}
    for sgn in (-1, 1):
        pts = b.preview(sgn * deg, radius, ahead)
        sep = min((math.hypot(q[0] - p[0], q[1] - p[1]) for q in pts for p in old), default=99.0)
        size = max(max(xs + [q[0] for q in pts]) - min(xs + [q[0] for q in pts]),
                   max(zs + [q[1] for q in pts]) - min(zs + [q[1] for q in pts]))
        scores[sgn] = min(sep, 24.0) - 0.6 * max(0.0, size - 84.0)
    if abs(scores[1] - scores[-1]) < 1e-9:
        return rng.choice((-1, 1))
    return 1 if scores[1] > scores[-1] else -1


class Lane:
    """Collects the lining of the route as the builder drives."""

    def __init__(self, m):
        self.m = m
        self.current = None
        self.since = 0.0

    def set(self, offsets, styles):
        self.close()
        self.current = (offsets, styles)
        self.since = self.m.builder.s

    def close(self):
        if self.current:
            self.m.guide(self.since, self.m.builder.s, *self.current)
        self.current = None


def slalom(m, b, lane, rng, count, amplitude, radius, hold, obstacle, half_width, styles):
    """Weave past `count` obstacles standing on the line the car is driving along."""
    lane.close()
    axis_start = b.centre()
    axis_s = b.s
    axis_yaw = b.yaw
    sign = rng.choice((-1, 1))
    cones = []
    offset = 0.0
    target = amplitude
    for i in range(count):
        shift = target - offset
        phi = lane_change_angle(shift, radius, GAP)
        s = 1 if shift > 0 else -1
        b.turn(s * sign * phi, radius)
        b.turn(-s * sign * phi, radius)
        b.straight(hold / 2)
        # The obstacle stands on the axis beside the car, or a little beyond where the car's
        # swing needs the room.
        cones.append((b.centre(), mul(right(b.yaw), 1 if sign * target > 0 else -1), abs(target)))
        b.straight(hold / 2)
        offset = target
        target = -target
    shift = -offset
    phi = lane_change_angle(shift, radius, GAP)
    s = 1 if shift > 0 else -1
    b.turn(s * sign * phi, radius)
    b.turn(-s * sign * phi, radius)
    b.straight(GAP)
    axis_end = b.centre()
    m.ask("slalom", axis_s)
    for c, towards, dist in cones:
        m.pending.append({"type": obstacle, "x": c[0], "z": c[1], "yaw": axis_yaw, "search": (towards, dist)})
    m.line_guides.append((axis_start, axis_end, axis_yaw, (half_width, half_width), styles))


def gate_timing(m, gate, rng, spare, period_extra):
    """Timing for a gate the route passes under: up long enough for every vehicle, plus `spare`."""
    spans = m.sweep.spans(arm_shape(gate), m.required)
    need = max((s1 - s0) / CRAWL for vs in spans.values() for s0, s1 in vs) if spans else 2.0
    up = round(need + GATE_MARGIN + 0.3 + spare, 1)
    move = round(rng.uniform(0.8, 1.2), 1)
    period = round(up + 2 * move + rng.uniform(2.5, 5.0) + period_extra, 1)
    return {"period": period, "phase": round(rng.uniform(0, period - 0.1), 1), "up": up, "move": move}


def crossing_gate(m, s, half_width, rng, spare, period_extra=0.0):
    pose, piece = m.pose_at(s)
    if piece.k != 0:
        raise Reject("gate on a curve")
    side = rng.choice((-1, 1))
    p = tuple(a + b for a, b in zip((pose[0], pose[1]), mul(right(pose[2]), side * (half_width + 0.5))))
    # The arm reaches across from the support to past the far edge of the lane.
    yaw = pose[2] if side < 0 else pose[2] + 180
    gate = {"type": "barrier_gate", "x": p[0], "z": p[1], "yaw": yaw, "armLength": round(2 * half_width + 1.0, 2),
            "timing": {"period": 10.0, "phase": 0.0, "up": 5.0, "move": 1.0}}
    gate["timing"] = gate_timing(m, gate, rng, spare, period_extra)
    m.put(gate, mandatory=True)
    m.ask("gate", s)


def side_gate(m, s, half_width, rng):
    """A gate across a side entrance: its arm lines the lane, struck only by a wide swing."""
    pose, piece = m.pose_at(s)
    if piece.k != 0:
        raise Reject("gate on a curve")
    side = rng.choice((-1, 1))
    p = tuple(a + b for a, b in zip((pose[0], pose[1]), mul(right(pose[2]), side * (half_width + 0.45))))
    along = rng.choice((-1, 1))
    yaw = pose[2] + (90 if along > 0 else -90)
    move = round(rng.uniform(0.8, 1.5), 1)
    up = round(rng.uniform(1.5, 4.0), 1)
    period = round(up + 2 * move + rng.uniform(2.0, 5.0), 1)
    gate = {"type": "barrier_gate", "x": p[0], "z": p[1], "yaw": yaw, "armLength": round(rng.uniform(3.0, 4.5), 2),
            "timing": {"period": period, "phase": round(rng.uniform(0, period - 0.1), 1), "up": up, "move": move}}
    arm = arm_shape(gate)
    if m.sweep.gap(arm, m.required) < m.required:
        return False
    return m.put(gate)


def aisle(half, extra, side):
    """Lining offsets (left, right) beside a bay row: the far side stands `extra` further out."""
    return (half + extra, half) if side > 0 else (half, half + extra)


def taper(m, s0, s1, off0, off1, styles, steps=6):
    for i in range(steps):
        a = s0 + (s1 - s0) * i / steps
        b_ = s0 + (s1 - s0) * (i + 1) / steps
        o = off0 + (off1 - off0) * (i + 0.5) / steps
        m.guide(a, b_, (o, o), styles)


# ---------------------------------------------------------------- Beginner

def beginner(m, n, rng, relax):
    t = (n - 1) / 23
    W = 7.4 - 2.0 * t + rng.uniform(-0.15, 0.15)
    rmin = 15.0 - 5.0 * t
    turns = 0 if n <= 2 else 1 if n <= 8 else 2 if n <= 16 else 3
    bay_w = 3.4 - 0.2 * t
    bay_l = 6.8 - 0.3 * t
    m.cone_gap = 3.2 - 0.9 * t
    b = m.start(*start_pose(rng, 26, 40, 25))
    lane = Lane(m)
    cones = ("cones", "cones")
    lane.set((W / 2, W / 2), cones)
    b.straight(rng.uniform(6, 10) + 10 * t + (12 if turns == 0 else 0))
    for i in range(turns):
        deg = rng.uniform(30, 45 + 40 * t)
        b.turn(toward_centre(b, deg, rng) * deg, rng.uniform(rmin, rmin + 4))
        b.straight(rng.uniform(7, 12) + 4 * t)
    pinches = []
    if n >= 15:
        # Pairs of cones that narrow the lane for a moment.
        for _ in range(1 + (n >= 20)):
            b.straight(rng.uniform(3, 5))
            pinches.append(b.s)
            b.straight(rng.uniform(3, 5))
    if n >= 10 and n % 3 != 0:
        deg = rng.uniform(30, 40 + 30 * t)
        b.turn(toward_centre(b, deg, rng) * deg, rng.uniform(rmin, rmin + 3))
    b.straight(rng.uniform(5, 8))
    mouth = b.s
    b.straight(bay_l / 2 + 0.5)
    lane.close()
    b.finish()
    end = m.close_route()
    bays.set_bay(m, end, bay_w, bay_l)
    bays.cone_bay(m, end, bay_w, bay_l, back=1)
    for s in pinches:
        pose, _ = m.pose_at(s)
        for sgn in (-1, 1):
            p = tuple(a + c for a, c in zip((pose[0], pose[1]), mul(right(pose[2]), sgn * (W / 2 - 0.55 - 0.3 * t))))
            m.put({"type": "cone", "x": p[0], "z": p[1], "yaw": pose[2]}, mandatory=True)
    # Funnel from the lane into the bay.
    last = m.guides.pop()
    m.guide(last[0], mouth - 6.0, last[2], last[3])
    taper(m, mouth - 6.0, mouth - 0.3, W / 2, bay_w / 2 + 0.35, cones)
    return end


# ---------------------------------------------------------------- Intermediate

CITY = [("kerb", "parked"), ("wall_b", "kerb"), ("parked", "wall_b"), ("kerb_b", "parked"), ("wall", "bollards")]


def intermediate(m, n, rng, relax):
    t = (n - 1) / 23
    W = 5.6 - 1.0 * t + rng.uniform(-0.1, 0.1)
    rad = max(7.2, 9.6 - 2.2 * t)
    corners = 2 + (n >= 9) + (n >= 17)
    bay_w = 2.9 - 0.15 * t + 0.1 * relax
    bay_l = 6.0 + 0.1 * relax
    b = m.start(*start_pose(rng, 34, 46, 20))
    lane = Lane(m)
    styles = rng.choice(CITY)
    lane.set((W / 2, W / 2), styles)
    b.straight(rng.uniform(8, 12))
    for i in range(corners):
        deg = rng.choice((90, 90, 90, 60, 45)) if n > 4 else rng.choice((90, 60))
        b.turn(toward_centre(b, deg, rng) * deg, rad + rng.uniform(0, 1.5))
        b.straight(rng.uniform(9, 16) + 6 * t)
        if rng.random() < 0.5:
            lane.set((W / 2, W / 2), rng.choice(CITY))
    side = rng.choice((-1, 1))  # -1: the bay is on the car's left
    if n <= 4:
        # Drive forward into a bay across the street.
        lane.set((W / 2, W / 2), (styles[0] if side > 0 else None, styles[1] if side < 0 else None))
        b.straight(rng.uniform(6, 9))
        lane.close()
        b.turn(-side * 90, rad + 1.0 + 0.3 * relax)
        b.straight(4.0 + 0.3 * relax)
        b.finish()
        end = m.close_route(maneuver_from=m.builder.s - 25)
        bays.set_bay(m, end, bay_w, bay_l)
        bays.row_bay(m, end, bay_w, bay_l, 1, rng, neighbours=2 + (n > 2), filler="parked_car",
                     spare=0.5 - 0.1 * n)
        return end
    # Reverse into a bay beside the street: drive past it, stop, back in.
    lane.set(aisle(W / 2, 2.0, side), (styles[0] if side > 0 else None, styles[1] if side < 0 else None))
    b.straight(rng.uniform(10, 14) + 3.0 * relax)
    lane.close()
    b.gear_change()
    maneuver = b.s
    b.turn(side * 90, rad + 0.3 * relax)
    b.straight(4.2 + 0.3 * relax)
    b.finish()
    end = m.close_route(maneuver_from=maneuver - 10)
    bays.set_bay(m, end, bay_w, bay_l)
    bays.row_bay(m, end, bay_w, bay_l, -1, rng, neighbours=2 + (n > 12), filler="parked_car",
                 spare=0.5 * (1 - t), wall_back=rng.random() < 0.5)
    return end


# ---------------------------------------------------------------- Advance

PORT = [("crates", "containers"), ("containers", "tyres"), ("barriers", "crates"), ("tyres", "barriers"),
        ("crates_t", "crates_t")]


def advance(m, n, rng, relax):
    t = (n - 1) / 23
    W = 4.8 - 0.8 * t + rng.uniform(-0.1, 0.1)
    rad = max(7.0, 8.2 - 1.2 * t)
    b = m.start(*start_pose(rng, 36, 48, 20))
    lane = Lane(m)
    styles = rng.choice(PORT)
    lane.set((W / 2, W / 2), styles)
    b.straight(rng.uniform(7, 10))
    side_gates = []
    cross_gates = []
    do_slalom = n % 3 != 0
    turns = 2 + (n >= 8) + (n >= 16)
    for i in range(turns):
        deg = rng.choice((90, 90, 60, 75, 45))
        b.turn(toward_centre(b, deg, rng) * deg, rad + rng.uniform(0, 1.0))
        b.straight(rng.uniform(3, 5))
        if i == 0 and do_slalom:
            amp = 1.95 - 0.3 * t
            slalom(m, b, lane, rng, 2 + (n >= 10) + (n >= 19), amp, rad + 0.5, rng.uniform(1.2, 2.0),
                   "tyre_stack" if n % 2 else "cone", amp + W / 2 + 0.3, styles)
            lane.set((W / 2, W / 2), styles)
        elif n >= 3 and i == 1:
            b.straight(2)
            side_gates.append(b.s)
            b.straight(4)
        elif n >= 10 and i == turns - 1:
            b.straight(4)
            cross_gates.append(b.s)
            b.straight(5)
        b.straight(rng.uniform(6, 11) + 4 * t)
        if rng.random() < 0.4:
            lane.set((W / 2, W / 2), rng.choice(PORT))
    side = rng.choice((-1, 1))
    parallel = n % 2 == 0 or n >= 17
    if parallel:
        # Along the row of parked cars, past the gap, then back into it.
        bay_w = 2.6
        bay_l = 6.4 - 0.2 * t
        offset = 3.0
        lane.set((W / 2, W / 2), (styles[0] if side > 0 else None, styles[1] if side < 0 else None))
        b.straight(rng.uniform(12, 16) + 2 * relax)
        lane.close()
        b.gear_change()
        maneuver = b.s
        phi = lane_change_angle(offset, rad, GAP)
        b.turn(side * phi, rad)
        b.turn(-side * phi, rad)
        b.finish(tail=0.9)
        end = m.close_route(maneuver_from=maneuver - 10)
        bays.set_bay(m, end, bay_w, bay_l)
        bays.parallel_bay(m, end, bay_w, bay_l, side, rng, spare=0.8 - 0.6 * t)
    else:
        bay_w = 2.85 - 0.1 * t + 0.1 * relax
        bay_l = 6.0 + 0.1 * relax
        lane.set(aisle(W / 2, 2.0, side), (styles[0] if side > 0 else None, styles[1] if side < 0 else None))
        b.straight(rng.uniform(10, 14) + 3.0 * relax)
        lane.close()
        b.gear_change()
        maneuver = b.s
        b.turn(side * 90, rad + 0.6 + 0.3 * relax)
        b.straight(4.2 + 0.3 * relax)
        b.finish()
        end = m.close_route(maneuver_from=maneuver - 10)
        bays.set_bay(m, end, bay_w, bay_l)
        bays.row_bay(m, end, bay_w, bay_l, -1, rng, neighbours=2, filler=rng.choice(("crates", "tyres")),
                     spare=0.4 * (1 - t))
    for s in side_gates:
        side_gate(m, s, W / 2, rng)
    for s in cross_gates:
        crossing_gate(m, s, W / 2, rng, spare=3.0 - 1.5 * t)
    return end


# ---------------------------------------------------------------- Expert

DOWNTOWN = [("wall", "kerb"), ("kerb_b", "wall_b"), ("barriers", "parked"), ("bollards", "wall"),
            ("parked", "kerb_b"), ("wall_b", "barriers")]


def expert(m, n, rng, relax):
    t = (n - 1) / 23
    W = 4.1 - 0.7 * t + rng.uniform(-0.05, 0.05)
    rad = max(6.75, 7.4 - 0.6 * t)
    b = m.start(*start_pose(rng, 40, 50, 15))
    lane = Lane(m)
    styles = rng.choice(DOWNTOWN)
    lane.set((W / 2, W / 2), styles)
    b.straight(rng.uniform(6, 9))
    gates = []
    sections = 4 + int(round(4 * t))
    gate_sections = set(rng.sample(range(1, sections), min(sections - 1, 1 + (n >= 6) + (n >= 15))))
    for i in range(sections):
        kind = rng.random()
        if kind < 0.45:
            # S-bend: one way, then back the other.
            deg = rng.uniform(35, 55 + 20 * t)
            sgn = toward_centre(b, deg, rng)
            b.turn(sgn * deg, rad + rng.uniform(0, 0.8))
            b.straight(rng.uniform(GAP, 2.5))
            b.turn(-sgn * deg * rng.uniform(0.8, 1.0), rad + rng.uniform(0, 0.8))
        else:
            deg = rng.choice((90, 90, 60, 120, 75))
            b.turn(toward_centre(b, deg, rng) * deg, rad + rng.uniform(0, 1.0))
        b.straight(rng.uniform(3, 5))
        if i in gate_sections:
            b.straight(3)
            gates.append(b.s)
            b.straight(5)
        b.straight(rng.uniform(4, 9))
        if rng.random() < 0.35:
            lane.set((W / 2, W / 2), rng.choice(DOWNTOWN))
    side = rng.choice((-1, 1))
    if n % 3 != 1:
        bay_w = 2.55
        bay_l = 6.2 - 0.2 * t
        offset = 2.9
        lane.set((W / 2, W / 2), (styles[0] if side > 0 else None, styles[1] if side < 0 else None))
        b.straight(rng.uniform(12, 15) + 2 * relax)
        lane.close()
        b.gear_change()
        maneuver = b.s
        phi = lane_change_angle(offset, rad, GAP)
        b.turn(side * phi, rad)
        b.turn(-side * phi, rad)
        b.finish(tail=0.9)
        end = m.close_route(maneuver_from=maneuver - 10)
        bays.set_bay(m, end, bay_w, bay_l)
        bays.parallel_bay(m, end, bay_w, bay_l, side, rng, spare=0.3 * (1 - t))
    else:
        bay_w = 2.7 + 0.1 * relax
        bay_l = 5.9 + 0.1 * relax
        lane.set(aisle(W / 2, 1.5, side), (styles[0] if side > 0 else None, styles[1] if side < 0 else None))
        b.straight(rng.uniform(10, 13) + 3.0 * relax)
        lane.close()
        b.gear_change()
        maneuver = b.s
        b.turn(side * 90, rad + 0.3 * relax)
        b.straight(4.0 + 0.3 * relax)
        b.finish()
        end = m.close_route(maneuver_from=maneuver - 10)
        bays.set_bay(m, end, bay_w, bay_l)
        bays.row_bay(m, end, bay_w, bay_l, -1, rng, neighbours=3, filler="parked_car", spare=0.15 * (1 - t))
    for s in gates:
        crossing_gate(m, s, W / 2, rng, spare=1.6 - 1.0 * t)
    return end


TEMPLATES = {"Beginner": beginner, "Intermediate": intermediate, "Advance": advance, "Expert": expert}
