#pragma once
// The automation snapshot's "sensors" (the parking sensors) and "bayGuide" (the guide in the
// bay) fields while a level is played; null outside the play scene.
namespace content {

void RegisterSensorsSnapshot();

}  // namespace content
