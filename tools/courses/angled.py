"""Angled bays (45 or 60 degrees to the aisle), entered forward or in reverse."""
from maker import Reject


def angled_bay(m, b, lane, ctx, rng):
    raise Reject("angled bays are not built yet")
