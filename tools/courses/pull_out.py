"""A pull-out: the car starts parked in a tight row and must leave it before the drive.

Two kinds: nose in to a 90-degree bay between two parked cars with a wall ahead, so it backs
out on a turn and then drives off; or parked at a kerb between two cars, leaving forward with a
steer-out. The row's cars stand as close as every vehicle's swept body (and its body at the
start) allows plus spare room that shrinks with difficulty; they are placed once the route is
closed.
"""
from bays import nearest_fit, parked_car
from builder import lane_change_angle
from geometry import add, fwd, mul, right
from maker import Reject

RADIUS = 7.0
PITCH_EXTRA = 0.5  # between a bay's neighbour and the next car along the row


def from_kerb(ctx):
    """Which levels start at a kerb rather than nose in to a bay."""
    return ctx.level % 3 == 0


def pull_out_start(m, ctx, rng):
    # Imported here: levels imports this module.
    from levels import START_RING
    from parts import start_pose

    x, z, yaw = start_pose(rng, *START_RING[ctx.category])
    spare = ctx.spare(0.5)
    if from_kerb(ctx):
        return _kerb_start(m, ctx, rng, x, z, yaw, spare)
    return _bay_start(m, ctx, rng, x, z, yaw, spare)


def _bay_start(m, ctx, rng, x, z, yaw_out, spare):
    """Nose in to a bay: back out on a quarter turn so the car faces `yaw_out`, then drive."""
    turn = rng.choice((-1, 1)) * 90.0
    b = m.start(x, z, yaw_out - turn, direction=-1)
    m.ask("pull-out", 0.0)
    b.straight(rng.uniform(4.6, 5.4) + 0.3 * ctx.relax)
    b.turn(turn, RADIUS + 0.5 * (1 - ctx.t))
    b.gear_change()

    def dress():
        start, _ = m.pose_at(0.0)
        _row(m, ctx, rng, start, spare)
    ctx.after.append(dress)
    return b


def _row(m, ctx, rng, start, spare):
    """Parked cars either side of the car's bay, more along the row, a wall ahead of the row."""
    at = _frame(start)
    bay_w = max(v.width for v in m.vehicles) + 2 * m.required + 2 * spare
    for sgn in (-1, 1):
        cw = rng.uniform(1.76, 1.9)
        cl = rng.uniform(4.1, 4.8)
        yaw = start[2] + (180 if rng.random() < 0.5 else 0)
        ahead = rng.uniform(-0.2, 0.2)

        def make(d, cw=cw, cl=cl, yaw=yaw, ahead=ahead, sgn=sgn):
            return parked_car(at(sgn * d, ahead), yaw, rng, cl, cw)
        d = nearest_fit(m, make, bay_w / 2 - 0.3, bay_w / 2 + 3.0)
        if d is None:
            raise Reject("no room beside the car at the start")
        m.put(make(d + spare), mandatory=True)
        edge = d + spare + cw / 2
        for _ in range(1 + (ctx.t > 0.4)):
            cw = rng.uniform(1.76, 1.9)
            centre = edge + PITCH_EXTRA + bay_w / 2 + rng.uniform(-0.2, 0.2)
            m.put(parked_car(at(sgn * centre, rng.uniform(-0.3, 0.3)), start[2] + (180 if rng.random() < 0.5 else 0),
                             rng, rng.uniform(4.1, 4.8), cw))
            edge = centre + cw / 2
    nose = max(v.length for v in m.vehicles) / 2

    def wall(d):
        p = at(0.0, d)
        return {"type": "wall", "x": p[0], "z": p[1], "yaw": start[2] + 90, "size": [0.3, 1.2, 5 * bay_w]}
    d = nearest_fit(m, wall, nose, nose + 2.0)
    if d is None:
        raise Reject("no room for the wall ahead of the row")
    m.put(wall(d + spare), mandatory=True)


def _kerb_start(m, ctx, rng, x, z, yaw, spare):
    """At a kerb between two cars: steer out into the road, then on."""
    side = rng.choice((-1, 1))  # the kerb is on this side of the car (+1 right)
    b = m.start(x, z, yaw)
    m.ask("pull-out", 0.0)
    shift = rng.uniform(2.6, 3.0)
    phi = lane_change_angle(shift, RADIUS, 1.2)
    b.turn(side * phi, RADIUS)
    b.turn(-side * phi, RADIUS)
    b.straight(2.0)

    def dress():
        start, _ = m.pose_at(0.0)
        _kerb_row(m, ctx, rng, start, side, spare)
    ctx.after.append(dress)
    return b


def _kerb_row(m, ctx, rng, start, side, spare):
    at = _frame(start)
    half = max(v.length for v in m.vehicles) / 2
    across = rng.uniform(-0.1, 0.1)
    for sgn in (1, -1):  # the car ahead first: it is the one the steer-out must clear
        cl = rng.uniform(4.2, 4.8)
        cw = rng.uniform(1.76, 1.9)
        yaw = start[2] + (180 if rng.random() < 0.3 else 0)

        def make(d, cl=cl, cw=cw, yaw=yaw, sgn=sgn):
            return parked_car(at(across, sgn * (d + cl / 2)), yaw, rng, cl, cw)
        d = nearest_fit(m, make, half + 0.1, half + 8.0, 0.05)
        if d is None:
            raise Reject("no room for the cars at the kerb")
        m.put(make(d + spare), mandatory=True)
        pos = d + spare + cl
        for _ in range(2):
            cl = rng.uniform(4.2, 4.8)
            pos += rng.uniform(0.6, 1.6)
            m.put(parked_car(at(across + rng.uniform(-0.1, 0.1), sgn * (pos + cl / 2)),
                             start[2] + (180 if rng.random() < 0.3 else 0), rng, cl, rng.uniform(1.76, 1.9)))
            pos += cl
    run = 2 * (half + 16.0)
    width = max(v.width for v in m.vehicles)

    def kerb(d):
        p = at(side * d, 0.0)
        return {"type": "kerb", "x": p[0], "z": p[1], "yaw": start[2], "size": [0.3, 0.15, run]}
    d = nearest_fit(m, kerb, width / 2 + 0.3, width / 2 + 1.5)
    if d is None:
        raise Reject("no room for the kerb")
    m.put(kerb(d), mandatory=True)


def _frame(pose):
    """Local (across to the right, along ahead) to world (x, z) about the car's start pose."""
    c = (pose[0], pose[1])
    f, r = fwd(pose[2]), right(pose[2])
    return lambda across, along: add(add(c, mul(r, across)), mul(f, along))
