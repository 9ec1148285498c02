#pragma once
// System: an engine service with hooks into the frame (input, physics, drawing, presenting).
// Services are created on first use through Engine::Service<S>() and die with the engine.
#include "engine/core/Phase.h"

namespace engine {

class Scene;

class System {
 public:
  virtual ~System() = default;
  // Where in the frame this service's hooks run (the list is in Phase.h).
  virtual Phase phase() const { return Phase::Default; }
  virtual void BeginFrame() {}  // input is gathered here
  virtual void Physics(float /*gameDeltaTime*/) {}
  virtual void AfterUpdate() {}      // after Update, before delayed calls and tweens
  virtual void AfterLateUpdate() {}  // everything moved for this frame
  virtual void Render() {}
  virtual void EndFrame() {}  // present
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
