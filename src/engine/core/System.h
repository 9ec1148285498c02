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
  // A scene loaded in the background has just replaced the old one. A service with work to do
  // before the scene is first shown (the renderer compiling what it will draw) does a slice of
  // it in each frame's hooks and says here, at the start of the next frame, how far it is
  // (0 to 1); the load is done once every service says 1.
  virtual float PrepareLoadedScene(const Scene& /*scene*/) { return 1.0f; }
  // True for a service that prepares loaded scenes: the loading bar keeps a share for it.
  virtual bool preparesLoadedScenes() const { return false; }
};

}  // namespace engine
