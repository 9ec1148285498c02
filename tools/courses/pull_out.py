"""A pull-out: the car starts in a tight row and leaves it before the drive."""
from maker import Reject


def pull_out_start(m, ctx, rng):
    raise Reject("pull-outs are not built yet")
