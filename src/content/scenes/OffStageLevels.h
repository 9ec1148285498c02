#pragma once
// OffStageLevels: a preview of each category's levels, built far off stage behind the splash so
// that the renderer compiles their shader variants in the splash's three seconds instead of in
// the first level's load. Each category gets its real surroundings and its first course (with
// its lamps at night), a camera where the driving camera starts and a map camera drawn like the
// minimap; the cameras are warm-up only (they draw no frame). It lives in the menu scene and
// goes with it when a level loads.
//
// - Built once per run, a frame after the splash first covers the window, and only where a
//   renderer prepares scenes (a window): headless runs and tests never build it.
// - Shown (gathered) only while a screen covers the window: behind the splash for its three
//   seconds of the clock at most, so that it never holds the splash up (the menu's own
//   variants come first), then behind the level lists; never during a load.
#include <chrono>
#include <optional>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Builds the preview under `parent`; returns its cameras' count (two a category).
int BuildOffStageLevels(engine::Transform* parent);

// The behaviour that builds the preview behind the splash and shows it only behind covers.
class OffStageLevels : public engine::Behaviour {
 public:
  // After the frame's presses, so a load begun this frame already keeps the preview away.
  void LateUpdate() override;

 private:
  static constexpr double kSplashSeconds = 3.0;
  engine::GameObject* preview_ = nullptr;
  std::optional<std::chrono::steady_clock::time_point> started_;
  bool splashOver_ = false;
};

// Adds the behaviour to the scene being built, once per engine and only in a window.
void AddOffStageLevels();

}  // namespace content
