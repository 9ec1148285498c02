"""The parking bays at the end of the routes and what stands around them."""
import lines
from geometry import add, fwd, mul, right
from maker import Reject

CUBE = [0.6, 0.5, 0.6]


def frame(end):
    """A function mapping bay-local (across, along) to world (x, z); along = the car's forward."""
    c = (end[0], end[1])
    f = fwd(end[2])
    rt = right(end[2])

    def at(across, along):
        p = add(add(c, mul(rt, across)), mul(f, along))
        return p
    return at


def set_bay(m, end, width, length_):
    m.bay = {
        "x": round(end[0], 3), "z": round(end[1], 3), "yaw": round(end[2], 3),
        "width": round(width, 3), "length": round(length_, 3),
        # A sign hovering above the tallest vehicle while the bay is free, a glow on the
        # ground while a car stands in it.
        "markers": {"before": {"x": round(end[0], 3), "y": 2.6, "z": round(end[1], 3)},
                    "after": {"x": round(end[0], 3), "y": 0.02, "z": round(end[1], 3)}},
    }
    m.cube = {"x": round(end[0], 3), "y": 0.25, "z": round(end[1], 3), "yaw": round(end[2], 3), "size": CUBE}


def cone_bay(m, end, width, length_, back):
    """Cones along both sides and across the back; `back` is +1 when the back is ahead of the car."""
    m.ask("forward-bay")
    at = frame(end)
    side = width / 2 + 0.35
    n = max(3, int(length_ / 1.5))
    for i in range(n + 1):
        along = -length_ / 2 + length_ * i / n
        for sgn in (-1, 1):
            p = at(sgn * side, along)
            m.put({"type": "cone", "x": p[0], "z": p[1], "yaw": end[2]}, mandatory=True)
    k = max(2, int((2 * side) / 1.1))
    for i in range(1, k):
        p = at(-side + 2 * side * i / k, back * (length_ / 2 + 0.35))
        m.put({"type": "cone", "x": p[0], "z": p[1], "yaw": end[2]}, mandatory=True)


def parked_car(p, yaw, rng, length_, width):
    from maker import PARKED_COLOURS
    return {"type": "parked_car", "x": p[0], "z": p[1], "yaw": yaw,
            "size": [round(width, 2), round(rng.uniform(1.4, 1.75), 2), round(length_, 2)],
            "colour": rng.choice(PARKED_COLOURS)}


def nearest_fit(m, make, first, limit, step=0.05):
    """The smallest distance from `first` up to `limit` at which `make(distance)` fits."""
    d = first
    while d <= limit + 1e-9:
        if m.fits(make(d)):
            return d
        d += step
    return None


def row_bay(m, end, width, length_, back, rng, neighbours, filler, spare, wall_back=True):
    """A bay in a row: neighbours each side (parked cars, crate or tyre stacks) as close as the
    routes allow plus `spare`, and a wall or kerb across the back. `back` is +1 when the back
    of the bay is ahead of the car at the end."""
    m.ask("forward-bay" if back > 0 else "reverse-bay")
    at = frame(end)
    reach = width / 2
    spans = {}  # per side, each neighbour's near and far side across the row
    for sgn in (-1, 1):
        if filler == "parked_car":
            cw = rng.uniform(1.76, 1.9)
            cl = min(length_ - 0.6, rng.uniform(4.1, 4.8))
            yaw = end[2] + (180 if rng.random() < 0.5 else 0)
            shift = rng.uniform(-0.2, 0.2)

            def make(d, cw=cw, cl=cl, yaw=yaw, shift=shift, sgn=sgn):
                return parked_car(at(sgn * d, shift), yaw, rng, cl, cw)
            half = cw / 2
        else:
            size = 1.2 if filler == "crates" else 0.8

            def make(d, sgn=sgn, size=size):
                p = at(sgn * d, 0.0)
                if filler == "crates":
                    return {"type": "crate", "x": p[0], "z": p[1], "yaw": end[2], "size": [1.2, 2.0, length_ - 0.4]}
                return {"type": "tyre_stack", "x": p[0], "z": p[1], "yaw": 0.0}
            half = size / 2
        d = nearest_fit(m, make, reach + half + 0.1, reach + half + 2.5)
        if d is None:
            raise Reject("no room beside the bay")
        d += spare
        m.put(make(d), mandatory=True)
        edge = d + half
        spans[sgn] = [(d - half, d + half)]
        for k in range(1, neighbours):
            if filler == "parked_car":
                cw = rng.uniform(1.76, 1.9)
                o = parked_car(at(sgn * (edge + 0.5 + width - 1.9 + cw / 2 + 0.3), rng.uniform(-0.3, 0.3)),
                               end[2] + (180 if rng.random() < 0.5 else 0), rng, min(length_ - 0.6, rng.uniform(4.1, 4.8)), cw)
                spans[sgn].append((edge + width - 1.1, edge + width - 1.1 + cw))
                edge += width
            else:
                p = at(sgn * (edge + width - half), 0.0)
                o = dict(make(0.0))
                o["x"], o["z"] = p[0], p[1]
                spans[sgn].append((edge + width - 2 * half, edge + width))
                edge += width
            m.put(o)
    if wall_back:
        span = width * (2 * neighbours + 1)

        def back_wall(d):
            p = at(0.0, back * d)
            return {"type": "wall", "x": p[0], "z": p[1], "yaw": end[2] + 90, "size": [0.3, 1.2, span]}
        d = nearest_fit(m, back_wall, length_ / 2 + 0.2, length_ / 2 + 2.0)
    else:
        span = width * 3

        def back_wall(d):
            p = at(0.0, back * d)
            return {"type": "kerb", "x": p[0], "z": p[1], "yaw": end[2] + 90, "size": [0.3, 0.15, span]}
        d = nearest_fit(m, back_wall, length_ / 2 + 0.2, length_ / 2 + 2.0)
    if d is None:
        raise Reject("no room behind the bay")
    m.put(back_wall(d), mandatory=True)
    # Painted lines between the neighbours' bays, from the aisle to the wall or kerb (the bay's
    # own outline is its two nearest).
    deep = d - 0.15 - length_ / 2
    for sgn in (-1, 1):
        lines.dividers(m, at(0.0, back * deep / 2), end[2], length_ + deep, mul(right(end[2]), sgn),
                       lines.slot_bounds(width / 2, spans[sgn]))


