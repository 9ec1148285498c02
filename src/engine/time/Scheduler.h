#pragma once
// Scheduler: delayed calls and coroutines of behaviours, run on game time once per frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/time/Coroutine.h"

namespace engine {

class Behaviour;
struct Liveness;

class Scheduler {
 public:
  ~Scheduler();
  void Invoke(Behaviour* owner, std::function<void()> call, float seconds);
  void CancelInvoke(const Behaviour* owner);
  bool IsInvoking(const Behaviour* owner) const;
  size_t pendingCalls() const { return calls_.size(); }

  void StartCoroutine(Behaviour* owner, Coroutine routine);
  void StopCoroutines(const Behaviour* owner);
  size_t runningCoroutines() const;

  // Runs the delayed calls that are due, then resumes the routines that are due.
  void RunDue();
  void Clear();

 private:
  struct Call {
    const Behaviour* owner;
    std::shared_ptr<Liveness> life;
    std::function<void()> fn;
  };
  struct Routine {
    const Behaviour* owner;
    std::shared_ptr<Liveness> life;
    Coroutine::Handle handle;
    bool stopped = false;
    bool running = false;
  };
  bool Due(const Routine& r) const;
  void Resume(Routine& r);

  std::multimap<std::pair<double, uint64_t>, Call> calls_;
  uint64_t nextSeq_ = 0;
  std::vector<std::unique_ptr<Routine>> routines_;
};

}  // namespace engine
