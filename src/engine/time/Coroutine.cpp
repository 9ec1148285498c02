/*
 * Records in the promise what a suspended routine waits for; Scheduler::Due compares it with the
 * clock. At frame 10, NextFrame stores 11.
 */
#include "engine/time/Coroutine.h"

#include "engine/time/Time.h"

namespace engine {

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  resumeFrame = Time::frameCount() + 1;
  return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  resumeAt = Time::time() + static_cast<double>(w.seconds);
  return {};
}

}  // namespace engine
