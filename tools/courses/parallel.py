"""Parallel parking at the kerb between two parked cars: along the row past the gap, then back
into it in several legs (reverse in at an angle, forward to straighten, back to the middle;
more legs where the gap is tight).

Every gear change of the manoeuvre is made standing on its arc (the car turns the wheel while
it stands), every arc on the pickup's RADIUS. The first reverse leg swings the tail in by PHI
and takes back all but `angle` of it; the legs after it, forward and back in turn, each take a
share (`splits`) of that angle until the car stands straight. Which shape a level gets: the
fewest legs whose room (the gap between the parked cars that all five vehicles' swept bodies
need, with the clearance, on an empty kerb) fits the plan's gap times the longest vehicle's
length.
"""
import bays
from builder import Builder
from check import Sweep
from geometry import Box, add, dist_box_box, fwd, mul, right
from maker import Reject
from shapes import static_shape

RADIUS = 6.6
PHI = 45.0
BETWEEN_ARCS = 0.4
# (angle, splits), fewest legs first; at least three legs into the gap (back in at an angle,
# forward to straighten, back to the middle). The last is the tightest the shapes reach (7.55 m
# between the cars at 0.25 m, 1.42 pickup lengths): a level asking for less gets it and the
# gap it needs.
SHAPES = [
    (15, (0.4, 0.6)),
    (15, (0.2, 0.4, 0.4)),
    (15, (0.25, 0.25, 0.25, 0.25)),
]
# The longest parked car and its width, for measuring the room a shape needs.
CAR_LENGTH, CAR_WIDTH = 4.8, 1.9
KERB_GAP = 0.25  # the parked cars' sides from the kerb's face
PROBE = 0.3  # the square under a car's centre that starts the ring over the cube
PROBE_MARGIN = 0.1
_ROOM = {}


def drive_in(b, side, angle, splits, beyond=0.0):
    """The manoeuvre from where the car stands beside the car in front of the gap, ending
    `beyond` metres of straight after the car stands straight."""
    b.gear_change(standing=True)
    b.turn(side * PHI, RADIUS)
    b.turn(-side * (PHI - angle), RADIUS, gap=BETWEEN_ARCS)
    for share in splits:
        b.gear_change(standing=True)
        b.turn(-side * angle * share, RADIUS)
    b.straight(beyond)
    return b.finish(settle=b.spread if b.dir < 0 else 0.0)


def overrun(sweep, end, direction):
    """How far the end must move on (along `direction` of travel, +1 forward) so that no earlier
    leg brings a vehicle's centre probe (PROBE square) onto the passing cube standing there: the
    ring over the cube must start only as the car stops on it, not while it shuffles past."""
    ahead = mul(fwd(end[2]), direction)
    last = min(len(c.leg_ends) for c in sweep.curves) - 1
    probes = []
    for curve in sweep.curves:
        start_of_last = curve.leg_ends[last - 1]
        for s, pose, _ in curve.samples(0.05):
            if s >= start_of_last - 1e-6:
                break
            if abs(pose[0] - end[0]) + abs(pose[1] - end[1]) < 4.0:
                probes.append(Box((pose[0], pose[1]), pose[2], PROBE, PROBE))
    shift = 0.0
    while shift < 4.0:
        c = add((end[0], end[1]), mul(ahead, shift))
        cube = Box(c, end[2], bays.CUBE[0], bays.CUBE[2])
        if all(dist_box_box(cube, p) >= PROBE_MARGIN for p in probes):
            return shift
        shift += 0.05
    return shift


def fit_out(sweep, end, required, limit=9.0):
    """Where the kerb and the two parked cars can stand around `end` on the kerb side (+1,
    the car's right): (kerb's distance, the cars' lateral, room ahead, room behind) from the
    end pose, each the nearest that keeps `required` from every swept body."""
    c = (end[0], end[1])
    f, rt = fwd(end[2]), right(end[2])

    def first(make, d, step=0.05):
        while d < limit:
            if sweep.gap(static_shape(make(d)), required) >= required:
                return d
            d += step
        return None

    def kerb(d):
        p = add(c, mul(rt, d))
        return {"type": "kerb", "x": p[0], "z": p[1], "yaw": end[2], "size": [0.3, 0.15, 30.0]}
    k = first(kerb, 1.0)
    lateral = k - 0.15 - KERB_GAP - CAR_WIDTH / 2
    room = []
    for sgn in (1, -1):
        def car(d, sgn=sgn):
            p = add(add(c, mul(f, sgn * (d + CAR_LENGTH / 2))), mul(rt, lateral))
            return {"type": "parked_car", "x": p[0], "z": p[1], "yaw": end[2], "size": [CAR_WIDTH, 1.5, CAR_LENGTH]}
        room.append(first(car, 2.0))
    return k, lateral, room[0], room[1]


def spread_of(vehicles, pickup):
    """How much further along the car whose rear axle sits furthest forward has it (the
    builder's spread, which a manoeuvre ending in reverse settles on anyway)."""
    return pickup.offset - min(v.offset for v in vehicles)


def room(vehicles, pickup, required, shape):
    """The gap between the parked cars (bumper to bumper) that a shape needs, on an empty kerb."""
    key = (required, shape)
    if key not in _ROOM:
        def build(beyond):
            b = Builder(0.0, 0.0, 0.0, pickup.offset, spread=spread_of(vehicles, pickup))
            b.straight(22.0)
            end = drive_in(b, 1, *shape, beyond=beyond)
            return end, b.dir, Sweep(b.legs_rounded(), vehicles)
        beyond = 0.0
        end, direction, sweep = build(beyond)
        for _ in range(4):
            more = overrun(sweep, end, direction)
            if more <= 0:
                break
            # The straight the end settles on counts towards it.
            settled = spread_of(vehicles, pickup) if direction < 0 else 0.0
            beyond = round(max(beyond, settled) + more, 2)
            end, direction, sweep = build(beyond)
        _, _, ahead, behind = fit_out(sweep, end, required)
        _ROOM[key] = (None if ahead is None or behind is None else ahead + behind, beyond)
    return _ROOM[key]


def choose(vehicles, pickup, required, gap):
    """The first shape whose room fits `gap` with a little to spare for the real course, and
    the gap to leave: the one asked, or where even the tightest shape needs more, its room."""
    for shape in SHAPES:
        need, beyond = room(vehicles, pickup, required, shape)
        if need is not None and need <= gap - 0.05:
            return shape, beyond, gap
    need, beyond = room(vehicles, pickup, required, SHAPES[-1])
    if need is None:
        raise Reject("no parallel manoeuvre fits")
    return SHAPES[-1], beyond, need + 0.05


def parallel(m, b, lane, ctx, rng):
    side = ctx.side
    longest = max(v.length for v in m.vehicles)
    gap = ctx.details["gap"] * longest
    shape, beyond, gap = choose(m.vehicles, m.pickup, m.required, gap)
    lane.set((ctx.W / 2, ctx.W / 2), ctx.kerb_side_styles())
    b.straight(rng.uniform(12, 16) + 2 * ctx.relax)
    lane.close()
    maneuver = b.s
    drive_in(b, side, *shape, beyond=beyond)
    end = m.close_route(maneuver_from=maneuver - 10)
    m.ask("parallel", maneuver)
    bays.parallel_bay(m, end, side, gap, rng)
    return end
