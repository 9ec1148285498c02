#pragma once
// OffStageLevels: a preview of each category's levels, built far off stage behind the splash so
// that the renderer compiles their shader variants in the splash's three seconds instead of in
// the first level's load. Each category gets its real surroundings and its first course (with
// its lamps at night), a camera where the driving camera starts and a map camera drawn like the
// minimap; the cameras are warm-up only (they draw no frame), and the whole preview is dropped
// as soon as the splash lifts.
//
// - Built once per run, a frame after the splash first covers the window, and only where a
//   renderer prepares scenes (a window): headless runs and tests never build it.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Builds the preview under `parent`; returns its cameras' count (two a category).
int BuildOffStageLevels(engine::Transform* parent);

// The behaviour that builds the preview behind the splash and drops it once the window shows.
class OffStageLevels : public engine::Behaviour {
 public:
  void Update() override;

 private:
  engine::GameObject* preview_ = nullptr;
};

// Adds the behaviour to the scene being built, once per engine and only in a window.
void AddOffStageLevels();

}  // namespace content
