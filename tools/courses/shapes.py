"""Obstacle outlines and vehicle sizes; mirrors src/content/levels/ObstacleGeometry.h."""
import json
import os

from geometry import Box, Circle, add, fwd, mul, right

CONE_R = 0.20
BOLLARD_R = 0.15
TYRE_R = 0.40
GATE_SUPPORT = (0.40, 1.10, 0.40)
GATE_ARM_THICKNESS = 0.15
GARAGE_WALL = 0.20

ROUND = {"cone": CONE_R, "bollard": BOLLARD_R, "tyre_stack": TYRE_R}


def static_shape(o):
    t = o["type"]
    c = (o["x"], o["z"])
    if t in ROUND:
        return Circle(c, ROUND[t])
    if t == "barrier_gate":
        return Box(c, o["yaw"], GATE_SUPPORT[0], GATE_SUPPORT[2])
    return Box(c, o["yaw"], o["size"][0], o["size"][2])


def garage_walls(o):
    """A garage's left, right and back walls; its door is the whole inside width at its -z end."""
    c, yaw = (o["x"], o["z"]), o["yaw"]
    w, _, l = o["size"]
    t = GARAGE_WALL
    side = w * 0.5 - t * 0.5
    back = l * 0.5 - t * 0.5
    return [Box(add(c, mul(right(yaw), -side)), yaw, t, l),
            Box(add(c, mul(right(yaw), side)), yaw, t, l),
            Box(add(c, mul(fwd(yaw), -back)), yaw, w - 2 * t, t)]


def collider_shapes(o):
    """What a car can hit of the obstacle: a garage's walls, otherwise its static outline."""
    if o["type"] == "garage":
        return garage_walls(o)
    return [static_shape(o)]


def arm_shape(o):
    c = add((o["x"], o["z"]), mul(right(o["yaw"]), o["armLength"] * 0.5))
    return Box(c, o["yaw"], o["armLength"], GATE_ARM_THICKNESS)


class Vehicle:
    def __init__(self, d):
        self.number = d["number"]
        self.name = d["name"]
        self.width = d["width"]
        self.length = d["length"]
        self.wheelbase = d["wheelbase"]
        self.offset = d["wheelbase"] * 0.5


def load_vehicles(root):
    with open(os.path.join(root, "assets", "vehicles", "dimensions.json")) as f:
        return [Vehicle(d) for d in json.load(f)]
