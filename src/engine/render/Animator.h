#pragma once
// Animator: plays an AnimationClip on its object (a barrier arm rising and falling). Switched
// off (SetEnabled(false)) it stops advancing and the object keeps its current pose; switched
// on again it carries on from there.
#include "engine/core/Behaviour.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class Animator : public Behaviour {
 public:
  Animator() = default;
  explicit Animator(AnimationClipPtr c) : clip(std::move(c)) {}

  AnimationClipPtr clip;
  float speed = 1.0f;
  float time = 0.0f;  // seconds into the clip

  // Poses the object at the current time (also done each frame while enabled).
  void Apply();
  void Start() override { Apply(); }
  void Update() override;
};

}  // namespace engine
