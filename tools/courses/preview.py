#!/usr/bin/env python3
"""Draws a course from above as SVG: obstacles, the bay, the cube and every vehicle's route.

    python3 tools/courses/preview.py 7 > level_07.svg
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from geometry import Box, Circle, Curve  # noqa: E402
from shapes import arm_shape, collider_shapes, load_vehicles  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
COLOURS = {"cone": "#ff7f00", "bollard": "#888", "tyre_stack": "#222", "crate": "#a0703c", "wall": "#666",
           "kerb": "#bbb", "barrier": "#d33", "parked_car": "#36c", "barrier_gate": "#fc0",
           "garage": "#975"}


def poly(box, fill, stroke="none", opacity=1.0):
    pts = " ".join("%.2f,%.2f" % (c[0], c[1]) for c in box.corners)
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.05" fill-opacity="%.2f"/>' % (
        pts, fill, stroke, opacity)


def svg(course, vehicles):
    out = []
    pts = [(o["x"], o["z"]) for o in course["obstacles"]]
    for leg in course["route"]["legs"]:
        pts += [(p["x"], p["z"]) for p in leg["poses"]]
    x0 = min(p[0] for p in pts) - 6
    x1 = max(p[0] for p in pts) + 6
    z0 = min(p[1] for p in pts) - 6
    z1 = max(p[1] for p in pts) + 6
    out.append('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%.1f %.1f %.1f %.1f" width="%d" height="%d">' % (
        x0, z0, x1 - x0, z1 - z0, int((x1 - x0) * 12), int((z1 - z0) * 12)))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#f4f4ee"/>' % (x0, z0, x1 - x0, z1 - z0))
    bay = course["parking"]
    out.append(poly(Box((bay["x"], bay["z"]), bay["yaw"], bay["width"], bay["length"]), "#cfe8cf", "#393"))
    for ln in bay.get("lines", []):
        out.append(poly(Box((ln["x"], ln["z"]), ln["yaw"], 0.12, ln["length"]), "#999"))
    cube = course["passingCube"]
    out.append(poly(Box((cube["x"], cube["z"]), cube["yaw"], cube["size"][0], cube["size"][2]), "#3c3"))
    legs = [(1 if l["direction"] == "forward" else -1, [(p["x"], p["z"], p["yaw"]) for p in l["poses"]])
            for l in course["route"]["legs"]]
    for v in vehicles:
        curve = Curve(legs, v.offset)
        s = 0.0
        while s <= curve.length:
            pose, _ = curve.centre_at(s)
            if v is vehicles[3]:
                out.append(poly(Box((pose[0], pose[1]), pose[2], v.width, v.length), "#99c", "none", 0.06))
            s += 1.0
        d = " ".join("%.2f,%.2f" % (p[1][0], p[1][1]) for p in curve.samples(0.5))
        out.append('<polyline points="%s" fill="none" stroke="#c0c" stroke-width="0.06"/>' % d)
    for o in course["obstacles"]:
        col = COLOURS[o["type"]]
        for sh in collider_shapes(o):
            if isinstance(sh, Circle):
                out.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (sh.c[0], sh.c[1], sh.radius, col))
            else:
                out.append(poly(sh, o.get("colour", col) if o["type"] in ("parked_car", "garage") else col))
        if o["type"] == "barrier_gate":
            out.append(poly(arm_shape(o), "#fc0", "#960", 0.8))
    st = course["start"]
    v = vehicles[3]
    out.append(poly(Box((st["x"], st["z"]), st["yaw"], v.width, v.length), "none", "#00f"))
    out.append("</svg>")
    return "\n".join(out)


def main():
    level = int(sys.argv[1])
    with open(os.path.join(ROOT, "assets", "levels", "level_%02d.json" % level)) as f:
        course = json.load(f)
    print(svg(course, load_vehicles(ROOT)))


if __name__ == "__main__":
    main()
