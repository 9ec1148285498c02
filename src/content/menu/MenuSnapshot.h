#pragma once
// The automation snapshot's "menu" field: the menu scene's camera rig and the vehicles on
// show, null outside the menu scene.
//
//   {"rig": {"mode": "GARAGE", "rotate": true, "fov": 60, "tour": [2, -1, 0],
//            "pivotYaw": 180, "dragTurn": 67, "flourishRestarts": 3},
//    "vehicles": [{"name": "Hatchback", "active": true, "paint": 1}, ...],
//    "selected": 4}
// "paint" is the colour number whose material is on the body (null for none of them);
// "selected" the stored vehicle as the roster reads it (vehicle 1 for a number out of range);
// "dragTurn" the whole degrees the garage drags have turned the view from the selected
// vehicle's own angle (-180 to 180), positive clockwise seen from above, as a drag to the
// right turns it.
namespace content::menu {

void RegisterMenuSnapshot();

}  // namespace content::menu
