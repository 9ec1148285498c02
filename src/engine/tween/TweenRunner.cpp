/*
 * Creates tweens, advances them by game time and drops those that are done. Each animating
 * function in Tweens reads the target's present transform, captures start and end in a lambda and
 * hands it to Add; Step then feeds that lambda the eased progress. Cancelling only sets a flag,
 * and erasing waits until Step's loop is over, so callbacks may add or cancel tweens while the
 * list is being walked.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Assert.h"

namespace engine {

// The Tween lives in its own heap block, so the returned reference survives growth of the vector,
// but it dangles once Step erases the tween. Chain the setters at once instead of keeping it.
Tween& TweenRunner::Add(GameObject* target, float seconds, std::function<void(float)> apply) {
  ENGINE_REQUIRE(target, "a tween needs the object it animates");
  ENGINE_REQUIRE(std::isfinite(seconds), "a tween's duration must be finite");
  auto t = std::make_unique<Tween>();
  t->id_ = nextId_++;
  t->target_ = target;
  // Lets later calls see that the target is gone without following the raw pointer.
  t->life_ = target->liveness();
  // A negative duration becomes 0, which finishes on the first Step.
  t->duration_ = std::max(0.0f, seconds);
  t->apply_ = std::move(apply);
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

void TweenRunner::Cancel(const GameObject* target) {
  for (auto& t : tweens_)
    if (t->target_ == target) t->cancelled_ = true;
}

void TweenRunner::CancelAll() {
  for (auto& t : tweens_) t->cancelled_ = true;
}

bool TweenRunner::IsTweening(const GameObject* target) const {
  // Cancelled and dead tweens stay in the list until the next Step erases them, so they have to be
  // filtered out here.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](auto& t) { return t->target_ == target && !t->cancelled_ && t->life_->alive; });
}

size_t TweenRunner::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->cancelled_ && t->life_->alive; }));
}

void TweenRunner::Step(float dt) {
  // Tweens created during this step (by a completion callback) start next frame.
  const size_t count = tweens_.size();
  // Walks by index because a callback may push_back and reallocate the vector, which would
  // invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.cancelled_ || !t.life_->alive) continue;
    t.elapsed_ += dt;
    bool finished = t.elapsed_ >= t.duration_;
    // Testing `finished` first keeps a zero duration out of the division. With 0.2 s elapsed of
    // 0.5 s the progress is 0.4, before easing.
    float progress = finished ? 1.0f : t.elapsed_ / t.duration_;
    t.apply_(finished ? 1.0f : ApplyEase(t.ease_, progress));
    if (finished) {
      // Set before the callback runs, so that IsTweening no longer counts this tween if the
      // callback asks.
      t.cancelled_ = true;
      if (t.onComplete_) {
        auto done = std::move(t.onComplete_);
        done();  // may add tweens; they start next frame
      }
    }
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->cancelled_ || !t->life_->alive; }),
      tweens_.end());
}

namespace Tweens {

static TweenRunner& Runner() { return Engine::Get().tweens(); }

Tween& Move(GameObject* target, const glm::vec3& to, float seconds) {
  glm::vec3 from = target->transform().position();
  Transform* tr = &target->transform();
  return Runner().Add(target, seconds,
                      [tr, from, to](float e) { tr->SetPosition(e >= 1.0f ? to : glm::mix(from, to, e)); });
}

// Interpolates in the parent's space, so the object still follows a parent that moves meanwhile;
// Move works on world positions.
Tween& MoveLocal(GameObject* target, const glm::vec3& to, float seconds) {
  glm::vec3 from = target->transform().localPosition();
  Transform* tr = &target->transform();
  return Runner().Add(target, seconds,
                      [tr, from, to](float e) { tr->SetLocalPosition(e >= 1.0f ? to : glm::mix(from, to, e)); });
}

Tween& Rotate(GameObject* target, const glm::vec3& to, float seconds) {
  // Turn the short way round on each axis, like turning a dial.
  glm::vec3 from = target->transform().eulerAngles();
  glm::vec3 delta = to - from;
  // Folds each difference into -180..180. From 350 to 10 the difference is -340, which becomes 20,
  // so the angle runs up from 350 towards 370 instead of back through 180.
  for (int i = 0; i < 3; ++i) delta[i] = std::remainder(delta[i], 360.0f);
  Transform* tr = &target->transform();
  return Runner().Add(target, seconds,
                      [tr, from, delta, to](float e) { tr->SetEulerAngles(e >= 1.0f ? to : from + delta * e); });
}

Tween& Scale(GameObject* target, const glm::vec3& to, float seconds) {
  glm::vec3 from = target->transform().localScale();
  Transform* tr = &target->transform();
  return Runner().Add(target, seconds,
                      [tr, from, to](float e) { tr->SetLocalScale(e >= 1.0f ? to : glm::mix(from, to, e)); });
}

void Cancel(GameObject* target) { Runner().Cancel(target); }
bool IsTweening(const GameObject* target) { return Runner().IsTweening(target); }

}  // namespace Tweens
}  // namespace engine
