#pragma once
// PlayHarness: a level played headless, for tests and tools (an autopilot run over every
// course): a fresh engine with the game's scenes, the menu scene's managers, and the play
// scene entered the way a level button does it: the level and the vehicle selected, the game
// started, the loading screen shown alone, frames run until the HUD shows.
//
//   content::HeadlessLevel run = content::StartHeadlessLevel(37, 4);
//   std::string why;
//   content::RouteToDriveAutopilot* pilot = content::RouteToDriveAutopilot::EngageOnSelectedVehicle(why);
//   while (!run.Passed() && !run.Failed() && engine::Time::time() < 120) content::RunHeadlessFrame();
//
// The settings store is the engine's own fresh one; the build settings are the current ones
// (tests set their own beforehand, or the defaults). The frame duration is 1/60 s.
#include "content/levels/CourseBuilder.h"
#include "content/levels/CourseData.h"

namespace engine {
class GameObject;
class VehicleController;
}  // namespace engine

namespace content {

struct HeadlessLevel {
  int level = 0;
  int vehicle = 0;
  engine::GameObject* vehicleObject = nullptr;
  engine::VehicleController* controller = nullptr;
  const Course* course = nullptr;
  const BuiltCourse* built = nullptr;
  // False when the play scene did not come up (the reason is in `problem`).
  bool started = false;
  std::string problem;

  // The level-passed screen shows / the fail latch is set.
  bool Passed() const;
  bool Failed() const;
};

// Resets the engine and plays `level` (1..96) with `vehicle` (1..5).
HeadlessLevel StartHeadlessLevel(int level, int vehicle);

// Runs one frame of 1/60 s.
void RunHeadlessFrame();

}  // namespace content
