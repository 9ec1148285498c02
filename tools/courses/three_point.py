"""A three-point turn in a dead-end street too narrow to turn in one go."""
from maker import Reject


def three_point_turn(m, b, lane, ctx, rng):
    raise Reject("three-point turns are not built yet")
