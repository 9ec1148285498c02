"""Plan-view geometry shared by the course generator's parts.

Mirrors src/content/levels/PlanGeometry.cpp and RouteCurve.cpp: the C++ validator is the judge,
this copy lets the generator place things where the validator will accept them.
Points are (x, z) tuples; yaw in degrees, 0 facing -Z; forward(yaw) = (-sin, -cos).
"""
import math

INF = float("inf")


def fwd(yaw):
    a = math.radians(yaw)
    return (-math.sin(a), -math.cos(a))


def right(yaw):
    a = math.radians(yaw)
    return (math.cos(a), -math.sin(a))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def length(a):
    return math.hypot(a[0], a[1])


def wrap(deg):
    d = math.fmod(deg, 360.0)
    if d <= -180.0:
        d += 360.0
    if d > 180.0:
        d -= 360.0
    return d


class Box:
    """An oriented rectangle: width along right(yaw), length along fwd(yaw)."""

    __slots__ = ("c", "r", "f", "hr", "hf", "corners", "radius")

    def __init__(self, centre, yaw, width, length_):
        self.c = centre
        self.r = right(yaw)
        self.f = fwd(yaw)
        self.hr = width * 0.5
        self.hf = length_ * 0.5
        rr = mul(self.r, self.hr)
        ff = mul(self.f, self.hf)
        c = centre
        self.corners = (add(add(c, rr), ff), add(sub(c, rr), ff), sub(sub(c, rr), ff), sub(add(c, rr), ff))
        self.radius = math.hypot(self.hr, self.hf)


class Circle:
    __slots__ = ("c", "radius")

    def __init__(self, centre, radius):
        self.c = centre
        self.radius = radius


def _proj(b, axis):
    return b.hr * abs(dot(b.r, axis)) + b.hf * abs(dot(b.f, axis))


def _sat(a, b):
    d = sub(b.c, a.c)
    best = -INF
    for axis in (a.r, a.f, b.r, b.f):
        best = max(best, abs(dot(d, axis)) - _proj(a, axis) - _proj(b, axis))
    return best


def _pseg(p, a, b):
    ab = sub(b, a)
    l2 = dot(ab, ab)
    t = 0.0 if l2 <= 0 else max(0.0, min(1.0, dot(sub(p, a), ab) / l2))
    return length(sub(p, add(a, mul(ab, t))))


def dist_box_box(a, b):
    sep = _sat(a, b)
    if sep < 0:
        return sep
    best = INF
    ca, cb = a.corners, b.corners
    for i in range(4):
        for j in range(4):
            best = min(best, _pseg(ca[i], cb[j], cb[(j + 1) % 4]), _pseg(cb[i], ca[j], ca[(j + 1) % 4]))
    return best


def dist_box_point(b, p):
    d = sub(p, b.c)
    u = abs(dot(d, b.r)) - b.hr
    v = abs(dot(d, b.f)) - b.hf
    if u <= 0 and v <= 0:
        return max(u, v)
    return math.hypot(max(u, 0.0), max(v, 0.0))


def dist_box_shape(b, s):
    if isinstance(s, Circle):
        return dist_box_point(b, s.c) - s.radius
    return dist_box_box(b, s)


def dist_shapes(a, b):
    """Signed gap between two obstacle outlines (used to keep obstacles from piling up)."""
    if isinstance(a, Circle) and isinstance(b, Circle):
        return length(sub(a.c, b.c)) - a.radius - b.radius
    if isinstance(a, Circle):
        a, b = b, a
    return dist_box_shape(a, b)


def contains(outer, p, tol=1e-6):
    d = sub(p, outer.c)
    return abs(dot(d, outer.r)) <= outer.hr + tol and abs(dot(d, outer.f)) <= outer.hf + tol


def contains_box(outer, inner, tol=1e-6):
    return all(contains(outer, c, tol) for c in inner.corners)


# ---------------------------------------------------------------- the route curve

