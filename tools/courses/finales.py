"""The bays a route ends in that every category shares: forward into a bay (marked by cones in
the park, in a row elsewhere) and reverse into a bay in a row. Each drives the last stretch
of the route, closes it and dresses the bay; it returns the end pose."""
import bays
from parts import aisle, taper


def forward_bay(m, b, lane, ctx, rng):
    if ctx.category == "Beginner":
        return _cone_bay(m, b, lane, ctx, rng)
    # Drive forward into a bay across the street, in a row.
    side = ctx.side
    lane.set((ctx.W / 2, ctx.W / 2), ctx.kerb_side_styles())
    b.straight(rng.uniform(6, 9))
    lane.close()
    b.turn(-side * 90, ctx.rad + 1.0 + 0.3 * ctx.relax)
    b.straight(4.0 + 0.3 * ctx.relax)
    b.finish()
    end = m.close_route(maneuver_from=m.builder.s - 25)
    bay_w, bay_l = ctx.bay_size()
    bays.set_bay(m, end, bay_w, bay_l)
    bays.row_bay(m, end, bay_w, bay_l, 1, rng, neighbours=2 + (ctx.t > 0.3), filler=ctx.filler(rng),
                 spare=ctx.spare(0.4))
    return end


def _cone_bay(m, b, lane, ctx, rng):
    bay_w = 3.4 - 0.2 * ctx.t
    bay_l = 6.8 - 0.3 * ctx.t
    b.straight(rng.uniform(5, 8))
    mouth = b.s
    b.straight(bay_l / 2 + 0.5)
    lane.close()
    b.finish()
    end = m.close_route()
    bays.set_bay(m, end, bay_w, bay_l)
    bays.cone_bay(m, end, bay_w, bay_l, back=1)
    # Funnel from the lane into the bay.
    last = m.guides.pop()
    m.guide(last[0], mouth - 6.0, last[2], last[3])
    taper(m, mouth - 6.0, mouth - 0.3, ctx.W / 2, bay_w / 2 + 0.35, ("cones", "cones"))
    return end


def reverse_bay(m, b, lane, ctx, rng):
    """Drive past a bay in a row, stop, back in at 90 degrees."""
    side = ctx.side
    lane.set(aisle(ctx.W / 2, 2.0 if ctx.category != "Expert" else 1.5, side), ctx.kerb_side_styles())
    b.straight(rng.uniform(10, 14) + 3.0 * ctx.relax)
    lane.close()
    b.gear_change()
    maneuver = b.s
    b.turn(side * 90, ctx.rad + ctx.reverse_extra + 0.3 * ctx.relax)
    b.straight(4.2 + 0.3 * ctx.relax)
    b.finish()
    end = m.close_route(maneuver_from=maneuver - 10)
    bay_w, bay_l = ctx.bay_size()
    bays.set_bay(m, end, bay_w, bay_l)
    bays.row_bay(m, end, bay_w, bay_l, -1, rng, neighbours=2 + (ctx.category == "Expert"), filler=ctx.filler(rng),
                 spare=ctx.spare(0.5), wall_back=ctx.category != "Intermediate" or rng.random() < 0.5)
    return end
