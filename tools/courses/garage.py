"""A garage: through a door little wider than the car, forward or in reverse."""
from maker import Reject


def garage(m, b, lane, ctx, rng):
    raise Reject("garages are not built yet")
