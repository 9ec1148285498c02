"""A three-point turn in a dead-end street too narrow to turn in one go.

The route turns off the road into a side street, drives in, turns round in three legs (forward
on one lock, back on the other, forward out; five legs in the narrowest streets), drives back
out and turns on the way it was going. The street is as narrow as the courses' own rules allow
a turn-round: arcs of the rear axle no tighter than the validator's radius, and the straight
every car needs either side of a gear change. Its walls then stand as close as every vehicle's
swept body allows plus spare room that shrinks with difficulty; a kerb and a fence or a row of
bollards close its end.
"""
import json
import math
import os

from check import MIN_RADIUS
from geometry import add, dot, fwd, mul, right, sub
from maker import Reject
from parts import crossing_gate

RADIUS = MIN_RADIUS + 0.1
# The turn-round's arcs (degrees, one way, alternately forward and back): the narrowest the
# sweep of all five vehicles allows with these radii and straights, found by a search.
TURNS = {3: (72.0, 24.0, 84.0), 5: (60.0, 15.0, 15.0, 15.0, 75.0)}
WALL = 0.3
ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# Pieces that line the street's sides: (type, thickness, height, length of a piece).
SIDES = {"Intermediate": ("wall", WALL, 2.4, 6.0), "Advance": ("wall", 2.44, 2.6, 6.06),
         "Expert": ("wall", WALL, 3.0, 5.0)}


def leads(vehicles, pickup):
    """Straight the pickup drives either side of a gear change so that every car gets the
    validator's metre: where the car stops nose first (forward, then back) every car gets as
    much as the pickup; where it stops backing, a car whose rear axle sits further forward
    drives a wider arc through the same poses, which takes twice that difference from its
    straights."""
    spread = pickup.offset - min(v.offset for v in vehicles)
    return 1.1, 1.1 + 2 * spread


def one_go_width(v, max_steer):
    """The narrowest street `v` turns round in at full lock with nothing to spare: its outer
    front corner swings round the turn's centre, its rear corner round the other side."""
    r = v.wheelbase / math.tan(math.radians(max_steer))
    front = v.offset + v.length / 2
    rear = v.length / 2 - v.offset
    outer = r + v.width / 2
    return math.hypot(outer, front) + math.hypot(outer, rear)


def full_lock(v):
    """A vehicle's steering lock at walking pace, from its design file (35 degrees unless set)."""
    with open(os.path.join(ROOT, "assets", "vehicles", v.name.lower() + ".json")) as f:
        return json.load(f).get("tuning", {}).get("maxSteerAngle", 35.0)


def widest_allowed(vehicles, narrowest):
    """The street must be narrower than this: too narrow to turn round in one go for every
    vehicle that a street `narrowest` wide is already too narrow for."""
    return min(w for w in (one_go_width(v, full_lock(v)) for v in vehicles) if w > narrowest)


def legs_for(ctx):
    """The narrowest streets, late in Advance and in Expert, take five legs to turn round in
    (not after a pull-out, which has legs of its own)."""
    late = (ctx.category == "Advance" and ctx.n >= 13) or (ctx.category == "Expert" and ctx.n >= 8)
    return 5 if late and "pull-out" not in ctx.asks else 3


def three_point_turn(m, b, lane, ctx, rng):
    lf, lr = leads(m.vehicles, m.pickup)
    side = rng.choice((-1, 1))  # the street opens on this side of the road (+1 right)
    turns = TURNS[legs_for(ctx)]
    entry_r = ctx.rad + 0.5 + 0.3 * ctx.relax

    lane.set((ctx.W / 2, ctx.W / 2), ctx.styles)
    b.straight(rng.uniform(4.0, 7.0))
    lane.close()
    s_from = b.s
    b.turn(-side * 90, entry_r)
    s_in = b.s
    mouth = b.rear
    axis = fwd(b.yaw)
    b.straight(rng.uniform(5.0, 8.0) + 2.0 * (1 - ctx.t))
    s_turn = b.s
    # Round the other way from the way in, so the way out keeps clear of the way in.
    for i, deg in enumerate(turns):
        if i > 0:
            b.straight(lf if b.dir < 0 else lr)
        b.turn(side * deg, RADIUS)
        if i + 1 < len(turns):
            before = lf if b.dir > 0 else lr
            b.gear_change(before=before, after=before)
    m.ask("three-point-turn", s_turn)
    # Back down the street to where the way in met it, then on the way the road was going.
    b.straight(dot(sub(b.rear, mouth), axis))
    s_out = b.s
    b.turn(-side * 90, entry_r)
    gates = []
    if _gate_after(ctx):
        b.straight(4.0)
        gates.append(b.s)
        b.straight(5.0)
    b.straight(rng.uniform(2.0, 4.0))
    m.near_self.append((s_from - 10.0, b.s + 10.0))

    def dress():
        _street(m, ctx, rng, s_in, s_turn, s_out)
        for s in gates:
            crossing_gate(m, s, ctx.W / 2, rng, spare=1.6 - 1.0 * ctx.t)
    ctx.after.append(dress)


