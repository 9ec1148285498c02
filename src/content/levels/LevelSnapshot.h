#pragma once
// The automation snapshot's "level" field while a level is being played: its number, the
// loading window's fill and whether it is filling, and whether the level has passed. Null
// outside the play scene.
namespace content {

void RegisterLevelSnapshot();

}  // namespace content
