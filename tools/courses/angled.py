"""Angled bays: a row at 45 or 60 degrees to the aisle, entered forward or in reverse.

Forward, the row slants the way the car drives, as in a one-way angled car park: the car turns
in through the row's angle and drives straight into the bay. Reverse, the row slants the other
way, as streets with back-in angle parking have it: the car drives past the bay, stops and
backs in through the row's angle, so it can later leave nose first. Either way the turn is the
row's angle, never more than 90 degrees.

The bays are parallelograms along the aisle, each as wide across as the marked bay; the
neighbours (parked cars, crates or tyre stacks in the port) stand in the middle of theirs, a
kerb or a wall lines the row's back edge and painted lines divide the bays.
"""
import math

import bays
import lines
from geometry import add, dot, fwd, mul, sub
from maker import PARKED_COLOURS, Reject
from parts import aisle


def angled_bay(m, b, lane, ctx, rng):
    theta = ctx.details["angle"]
    reverse = ctx.details["enter"] == "reverse"
    side = ctx.side
    sin_t, cos_t = math.sin(math.radians(theta)), math.cos(math.radians(theta))
    bay_w, bay_l = ctx.bay_size()
    radius = ctx.rad + (ctx.reverse_extra if reverse else 1.0) + 0.3 * ctx.relax
    off = m.pickup.offset
    # The straight into the bay: long enough that the bay's mouth stands clear of a car driving
    # down the aisle, longer early on.
    mouth_clear = m.pickup.width / 2 + m.required + 0.2
    need = (mouth_clear - radius * (1 - cos_t)) / sin_t + bay_l / 2 + (off if reverse else -off)
    straight_in = max(need, 3.2) + ctx.spare(0.8) + 0.3 * ctx.relax

    # The aisle runs along the whole row before the car turns or stops, so that the drive's
    # lining ends before the row begins.
    count = 2 + (ctx.t > 0.5)
    row_reach = (count + 0.5) * (bay_w + 0.5) / sin_t
    to_bay = radius * sin_t + (straight_in + (-off if reverse else off)) * cos_t
    # Forward, the car turns in `to_bay` before the bay; reversing, it stops that far past it.
    aisle_min = row_reach - to_bay + 3.0 if not reverse else row_reach + to_bay + 1.0

    aisle_yaw = b.yaw
    begins = b.s
    lane.set(aisle(ctx.W / 2, 1.5 if ctx.category != "Expert" else 1.0, side), ctx.kerb_side_styles())
    if reverse:
        # Past the bay, stop, back in.
        b.straight(aisle_min + rng.uniform(0, 2) + 2.0 * ctx.relax)
        lane.close()
        b.gear_change()
        b.turn(side * theta, radius)
    else:
        b.straight(max(aisle_min, 5.0) + rng.uniform(0, 3) + 2.0 * ctx.relax)
        lane.close()
        b.turn(-side * theta, radius)
    b.straight(straight_in)
    b.finish()
    end = m.close_route(maneuver_from=begins - 10)
    m.ask("angled-bay", begins)
    bays.set_bay(m, end, bay_w, bay_l)
    angled_row(m, end, bay_w, bay_l, fwd(aisle_yaw), -1 if reverse else 1, theta, count, rng, ctx)
    return end


def angled_row(m, end, width, length_, along, into, theta, count, rng, ctx):
    """The row round the bay at `end`: `along` is the aisle's direction, `into` +1 when the car
    faces into the bay at the end (forward), -1 when it faces out (reversed in)."""
    sin_t, cos_t = math.sin(math.radians(theta)), math.cos(math.radians(theta))
    centre = (end[0], end[1])
    yaw = end[2]
    u = mul(fwd(yaw), into)  # from the bay's mouth to its back
    normal = sub(u, mul(along, dot(u, along)))  # u without its part along the aisle
    normal = mul(normal, 1.0 / math.hypot(*normal))
    filler = ctx.filler(rng)

    def neighbour(d, sgn, cw, cl, look):
        p = add(centre, mul(along, sgn * d))
        if filler == "parked_car":
            height, colour = look
            return {"type": "parked_car", "x": p[0], "z": p[1], "yaw": yaw,
                    "size": [round(cw, 2), height, round(cl, 2)], "colour": colour}
        if filler == "crates":
            return {"type": "crate", "x": p[0], "z": p[1], "yaw": yaw, "size": [1.2, 2.0, round(length_ - 0.6, 2)]}
        return {"type": "tyre_stack", "x": p[0], "z": p[1], "yaw": 0.0}

    def look():
        return round(rng.uniform(1.4, 1.75), 2), rng.choice(PARKED_COLOURS)

    reach = 0.0
    offsets = []
    for sgn in (-1, 1):
        cw = rng.uniform(1.76, 1.9)
        cl = min(length_ - 0.6, rng.uniform(4.1, 4.8))
        first_look = look()
        # A bay's width from the marked one, as in any row, or further where the manoeuvre needs
        # the room; the later ones a bay's width apart.
        first = width / sin_t
        d = bays.nearest_fit(m, lambda d: neighbour(d, sgn, cw, cl, first_look), first, first + 3.0 / sin_t)
        if d is None:
            raise Reject("no room beside the angled bay")
        d += ctx.spare(0.5) / sin_t
        m.put(neighbour(d, sgn, cw, cl, first_look), mandatory=True)
        # Across the bays: the first neighbour in the middle of its bay, the later ones in bays
        # as wide as the marked one.
        bounds = [width / 2, 2 * d * sin_t - width / 2]
        for _ in range(1, count):
            across = bounds[-1] + width / 2
            m.put(neighbour(across / sin_t, sgn, rng.uniform(1.76, 1.9), min(length_ - 0.6, rng.uniform(4.1, 4.8)),
                            look()))
            bounds.append(bounds[-1] + width)
        offsets += [sgn * x / sin_t for x in bounds]
        reach = max(reach, bounds[-1] / sin_t)

    # The back edge runs along the aisle, behind the bay's far corner.
    mid = add(centre, mul(along, dot(u, along) * length_ / 2))
    kind = "kerb" if ctx.category == "Beginner" or (ctx.category == "Intermediate" and rng.random() < 0.5) else "wall"
    height = 0.15 if kind == "kerb" else 1.2
    span = 2 * reach + 1.0

    def back(d):
        p = add(mid, mul(normal, d))
        return {"type": kind, "x": p[0], "z": p[1], "yaw": math.degrees(math.atan2(-along[0], -along[1])),
                "size": [0.3, height, round(span, 2)]}
    corner = length_ / 2 * sin_t + width / 2 * cos_t + 0.2
    d = bays.nearest_fit(m, back, corner, corner + 2.0)
    if d is None:
        raise Reject("no room behind the angled row")
    m.put(back(d), mandatory=True)
    # The dividers run from the aisle to the kerb or wall (the scene's paint stops at its face).
    deep = (d - 0.15) / sin_t - length_ / 2
    lines.dividers(m, add(centre, mul(u, deep / 2)), yaw, length_ + deep, along, offsets)
