"""Painted lines on the ground between the bays of a row, as real car parks have them.

A line is a straight stripe written to the course file's `parking.lines`: its middle (x, z),
the way it runs (yaw) and its length; the scene paints every line of a course in one mesh.
They are paint, not obstacles: nothing to hit and nothing the validator sweeps.
"""
import math

from geometry import Box, add, dist_shapes, fwd, length, mul, sub

WIDTH = 0.12  # as the scene paints them
AREA = 59.5  # paint stops short of the course area's edge (60 m from the middle)


def stripe(m, centre, yaw, length_):
    m.lines.append({"x": round(centre[0], 3), "z": round(centre[1], 3), "yaw": round(yaw, 3),
                    "length": round(length_, 3)})


def dividers(m, centre, yaw, length_, towards, offsets):
    """Stripes `length_` long along `yaw`, each `offsets[i]` metres from `centre` along the unit
    vector `towards` (the way the row runs)."""
    for d in offsets:
        stripe(m, add(centre, mul(towards, d)), yaw, length_)


def slot_bounds(first_edge, spans):
    """Where the dividers of one side of a row stand, from the bay's own edge outwards.

    `spans` lists each neighbour's (near side, far side) along the row, nearest first. A divider
    stands halfway between two neighbours; the last one as far beyond its neighbour as that
    neighbour stands from the divider before it, so every neighbour stands inside its slot."""
    bounds = []
    edge = first_edge
    for i, (near, far) in enumerate(spans):
        if i + 1 < len(spans):
            bound = (far + spans[i + 1][0]) / 2
        else:
            bound = far + max(0.1, near - edge)
        bounds.append(bound)
        edge = bound
    return bounds


STEP = 0.05


def clear_of(stripes, shapes, margin=0.03):
    """The stripes with the stretches that would run under an obstacle or off the course area
    left out: paint stops at a kerb, a wall or a cone on the lane's edge. Stretches shorter than
    0.3 m are dropped."""
    out = []
    for s in stripes:
        centre, yaw, run = (s["x"], s["z"]), s["yaw"], s["length"]
        near = [sh for sh in shapes if length(sub(sh.c, centre)) < run / 2 + sh.radius + 0.5]
        f = fwd(yaw)
        n = max(1, int(math.ceil(run / STEP)))
        free = []
        for i in range(n):
            a = -run / 2 + run * (i + 0.5) / n
            at = add(centre, mul(f, a))
            piece = Box(at, yaw, WIDTH, run / n)
            inside = abs(at[0]) <= AREA and abs(at[1]) <= AREA
            free.append(inside and all(dist_shapes(piece, sh) >= margin for sh in near))
        i = 0
        while i < n:
            if not free[i]:
                i += 1
                continue
            j = i
            while j < n and free[j]:
                j += 1
            lo, hi = -run / 2 + run * i / n, -run / 2 + run * j / n
            if hi - lo >= 0.3:
                if j - i == n:
                    out.append(s)
                else:
                    mid = add(centre, mul(f, (lo + hi) / 2))
                    out.append({"x": round(mid[0], 3), "z": round(mid[1], 3), "yaw": yaw, "length": round(hi - lo, 3)})
            i = j
    return out