def _gate_after(ctx):
    asks = ctx.asks
    return "gate" in asks and asks.index("gate") > asks.index("three-point-turn")


def _street(m, ctx, rng, s_in, s_turn, s_out):
    """Walls down both sides of the street as close as the turn allows plus spare room, and
    its end closed by a kerb with a fence or bollards behind."""
    origin, _ = m.pose_at(s_in)
    yaw = origin[2]
    o = (origin[0], origin[1])
    h = fwd(yaw)
    lv = mul(right(yaw), -1.0)
    us, vs = [], []
    for _, s, box, _ in m.sweep.bodies:
        if s_in + 1.0 <= s <= s_out - 1.0:
            for c in box.corners:
                d = sub(c, o)
                us.append(dot(d, h))
                vs.append(dot(d, lv))
    u_end, v_lo, v_hi = max(us), min(vs), max(vs)
    # Spare room shrinks with difficulty, and never lets a car turn round in one go that the
    # narrowest street this turn-round fits would stop.
    least = (v_hi - v_lo) + 2 * m.required
    room = (widest_allowed(m.vehicles, least) - least) / 2 - 0.05
    spare = max(0.0, min(ctx.spare(0.3), room))
    gap = m.required + spare
    kind, thick, height, piece = SIDES[ctx.category]
    width = (v_hi - v_lo) + 2 * gap
    start, _ = m.pose_at(s_turn)
    u_turn = dot(sub((start[0], start[1]), o), h)

    def at(u, v):
        return add(add(o, mul(h, u)), mul(lv, v))

    end = u_end + gap
    for v_side, sgn in ((v_lo - gap, -1), (v_hi + gap, 1)):
        v = v_side + sgn * thick / 2
        u1 = end + 1.0
        while True:
            u0 = max(0.0, u1 - piece)
            placed = False
            while u1 - u0 >= 1.0:
                p = at((u0 + u1) / 2, v)
                wall = {"type": kind, "x": p[0], "z": p[1], "yaw": yaw, "size": [thick, height, u1 - u0]}
                if m.put(wall):
                    placed = True
                    break
                u0 += 0.5
            if not placed:
                break
            u1 = u0 - 0.05
            if u0 <= 0.0:
                break
        # u1: where the wall stops short of the mouth.
        if u1 > u_turn:
            raise Reject("the street's walls do not reach the turn")
    # Across the end: a kerb, and behind it a fence or a row of bollards.
    across = (v_hi - v_lo) + 2 * gap - 0.12
    mid = (v_lo + v_hi) / 2
    p = at(end + WALL / 2, mid)
    m.put({"type": "kerb", "x": p[0], "z": p[1], "yaw": yaw + 90, "size": [WALL, 0.15, across]}, mandatory=True)
    if rng.random() < 0.5:
        p = at(end + WALL + 0.4, mid)
        m.put({"type": "wall", "x": p[0], "z": p[1], "yaw": yaw + 90, "size": [0.15, 1.1, across]}, mandatory=True)
    else:
        count = max(3, int(across / 1.3))
        for i in range(count):
            p = at(end + WALL + 0.4, v_lo - gap + 0.3 + (across - 0.6) * i / (count - 1))
            m.put({"type": "bollard", "x": p[0], "z": p[1], "yaw": yaw}, mandatory=True)
    m.street_width = width
