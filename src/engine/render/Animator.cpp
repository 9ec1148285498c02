#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::Apply() {
  if (clip) clip->Sample(transform(), time);
}

void Animator::Update() {
  time += Time::deltaTime() * speed;
  // Keep the clock small so float precision holds over a long session.
  if (clip && clip->loop) {
    float len = clip->length();
    if (len > 0.0f && time > len * 64.0f) time = std::fmod(time, len);
  }
  Apply();
}

}  // namespace engine
