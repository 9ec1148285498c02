"""A garage: through a door little wider than the car, forward or in reverse.

The garage is one obstacle (three walls under a clear roof, the door the whole inside width at
its own -z end) with the bay inside it. Forward, the route runs straight up to the door and in;
in reverse, it drives on past the door, stops, and backs in on a quarter turn, straight again
before the tail reaches the door. The door is the pickup's width, twice the clearance and a
spare that shrinks with difficulty; the inside is as long as the pickup with the clearance at
both ends and a little room.
"""
import bays
from check import SLACK, clearance_for
from geometry import add, fwd, mul
from parts import aisle
from shapes import GARAGE_WALL

# (spare across the door at t = 0 and t = 1, spare along, wall height, wall colours) by category:
# a shed in the park, a garage at the city's kerb, a warehouse in the port, a low parking garage
# downtown.
LOOKS = {
    "Beginner": (0.55, 0.35, 0.8, 2.7, ("#8b5a2b", "#6b8e4e", "#a0522d", "#c8b48a")),
    "Intermediate": (0.4, 0.25, 0.6, 2.8, ("#9c4a3a", "#7d7d85", "#c9b79c", "#5a6e7f")),
    "Advance": (0.32, 0.2, 0.5, 3.6, ("#2f5d8a", "#8a8f96", "#b5651d", "#3f7f5f")),
    "Expert": (0.25, 0.16, 0.4, 2.6, ("#a8a8a0", "#6e7b8b", "#d8d2c4", "#8c6d62")),
}


def garage_measures(ctx, pickup):
    """(inside width, inside length, height, colour choices) of the level's garage."""
    spare0, spare1, along, height, colours = LOOKS[ctx.category]
    room = clearance_for(ctx.category) + SLACK
    spare = spare0 + (spare1 - spare0) * ctx.t + 0.05 * ctx.relax
    inside_w = pickup.width + 2 * clearance_for(ctx.category) + spare
    inside_l = pickup.length + 2 * room + along * (1 - 0.5 * ctx.t) + 0.1 * ctx.relax
    return inside_w, inside_l, height, colours


def garage(m, b, lane, ctx, rng):
    inside_w, inside_l, height, colours = garage_measures(ctx, m.pickup)
    side = ctx.side
    if ctx.details.get("enter", "forward") == "forward":
        # Straight up to the door, then in until the car stands in the middle.
        lane.set((ctx.W / 2, ctx.W / 2), ctx.styles)
        b.straight(rng.uniform(7, 10) + 2.0 * ctx.relax)
        lane.close()
        b.straight(1.5 + inside_l / 2)
        b.finish()
        end = m.close_route()
        garage_yaw = end[2] + 180
    else:
        # On past the door (the garage is on the bay's side), stop, back in on a quarter turn.
        lane.set(aisle(ctx.W / 2, 2.0 if ctx.category != "Expert" else 1.5, side), ctx.kerb_side_styles())
        b.straight(rng.uniform(10, 14) + 3.0 * ctx.relax)
        lane.close()
        b.gear_change()
        maneuver = b.s
        b.turn(side * 90, ctx.rad + ctx.reverse_extra + 0.3 * ctx.relax)
        # The tail comes straight a metre before the door, then the car backs in to the middle.
        b.straight(1.0 + (inside_l + m.pickup.length) / 2 + 0.3 * ctx.relax)
        b.finish()
        end = m.close_route(maneuver_from=maneuver - 10)
        garage_yaw = end[2]
    m.ask("garage")
    # The back wall takes the +z end: the outside box's centre lies half a wall behind the inside's.
    back = mul(fwd(garage_yaw), -GARAGE_WALL / 2)
    centre = add((end[0], end[1]), back)
    m.put({"type": "garage", "x": centre[0], "z": centre[1], "yaw": garage_yaw,
           "size": [inside_w + 2 * GARAGE_WALL, height, inside_l + GARAGE_WALL],
           "colour": rng.choice(colours)}, mandatory=True)
    bay_w = min(inside_w - 0.1, m.pickup.width + 0.4)
    bay_l = min(inside_l - 0.1, m.pickup.length + 0.5)
    bays.set_bay(m, end, bay_w, bay_l)
    # The "park here" sign hovers over the roof, where it can be seen from the road.
    m.bay["markers"]["before"]["y"] = round(height + 0.3, 3)
    return end