class Piece:
    __slots__ = ("leg", "pose", "dir", "start", "yaw", "k", "length", "s0")

    def __init__(self, leg, pose, direction, start, yaw, k, length_):
        self.leg, self.pose, self.dir, self.start, self.yaw, self.k, self.length = leg, pose, direction, start, yaw, k, length_
        self.s0 = 0.0

    def at(self, u):
        """Rear axle point and yaw at distance u along the piece."""
        if self.k == 0.0:
            return add(self.start, mul(fwd(self.yaw), self.dir * u)), self.yaw
        a0 = math.radians(self.yaw)
        a = a0 + self.k * u
        k = self.k
        p = add(self.start, mul(((math.cos(a) - math.cos(a0)) / k, (math.sin(a0) - math.sin(a)) / k), self.dir))
        return p, math.degrees(a)


class RouteError(Exception):
    pass


def build_curve(legs, offset):
    """legs: [(direction +1/-1, [(x, z, yaw), ...]), ...]; offset: rear axle behind the centre."""
    pieces = []
    s = 0.0
    leg_ends = []

    def put(p):
        nonlocal s
        if p.length <= 1e-9:
            return
        p.s0 = s
        s += p.length
        pieces.append(p)

    for li, (d, poses) in enumerate(legs):
        for i in range(len(poses) - 1):
            pa, pb = poses[i], poses[i + 1]
            a = sub((pa[0], pa[1]), mul(fwd(pa[2]), offset))
            b = sub((pb[0], pb[1]), mul(fwd(pb[2]), offset))
            ta = mul(fwd(pa[2]), d)
            tb = mul(fwd(pb[2]), d)
            turn = wrap(pb[2] - pa[2])
            dv = sub(b, a)
            where = "leg %d pose %d" % (li, i + 1)
            if abs(turn) < 1e-4:
                along = dot(dv, ta)
                if abs(cross(ta, dv)) > 1e-3:
                    raise RouteError(where + ": sideways step on a straight")
                if along <= 1e-6:
                    raise RouteError(where + ": behind the pose before")
                put(Piece(li, i + 1, d, a, pa[2], 0.0, along))
                continue
            if abs(turn) > 170:
                raise RouteError(where + ": turn over 170 degrees")
            det = cross(ta, tb)
            da = cross(dv, tb) / det
            db = cross(ta, dv) / det
            if da < -1e-6 or db < -1e-6:
                raise RouteError(where + ": corner behind")
            t = max(0.0, min(da, db))
            r = t / math.tan(math.radians(abs(turn)) * 0.5)
            if r < 1e-3:
                raise RouteError(where + ": turn on the spot")
            k = (1.0 if turn > 0 else -1.0) / r
            put(Piece(li, i + 1, d, a, pa[2], 0.0, da - t))
            put(Piece(li, i + 1, d, add(a, mul(ta, da - t)), pa[2], k, r * math.radians(abs(turn))))
            put(Piece(li, i + 1, d, add(add(a, mul(ta, da)), mul(tb, t)), pb[2], 0.0, db - t))
        leg_ends.append(s)
    return pieces, leg_ends, s


class Curve:
    def __init__(self, legs, offset):
        self.offset = offset
        self.pieces, self.leg_ends, self.length = build_curve(legs, offset)

    def piece_at(self, s):
        lo, hi = 0, len(self.pieces) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if self.pieces[mid].s0 <= s:
                lo = mid
            else:
                hi = mid - 1
        return self.pieces[lo]

    def centre_at(self, s):
        s = max(0.0, min(self.length, s))
        p = self.piece_at(s)
        rear, yaw = p.at(max(0.0, min(p.length, s - p.s0)))
        c = add(rear, mul(fwd(yaw), self.offset))
        return (c[0], c[1], yaw), p

    def samples(self, step):
        """(s, centre pose, piece) at most `step` of rear-axle travel apart, ends included."""
        out = []
        for p in self.pieces:
            n = max(1, int(math.ceil(p.length / step)))
            for i in range(n + 1):
                u = p.length * i / n
                rear, yaw = p.at(u)
                c = add(rear, mul(fwd(yaw), self.offset))
                out.append((p.s0 + u, (c[0], c[1], yaw), p))
        return out
