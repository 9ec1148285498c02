"""What each of the 96 levels asks, in the order its route meets it, and its name, which says so.

Beginner brings in one manoeuvre at a time with wide margins: forward bays, a slalom on the
way, an angled bay, a garage, the first reverse bays and, by its last levels, a generous
parallel park. The later categories mix them, tighter and longer: a pull-out from a tight row
first, slaloms and timed gates on the way, a three-point turn in a dead end, then the bay.
No two neighbouring levels ask the same; every category asks at least five kinds.

Each entry: (name, manoeuvres in route order, details). The last manoeuvre is the bay the
route ends in (forward-bay, reverse-bay, angled-bay, parallel or garage). Details:
  angle    angled bays: 45 or 60 degrees to the aisle
  enter    angled bays and garages: "forward" or "reverse"
  gap      parallel parks: the gap between the two parked cars, in lengths of the longest car
"""

FWD, REV = "forward", "reverse"

PLAN = {
    # ---------------------------------------------------------------- Beginner: a sunny park
    1: ("First Steps", ["forward-bay"], {}),
    2: ("Weave to the Bay", ["slalom", "forward-bay"], {}),
    3: ("Bend into the Bay", ["forward-bay"], {}),
    4: ("First Angled Bay", ["angled-bay"], {"angle": 45, "enter": FWD}),
    5: ("Cone Slalom", ["slalom", "forward-bay"], {}),
    6: ("The Garden Shed", ["garage"], {"enter": FWD}),
    7: ("Slalom to an Angle", ["slalom", "angled-bay"], {"angle": 60, "enter": FWD}),
    8: ("Two Bends, One Bay", ["forward-bay"], {}),
    9: ("Weave into the Shed", ["slalom", "garage"], {"enter": FWD}),
    10: ("First Reverse", ["reverse-bay"], {}),
    11: ("Long Slalom", ["slalom", "forward-bay"], {}),
    12: ("Back Between the Cars", ["reverse-bay"], {}),
    13: ("Sixty Degrees In", ["angled-bay"], {"angle": 60, "enter": FWD}),
    14: ("Weave, Then Reverse", ["slalom", "reverse-bay"], {}),
    15: ("Into the Barn", ["garage"], {"enter": FWD}),
    16: ("Reverse Row", ["reverse-bay"], {}),
    17: ("Slalom to Forty-Five", ["slalom", "angled-bay"], {"angle": 45, "enter": FWD}),
    18: ("Backing Up", ["reverse-bay"], {}),
    19: ("Angled in Reverse", ["angled-bay"], {"angle": 45, "enter": REV}),
    20: ("Slalom and Reverse", ["slalom", "reverse-bay"], {}),
    21: ("Back into the Shed", ["garage"], {"enter": REV}),
    22: ("First Parallel", ["parallel"], {"gap": 1.6}),
    23: ("Weave, Back at an Angle", ["slalom", "angled-bay"], {"angle": 60, "enter": REV}),
    24: ("Graduation: Slalom and Parallel", ["slalom", "parallel"], {"gap": 1.55}),
    # ---------------------------------------------------------------- Intermediate: the city at night
    25: ("Night Shift Reverse", ["reverse-bay"], {}),
    26: ("Kerbside at Night", ["parallel"], {"gap": 1.55}),
    27: ("Leave the Row", ["pull-out", "forward-bay"], {}),
    28: ("Angled Street, Backwards", ["angled-bay"], {"angle": 60, "enter": REV}),
    29: ("Dead End Turn", ["three-point-turn", "forward-bay"], {}),
    30: ("Hotel Garage in Reverse", ["garage"], {"enter": REV}),
    31: ("Pull Out, Back In", ["pull-out", "reverse-bay"], {}),
    32: ("Corner Shop Parallel", ["parallel"], {"gap": 1.5}),
    33: ("Bollard Slalom Reverse", ["slalom", "reverse-bay"], {}),
    34: ("Alley Turn and Reverse", ["three-point-turn", "reverse-bay"], {}),
    35: ("Angled Car Park", ["angled-bay"], {"angle": 45, "enter": REV}),
    36: ("Through the Gate to the Kerb", ["gate", "parallel"], {"gap": 1.5}),
    37: ("Out of the Row, into the Garage", ["pull-out", "garage"], {"enter": FWD}),
    38: ("Slalom to the Angled Bay", ["slalom", "angled-bay"], {"angle": 60, "enter": FWD}),
    39: ("Dead End Garage", ["three-point-turn", "garage"], {"enter": FWD}),
    40: ("Tight Kerb", ["parallel"], {"gap": 1.45}),
    41: ("Full Car Park", ["pull-out", "reverse-bay"], {}),
    42: ("Gate, Then Reverse", ["gate", "reverse-bay"], {}),
    43: ("Garage Backwards", ["garage"], {"enter": REV}),
    44: ("Turn Round and Parallel", ["three-point-turn", "parallel"], {"gap": 1.5}),
    45: ("Out and Angled", ["pull-out", "angled-bay"], {"angle": 45, "enter": FWD}),
    46: ("Bollard Weave to the Kerb", ["slalom", "parallel"], {"gap": 1.45}),
    47: ("Night Gate Garage", ["gate", "garage"], {"enter": REV}),
    48: ("Last Bus: Out, Turn, Reverse", ["pull-out", "three-point-turn", "reverse-bay"], {}),
    # ---------------------------------------------------------------- Advance: the port yard
    49: ("Dockside Slalom Parallel", ["slalom", "parallel"], {"gap": 1.45}),
    50: ("Crate Shed in Reverse", ["garage"], {"enter": REV}),
    51: ("Harbour Gate Reverse", ["gate", "reverse-bay"], {}),
    52: ("Quay Turn to an Angle", ["three-point-turn", "angled-bay"], {"angle": 60, "enter": REV}),
    53: ("Out of the Container Row", ["pull-out", "parallel"], {"gap": 1.45}),
    54: ("Tyre Slalom to the Shed", ["slalom", "garage"], {"enter": FWD}),
    55: ("Loading Bay Gate", ["gate", "angled-bay"], {"angle": 45, "enter": REV}),
    56: ("Tight Berth", ["parallel"], {"gap": 1.4}),
    57: ("Forklift Turn", ["three-point-turn", "reverse-bay"], {}),
    58: ("Out to the Warehouse Door", ["pull-out", "garage"], {"enter": REV}),
    59: ("Customs Gate to the Kerb", ["gate", "parallel"], {"gap": 1.4}),
    60: ("Crane Slalom Reverse", ["slalom", "reverse-bay"], {}),
    61: ("Dry Dock Turn and Shed", ["three-point-turn", "garage"], {"enter": REV}),
    62: ("Night Cargo Angle", ["pull-out", "angled-bay"], {"angle": 60, "enter": REV}),
    63: ("Stacks, Gate and Reverse", ["slalom", "gate", "reverse-bay"], {}),
    64: ("Pier Parallel", ["parallel"], {"gap": 1.35}),
    65: ("Sidings: Out, Turn, Angle", ["pull-out", "three-point-turn", "angled-bay"], {"angle": 45, "enter": FWD}),
    66: ("Freight Gate Garage", ["gate", "garage"], {"enter": REV}),
    67: ("Anchor Slalom Parallel", ["slalom", "parallel"], {"gap": 1.35}),
    68: ("Dock Turn to the Kerb", ["three-point-turn", "parallel"], {"gap": 1.4}),
    69: ("Shipping Row Reverse", ["pull-out", "reverse-bay"], {}),
    70: ("Gatekeeper's Angle", ["gate", "angled-bay"], {"angle": 60, "enter": REV}),
    71: ("Stacked Shed", ["slalom", "garage"], {"enter": REV}),
    72: ("Port Authority: Out, Gate, Parallel", ["pull-out", "gate", "parallel"], {"gap": 1.3}),
    # ---------------------------------------------------------------- Expert: downtown in the evening
    73: ("Rush Hour Parallel", ["parallel"], {"gap": 1.3}),
    74: ("S-Bend to the Garage", ["slalom", "garage"], {"enter": REV}),
    75: ("Timed Gate Reverse", ["gate", "reverse-bay"], {}),
    76: ("Narrow Lane Turn and Parallel", ["three-point-turn", "parallel"], {"gap": 1.3}),
    77: ("Financial District Angle", ["pull-out", "angled-bay"], {"angle": 45, "enter": REV}),
    78: ("Double Gate Garage", ["gate", "garage"], {"enter": FWD}),
    79: ("Tower Slalom Parallel", ["slalom", "parallel"], {"gap": 1.3}),
    80: ("Gridlock: Out, Turn, Reverse", ["pull-out", "three-point-turn", "reverse-bay"], {}),
    81: ("City Hall Gate Angle", ["gate", "angled-bay"], {"angle": 60, "enter": REV}),
    82: ("Midtown Squeeze", ["parallel"], {"gap": 1.25}),
    83: ("Red Light Turn to the Garage", ["three-point-turn", "garage"], {"enter": REV}),
    84: ("High Street: Out, Gate, Parallel", ["pull-out", "gate", "parallel"], {"gap": 1.3}),
    85: ("Golden Hour Slalom Gate", ["slalom", "gate", "reverse-bay"], {}),
    86: ("Serpentine Turn to an Angle", ["three-point-turn", "angled-bay"], {"angle": 45, "enter": REV}),
    87: ("Out to the Neon Garage", ["pull-out", "garage"], {"enter": REV}),
    88: ("Gate to the Tightest Kerb", ["gate", "parallel"], {"gap": 1.25}),
    89: ("Chicane, Turn, Reverse", ["slalom", "three-point-turn", "reverse-bay"], {}),
    90: ("Long Commute Angle", ["pull-out", "angled-bay"], {"angle": 60, "enter": FWD}),
    91: ("Last Light Gate Garage", ["gate", "garage"], {"enter": REV}),
    92: ("Slalom Squeeze Parallel", ["slalom", "parallel"], {"gap": 1.25}),
    93: ("Dead End, Gate, Reverse", ["three-point-turn", "gate", "reverse-bay"], {}),
    94: ("Out, Turn and Squeeze", ["pull-out", "three-point-turn", "parallel"], {"gap": 1.25}),
    95: ("Gate, Slalom, Garage", ["gate", "slalom", "garage"], {"enter": REV}),
    96: ("Master Parker", ["pull-out", "three-point-turn", "gate", "parallel"], {"gap": 1.25}),
}

BAYS = ("forward-bay", "reverse-bay", "angled-bay", "parallel", "garage")
