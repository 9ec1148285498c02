#pragma once
// System: an engine service with hooks into the frame (input, physics, drawing, presenting).
// Services are created on first use through Engine::Service<S>() and die with the engine.
namespace engine {

class Scene;

class System {
 public:
  virtual ~System() = default;
  // Services run their hooks in ascending order (input before physics before drawing).
  virtual int Order() const { return 0; }
  virtual void BeginFrame() {}          // input is gathered here
  virtual void Physics(float /*gameDeltaTime*/) {}
  virtual void AfterUpdate() {}         // after Update, before delayed calls and tweens
  virtual void AfterLateUpdate() {}     // everything moved for this frame
  virtual void Render() {}
  virtual void EndFrame() {}            // present
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
