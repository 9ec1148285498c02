#include "engine/device/CameraShake.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraShake::Start(double now) {
  started_ = true;
  startedAt_ = now;
}

void CameraShake::Offset(float elapsed, float& pitch, float& yaw) {
  // Two unrelated frequencies so the tremble does not look like a nod; it fades out linearly.
  const float fade = elapsed < kSeconds ? 1.0f - elapsed / kSeconds : 0.0f;
  constexpr float kTwoPi = 6.2831853f;
  pitch = kDegrees * fade * std::sin(kTwoPi * 23.0f * elapsed);
  yaw = kDegrees * fade * std::sin(kTwoPi * 17.0f * elapsed + 1.3f);
}

void CameraShake::Apply(double now) {
  if (!active(now)) {
    started_ = false;
    return;
  }
  Camera* camera = Camera::main();
  if (!camera) return;
  Transform& t = camera->transform();
  float pitch = 0.0f, yaw = 0.0f;
  Offset(static_cast<float>(now - startedAt_), pitch, yaw);
  saved_ = t.localRotation();
  applied_ = saved_ * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
             glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
  t.SetLocalRotation(applied_);
  applied_ = t.localRotation();  // as stored (the transform may renormalise it)
  nudged_ = &t;
}

void CameraShake::Restore() {
  Transform* t = nudged_.get();
  nudged_ = nullptr;
  // Someone who set the rotation since the nudge meant it: leave theirs.
  if (t && t->localRotation() == applied_) t->SetLocalRotation(saved_);
}

}  // namespace engine
