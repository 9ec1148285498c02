#pragma once
// Tweens: move, turn or scale an object to a target over a time in seconds of game time.
// Start values are taken when the tween is created; several tweens on one object run side by
// side; at the end time the target is set exactly. Cancel(object) stops all of its tweens.
//
//   engine::Tweens::Move(panel, target, 0.5f).SetEase(engine::Ease::BackOut);
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Easing.h"

namespace engine {

class GameObject;
struct Liveness;

class Tween {
 public:
  Tween& SetEase(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& SetOnComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
  }
  Ease ease() const { return ease_; }
  uint64_t id() const { return id_; }

 private:
  friend class TweenRunner;
  uint64_t id_ = 0;
  const GameObject* target_ = nullptr;
  std::shared_ptr<Liveness> life_;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  Ease ease_ = Ease::Linear;
  bool cancelled_ = false;
  std::function<void(float)> apply_;  // eased progress 0..1; 1 sets the exact target
  std::function<void()> onComplete_;
};

class TweenRunner {
 public:
  // A tween of anything: `apply` receives the eased progress each frame.
  Tween& Add(GameObject* target, float seconds, std::function<void(float)> apply);
  void Cancel(const GameObject* target);
  void CancelAll();
  bool IsTweening(const GameObject* target) const;
  size_t activeCount() const;
  void Step(float gameDeltaTime);

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
};

// The tween operations the game names.
namespace Tweens {
Tween& Move(GameObject* target, const glm::vec3& worldPosition, float seconds);
Tween& MoveLocal(GameObject* target, const glm::vec3& localPosition, float seconds);
Tween& Rotate(GameObject* target, const glm::vec3& eulerDegrees, float seconds);
Tween& Scale(GameObject* target, const glm::vec3& localScale, float seconds);
void Cancel(GameObject* target);
bool IsTweening(const GameObject* target);
}  // namespace Tweens

}  // namespace engine
