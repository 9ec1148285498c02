"""Parallel parking at the kerb between two parked cars: along the row, past the gap, then
back into it."""
import bays
from builder import GAP, lane_change_angle


def parallel(m, b, lane, ctx, rng):
    side = ctx.side
    bay_w = 2.6 if ctx.category != "Expert" else 2.55
    bay_l = 6.4 - 0.2 * ctx.t
    offset = 3.0 if ctx.category != "Expert" else 2.9
    lane.set((ctx.W / 2, ctx.W / 2), ctx.kerb_side_styles())
    b.straight(rng.uniform(12, 16) + 2 * ctx.relax)
    lane.close()
    b.gear_change()
    maneuver = b.s
    phi = lane_change_angle(offset, ctx.rad, GAP)
    b.turn(side * phi, ctx.rad)
    b.turn(-side * phi, ctx.rad)
    b.finish(tail=0.9)
    end = m.close_route(maneuver_from=maneuver - 10)
    bays.set_bay(m, end, bay_w, bay_l)
    bays.parallel_bay(m, end, bay_w, bay_l, side, rng, spare=ctx.spare(0.8))
    return end
