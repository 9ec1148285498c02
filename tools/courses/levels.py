"""The course templates: each level's route and dressing, from what the plan says it asks.

A course is built in four steps: where it starts (on open ground, or in a tight row it must
pull out of), the category's drive (straights, turns, S-bends, with a slalom or timed gates
on the way when the level asks for them), a three-point turn in a dead end when asked, and
the bay it ends in. Difficulty rises with t = (n - 1) / 23 inside a category and from one
category to the next: narrower lanes, tighter turns, longer routes, less spare room.
"""
from angled import angled_bay
from finales import forward_bay, reverse_bay
from garage import garage
from parallel import parallel
from parts import Lane, crossing_gate, side_gate, slalom, start_pose, toward_centre
from geometry import mul, right
from plan import PLAN
from pull_out import pull_out_start
from three_point import three_point_turn

CATEGORIES = ["Beginner", "Intermediate", "Advance", "Expert"]

PARK = [("cones", "cones")]
CITY = [("kerb", "parked"), ("wall_b", "kerb"), ("parked", "wall_b"), ("kerb_b", "parked"), ("wall", "bollards")]
PORT = [("crates", "containers"), ("containers", "tyres"), ("barriers", "crates"), ("tyres", "barriers"),
        ("crates_t", "crates_t")]
DOWNTOWN = [("wall", "kerb"), ("kerb_b", "wall_b"), ("barriers", "parked"), ("bollards", "wall"),
            ("parked", "kerb_b"), ("wall_b", "barriers")]


