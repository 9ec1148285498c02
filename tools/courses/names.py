"""The level names, 24 per category, in order."""
NAMES = {
    "Beginner": [
        "First Steps", "Straight In", "Gentle Bend", "Sunny Lane", "Cone Alley", "Easy Curve",
        "Garden Path", "Left at the Cones", "Morning Drive", "Two Bends", "Wide Sweep", "Orange Line",
        "Picnic Park", "Country Turn", "The Long Way", "Curvy Meadow", "Lakeside Loop", "Narrow Gate",
        "Windmill Road", "Pinch Point", "Three Corners", "Hillside Weave", "Cone Maze", "Graduation",
    ],
    "Intermediate": [
        "Night Shift", "Corner Shop", "Neon Avenue", "Main Street", "Back Alley", "Two Blocks",
        "Reverse Gear", "Late Show", "Downtown Bay", "Bollard Row", "Parked Up", "Midnight Square",
        "City Loop", "Tight Corner", "Street Lights", "Hotel Drive", "Metro Station", "Side Street",
        "Full Car Park", "Rainy Night", "Bank Corner", "Theatre Row", "Block Party", "Last Bus",
    ],
    "Advance": [
        "Dockside", "Crate Lane", "Harbour Gate", "Tyre Slalom", "Container Row", "Quay Turn",
        "Forklift Path", "Night Cargo", "Pier Parking", "Crane Shadow", "Loading Bay", "Warehouse Weave",
        "Customs Gate", "Tight Berth", "Stacked High", "Fog Horn", "Dry Dock", "Gate Keeper",
        "Freight Yard", "Anchor Point", "Rail Sidings", "Shipping Lane", "Dock Master", "Port Authority",
    ],
    "Expert": [
        "Rush Hour", "S-Bend Street", "Sunset Boulevard", "Timed Gate", "Financial District", "Narrow Lane",
        "Skyline Drive", "Double Gate", "Evening Traffic", "Tower Plaza", "Red Light District", "Serpentine",
        "City Hall", "Parallel Lines", "Gatehouse", "Neon Maze", "Midtown Squeeze", "High Street",
        "Golden Hour", "Gridlock", "Long Commute", "Chicane Alley", "Last Light", "Master Parker",
    ],
}
