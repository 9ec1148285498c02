/*
 * Runs delayed calls and coroutines on behalf of behaviours, both advanced by RunDue. Each call
 * and routine carries its owner's liveness, which RunDue checks before running it. Stopping a
 * routine only marks it; RunDue later destroys its frame, as Clear does for those left.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/time/Time.h"
#include "engine/core/Assert.h"

namespace engine {

// Frame times are sums of float durations: allow for rounding when a wait ends on a frame edge.
static constexpr double kTimeSlack = 1e-6;

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Invoke(Behaviour* owner, std::function<void()> call, float seconds) {
  ENGINE_REQUIRE(std::isfinite(seconds), "delay must be finite");
  double due = Time::time() + std::max(0.0f, seconds);
  // A negative delay counts as zero. The sequence number orders calls with equal due times: two
  // due at 3.0 run in the order they were invoked.
  calls_.emplace(std::make_pair(due, nextSeq_++), Call{owner, owner->liveness(), std::move(call)});
}

void Scheduler::CancelInvoke(const Behaviour* owner) {
  for (auto it = calls_.begin(); it != calls_.end();) it = it->second.owner == owner ? calls_.erase(it) : std::next(it);
}

bool Scheduler::IsInvoking(const Behaviour* owner) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](auto& kv) { return kv.second.owner == owner && kv.second.life->alive; });
}

void Scheduler::StartCoroutine(Behaviour* owner, Coroutine routine) {
  auto r = std::make_unique<Routine>();
  r->owner = owner;
  r->life = owner->liveness();
  r->handle = routine.Release();
  if (!r->handle) return;
  Routine& ref = *r;
  // The first step may start more routines and so reallocate the vector; ref stays valid because
  // it names the heap object, not the slot.
  routines_.push_back(std::move(r));
  Resume(ref);
}

void Scheduler::StopCoroutines(const Behaviour* owner) {
  // Only marked, because the caller may be one of these routines, and a frame must not be
  // destroyed mid-step.
  for (auto& r : routines_)
    if (r->owner == owner) r->stopped = true;
}

size_t Scheduler::runningCoroutines() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) {
    return !r->stopped && r->life->alive && r->handle && !r->handle.done();
  }));
}

bool Scheduler::Due(const Routine& r) const {
  auto& p = r.handle.promise();
  switch (p.wait) {
    case Coroutine::promise_type::Wait::None: return true;
    case Coroutine::promise_type::Wait::Frame: return Time::frameCount() >= p.resumeFrame;
    case Coroutine::promise_type::Wait::Seconds: return Time::time() + kTimeSlack >= p.resumeAt;
    case Coroutine::promise_type::Wait::Predicate: return p.predicate(p.predicateState);
  }
  return true;
}

void Scheduler::Resume(Routine& r) {
  // Cleared before resuming, since the next co_await in this step sets the new wait.
  r.handle.promise().wait = Coroutine::promise_type::Wait::None;
  r.running = true;
  r.handle.resume();
  r.running = false;
}

void Scheduler::RunDue() {
  // Delayed calls: only those scheduled before this pass began, earliest first.
  const uint64_t seqLimit = nextSeq_;
  const double now = Time::time() + kTimeSlack;
  for (;;) {
    // Searched afresh each time because a call may add or cancel others. A zero-delay call made
    // during the pass gets a number at or above seqLimit, so it waits for the next pass.
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](auto& kv) { return kv.first.second < seqLimit; });
    if (it == calls_.end() || it->first.first > now) break;
    Call call = std::move(it->second);
    calls_.erase(it);
    if (call.life->alive) call.fn();
  }

  // Routines that were running when the pass began; new ones wait for the next frame.
  const size_t count = routines_.size();
  // Indexed rather than iterated, as a resumed routine may append to the vector.
  for (size_t i = 0; i < count; ++i) {
    Routine& r = *routines_[i];
    if (r.stopped || !r.life->alive || r.handle.done()) continue;
    if (Due(r)) Resume(r);
  }
  // Drop finished, stopped and orphaned routines (never one that is mid-step).
  auto dead = [](const std::unique_ptr<Routine>& r) {
    if (r->running) return false;
    if (r->stopped || !r->life->alive || r->handle.done()) {
      r->handle.destroy();
      return true;
    }
    return false;
  };
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}

void Scheduler::Clear() {
  calls_.clear();
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
}

}  // namespace engine