class Context:
    """What a level's pieces share: its category's measures at t, the plan's details, the
    side the bay is on and the steps to run once the route is closed (obstacles that need the
    finished route's sweep)."""

    def __init__(self, level, rng, relax):
        self.level = level
        self.category = CATEGORIES[(level - 1) // 24]
        self.n = (level - 1) % 24 + 1
        self.t = (self.n - 1) / 23
        self.relax = relax
        self.name, self.asks, self.details = PLAN[level]
        t = self.t
        if self.category == "Beginner":
            self.W = 7.4 - 2.0 * t + rng.uniform(-0.15, 0.15)
            self.rad = 8.5
            self.turn_radius = 15.0 - 5.0 * t
            self.styles = PARK[0]
            self.reverse_extra = 0.5
        elif self.category == "Intermediate":
            self.W = 5.6 - 1.0 * t + rng.uniform(-0.1, 0.1)
            self.rad = max(7.2, 9.6 - 2.2 * t)
            self.turn_radius = self.rad
            self.styles = rng.choice(CITY)
            self.reverse_extra = 0.0
        elif self.category == "Advance":
            self.W = 4.8 - 0.8 * t + rng.uniform(-0.1, 0.1)
            self.rad = max(7.0, 8.2 - 1.2 * t)
            self.turn_radius = self.rad
            self.styles = rng.choice(PORT)
            self.reverse_extra = 0.6
        else:
            self.W = 4.1 - 0.7 * t + rng.uniform(-0.05, 0.05)
            self.rad = max(6.75, 7.4 - 0.6 * t)
            self.turn_radius = self.rad
            self.styles = rng.choice(DOWNTOWN)
            self.reverse_extra = 0.0
        self._rng = rng
        self._side = None
        self.after = []

    @property
    def side(self):
        """-1 when the bay is on the car's left, +1 on its right; drawn when a piece first asks."""
        if self._side is None:
            self._side = self._rng.choice((-1, 1))
        return self._side

    def kerb_side_styles(self):
        """The lining beside a bay's approach: only the side away from the bay."""
        return (self.styles[0] if self.side > 0 else None, self.styles[1] if self.side < 0 else None)

    def bay_size(self):
        """(width, length) of a bay in a row."""
        t, relax = self.t, self.relax
        return {"Beginner": (3.3 - 0.1 * t, 6.5),
                "Intermediate": (2.9 - 0.15 * t + 0.1 * relax, 6.0 + 0.1 * relax),
                "Advance": (2.85 - 0.1 * t + 0.1 * relax, 6.0 + 0.1 * relax),
                "Expert": (2.7 + 0.1 * relax, 5.9 + 0.1 * relax)}[self.category]

    def filler(self, rng):
        """What stands beside a bay in a row."""
        return rng.choice(("crates", "tyres")) if self.category == "Advance" else "parked_car"

    def spare(self, base):
        """Room beyond the least the manoeuvre needs: generous early, next to none at the end."""
        scale = {"Beginner": 1.6, "Intermediate": 1.0, "Advance": 0.8, "Expert": 0.3}[self.category]
        return base * scale * (1 - self.t) + (0.3 if self.category == "Beginner" else 0.0)


# ---------------------------------------------------------------- the drives

def beginner_drive(m, b, lane, ctx, rng):
    n, t, W = ctx.n, ctx.t, ctx.W
    rmin = ctx.turn_radius
    turns = 0 if n <= 2 else 1 if n <= 8 else 2 if n <= 16 else 3
    m.cone_gap = 3.2 - 0.9 * t
    cones = ("cones", "cones")
    lane.set((W / 2, W / 2), cones)
    b.straight(rng.uniform(6, 10) + 10 * t + (12 if turns == 0 else 0))
    if "slalom" in ctx.asks:
        amp = 2.1
        slalom(m, b, lane, rng, 2 + (n >= 11), amp, rmin, rng.uniform(2.0, 3.0), "cone", amp + W / 2 + 0.3, cones)
        lane.set((W / 2, W / 2), cones)
    for i in range(turns):
        deg = rng.uniform(30, 45 + 40 * t)
        b.turn(toward_centre(b, deg, rng) * deg, rng.uniform(rmin, rmin + 4))
        b.straight(rng.uniform(7, 12) + 4 * t)
    pinches = []
    if n >= 15:
        # Pairs of cones that narrow the lane for a moment.
        for _ in range(1 + (n >= 20)):
            b.straight(rng.uniform(3, 5))
            pinches.append(b.s)
            b.straight(rng.uniform(3, 5))
    if n >= 10 and n % 3 != 0:
        deg = rng.uniform(30, 40 + 30 * t)
        b.turn(toward_centre(b, deg, rng) * deg, rng.uniform(rmin, rmin + 3))

    def place_pinches():
        for s in pinches:
            pose, _ = m.pose_at(s)
            for sgn in (-1, 1):
                p = tuple(a + c for a, c in zip((pose[0], pose[1]), mul(right(pose[2]), sgn * (W / 2 - 0.55 - 0.3 * t))))
                m.put({"type": "cone", "x": p[0], "z": p[1], "yaw": pose[2]}, mandatory=True)
    ctx.after.append(place_pinches)


def intermediate_drive(m, b, lane, ctx, rng):
    n, t, W, rad = ctx.n, ctx.t, ctx.W, ctx.rad
    corners = 2 + (n >= 9) + (n >= 17)
    lane.set((W / 2, W / 2), ctx.styles)
    b.straight(rng.uniform(8, 12))
    gates = []
    for i in range(corners):
        deg = rng.choice((90, 90, 90, 60, 45)) if n > 4 else rng.choice((90, 60))
        b.turn(toward_centre(b, deg, rng) * deg, rad + rng.uniform(0, 1.5))
        b.straight(rng.uniform(9, 16) + 6 * t)
        if i == 0 and "slalom" in ctx.asks:
            amp = 1.9
            slalom(m, b, lane, rng, 3, amp, rad + 0.5, rng.uniform(1.4, 2.2), "bollard", amp + W / 2 + 0.3, ctx.styles)
            lane.set((W / 2, W / 2), ctx.styles)
        elif i == corners - 1 and "gate" in ctx.asks:
            b.straight(4)
            gates.append(b.s)
            b.straight(5)
        if rng.random() < 0.5:
            lane.set((W / 2, W / 2), rng.choice(CITY))
    ctx.after.append(lambda: [crossing_gate(m, s, W / 2, rng, spare=3.0 - 1.5 * t) for s in gates])


def advance_drive(m, b, lane, ctx, rng):
    n, t, W, rad = ctx.n, ctx.t, ctx.W, ctx.rad
    lane.set((W / 2, W / 2), ctx.styles)
    b.straight(rng.uniform(7, 10))
    side_gates = []
    cross_gates = []
    turns = 2 + (n >= 8) + (n >= 16)
    for i in range(turns):
        deg = rng.choice((90, 90, 60, 75, 45))
        b.turn(toward_centre(b, deg, rng) * deg, rad + rng.uniform(0, 1.0))
        b.straight(rng.uniform(3, 5))
        if i == 0 and "slalom" in ctx.asks:
            amp = 1.95 - 0.3 * t
            slalom(m, b, lane, rng, 2 + (n >= 10) + (n >= 19), amp, rad + 0.5, rng.uniform(1.2, 2.0),
                   "tyre_stack" if n % 2 else "cone", amp + W / 2 + 0.3, ctx.styles)
            lane.set((W / 2, W / 2), ctx.styles)
        elif i == turns - 1 and "gate" in ctx.asks:
            # A gate the level asks for comes first: with two turns the last is also the second.
            b.straight(4)
            cross_gates.append(b.s)
            b.straight(5)
        elif n >= 3 and i == 1:
            b.straight(2)
            side_gates.append(b.s)
            b.straight(4)
        b.straight(rng.uniform(6, 11) + 4 * t)
        if rng.random() < 0.4:
            lane.set((W / 2, W / 2), rng.choice(PORT))

    def place_gates():
        for s in side_gates:
            side_gate(m, s, W / 2, rng)
        for s in cross_gates:
            crossing_gate(m, s, W / 2, rng, spare=3.0 - 1.5 * t)
    ctx.after.append(place_gates)


def expert_drive(m, b, lane, ctx, rng):
    n, t, W, rad = ctx.n, ctx.t, ctx.W, ctx.rad
    lane.set((W / 2, W / 2), ctx.styles)
    b.straight(rng.uniform(6, 9))
    gates = []
    # A turn-round in a dead end is a long drive of its own: the way there is shorter.
    sections = 4 + int(round(4 * t)) - (2 if "three-point-turn" in ctx.asks else 0)
    # A gate the plan puts after the three-point turn stands on the way out of the dead end.
    on_the_way = ctx.asks[:ctx.asks.index("three-point-turn")] if "three-point-turn" in ctx.asks else ctx.asks
    wanted = (1 + (n >= 6) + (n >= 15)) if "gate" in on_the_way else 0
    gate_sections = set(rng.sample(range(1, sections), min(sections - 1, wanted)))
    # The slalom opens the drive, unless the plan asks for a gate before it: then it follows
    # the first gate (after the last section when that gate is in it).
    asks = ctx.asks
    slalom_at = 0
    if "slalom" in asks and "gate" in asks and asks.index("gate") < asks.index("slalom") and gate_sections:
        slalom_at = min(gate_sections) + 1

    def weave():
        b.straight(3)
        amp = 1.6
        slalom(m, b, lane, rng, 3, amp, rad + 0.5, rng.uniform(1.2, 1.8), "bollard", amp + W / 2 + 0.3, ctx.styles)
        lane.set((W / 2, W / 2), ctx.styles)
    for i in range(sections):
        if i == slalom_at and "slalom" in asks:
            weave()
        kind = rng.random()
        if kind < 0.45:
            # S-bend: one way, then back the other.
            deg = rng.uniform(35, 55 + 20 * t)
            sgn = toward_centre(b, deg, rng)
            b.turn(sgn * deg, rad + rng.uniform(0, 0.8))
            b.straight(rng.uniform(1.2, 2.5))
            b.turn(-sgn * deg * rng.uniform(0.8, 1.0), rad + rng.uniform(0, 0.8))
        else:
            deg = rng.choice((90, 90, 60, 120, 75))
            b.turn(toward_centre(b, deg, rng) * deg, rad + rng.uniform(0, 1.0))
        b.straight(rng.uniform(3, 5))
        if i in gate_sections:
            b.straight(3)
            gates.append(b.s)
            b.straight(5)
        b.straight(rng.uniform(4, 9))
        if rng.random() < 0.35:
            lane.set((W / 2, W / 2), rng.choice(DOWNTOWN))
    if slalom_at == sections and "slalom" in asks:
        weave()
    ctx.after.append(lambda: [crossing_gate(m, s, W / 2, rng, spare=1.6 - 1.0 * t) for s in gates])


DRIVES = {"Beginner": beginner_drive, "Intermediate": intermediate_drive, "Advance": advance_drive,
          "Expert": expert_drive}
FINALES = {"forward-bay": forward_bay, "reverse-bay": reverse_bay, "angled-bay": angled_bay,
           "parallel": parallel, "garage": garage}
START_RING = {"Beginner": (26, 40, 25), "Intermediate": (34, 46, 20), "Advance": (36, 48, 20),
              "Expert": (40, 50, 15)}


def make_course(m, level, rng, relax):
    """Drive and dress level `level`'s course into the Maker; returns its Context."""
    ctx = Context(level, rng, relax)
    if "pull-out" in ctx.asks:
        b = pull_out_start(m, ctx, rng)
    else:
        b = m.start(*start_pose(rng, *START_RING[ctx.category]))
    lane = Lane(m)
    DRIVES[ctx.category](m, b, lane, ctx, rng)
    if "three-point-turn" in ctx.asks:
        three_point_turn(m, b, lane, ctx, rng)
    FINALES[ctx.asks[-1]](m, b, lane, ctx, rng)
    for step in ctx.after:
        step()
    return ctx
