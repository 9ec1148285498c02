"""Pieces the course templates share: where a route starts, which way to turn, the lane's
lining as the builder drives, slaloms and barrier gates."""
import math

from builder import GAP, lane_change_angle
from check import CRAWL, GATE_MARGIN
from geometry import mul, right
from maker import Reject
from shapes import arm_shape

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