KERB_GAP = 0.25  # a parked car's side from the kerb's face


def parallel_bay(m, end, side, gap, rng, cars_each_way=3):
    """The kerb behind the bay (`side` +1 when it is on the car's right), two cars parked along
    it `gap` metres apart bumper to bumper with the end pose between them, the bay marked in
    that gap, and more cars beyond both ends. The kerb and the cars stand as near as every
    vehicle's swept body allows; what the gap leaves over goes to either end at random."""
    at = frame(end)
    run = 2 * (gap / 2 + cars_each_way * 6.0)

    def kerb(d):
        p = at(side * d, 0.0)
        return {"type": "kerb", "x": p[0], "z": p[1], "yaw": end[2], "size": [0.3, 0.15, run]}
    k = nearest_fit(m, kerb, 1.0, 3.5)
    if k is None:
        raise Reject("no room for the kerb")
    m.put(kerb(k), mandatory=True)

    def lateral(cw):
        return side * (k - 0.15 - KERB_GAP - cw / 2)

    makers = []
    for sgn in (1, -1):
        cl = rng.uniform(4.2, 4.8)
        cw = rng.uniform(1.76, 1.9)
        yaw = end[2] + (180 if rng.random() < 0.3 else 0)

        def make(d, cl=cl, cw=cw, yaw=yaw, sgn=sgn):
            return parked_car(at(lateral(cw), sgn * (d + cl / 2)), yaw, rng, cl, cw)
        d = nearest_fit(m, make, 2.0, 7.0)
        if d is None:
            raise Reject("no room for the cars around the bay")
        makers.append((d, make, cl))
    (ahead, front, front_l), (behind, rear, rear_l) = makers
    spare = gap - ahead - behind
    if spare < 0:
        raise Reject("the manoeuvre needs %.2f m between the cars, the gap is %.2f" % (ahead + behind, gap))
    share = rng.uniform(0.35, 0.65)
    ahead += spare * share
    behind += spare * (1 - share)
    m.put(front(ahead), mandatory=True)
    m.put(rear(behind), mandatory=True)
    length_ = min(6.6, 2 * min(ahead, behind) - 0.1)
    if length_ < max(v.length for v in m.vehicles) + 0.1:
        raise Reject("the bay would be shorter than the cars")
    set_bay(m, end, 2.4, length_)
    spans = {1: [(ahead, ahead + front_l)], -1: [(behind, behind + rear_l)]}  # each car's ends along the kerb
    for sgn, pos, cl in ((1, ahead, front_l), (-1, behind, rear_l)):
        pos += cl
        for _ in range(1, cars_each_way):
            cl = rng.uniform(4.2, 4.8)
            cw = rng.uniform(1.76, 1.9)
            pos += rng.uniform(0.6, 1.6)
            o = parked_car(at(lateral(cw), sgn * (pos + cl / 2)), end[2] + (180 if rng.random() < 0.3 else 0), rng, cl, cw)
            m.put(o)
            spans[sgn].append((pos, pos + cl))
            pos += cl
    # Painted bays along the kerb: a line along the road side of the row and one across it
    # between each two cars, out from the kerb.
    width = 2.4
    lines.stripe(m, at(-side * width / 2, 0.0), end[2], run)
    reach = k - 0.15 + width / 2
    for sgn in (-1, 1):
        lines.dividers(m, at(side * (reach / 2 - width / 2), 0.0), end[2] + 90, reach, mul(fwd(end[2]), sgn),
                       lines.slot_bounds(length_ / 2, spans[sgn]))

