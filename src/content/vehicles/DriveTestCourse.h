#pragma once
// DriveTestCourse: a small walled yard for trying the vehicles out (the vehicle sample and
// the driving tests): a tiled asphalt floor with physics, painted lanes, a wall across the far
// end, cones in a slalom, and a parking bay with a goal marker tagged "LevelPassedCube".
// The yard runs along -Z from the start at the origin.
namespace content {

void BuildDriveTestCourse();

}  // namespace content
