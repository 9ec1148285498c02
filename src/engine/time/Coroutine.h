#pragma once
// Resumable routines as C++20 coroutines, advanced once per frame by the engine.
//
//   engine::Coroutine Blink() {
//     for (;;) { Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());   // the first step runs at once, inside StartCoroutine
//
// `co_await NextFrame{}` resumes in the next frame; `co_await WaitForSeconds{s}` resumes at the
// first frame whose game time has reached the start time plus s (a time scale of 0 holds it).
// A routine dies with its behaviour, and stops when its object is deactivated.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
// Resumes once the predicate returns true (checked once per frame).
template <class F>
struct WaitUntil {
  F predicate;
};

class Coroutine {
 public:
  struct promise_type {  // NOLINT(readability-identifier-naming): the name C++ coroutines look up
    enum class Wait { None, Frame, Seconds, Predicate };
    Wait wait = Wait::None;
    double resumeAt = 0.0;
    long long resumeFrame = 0;
    bool (*predicate)(void*) = nullptr;
    void* predicateState = nullptr;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForSeconds w);
    template <class F>
    std::suspend_always await_transform(WaitUntil<F>& w) {
      wait = Wait::Predicate;
      predicateState = &w.predicate;
      predicate = [](void* s) -> bool { return (*static_cast<F*>(s))(); };
      return {};
    }
    template <class F>
    std::suspend_always await_transform(WaitUntil<F>&& w) = delete;  // keep the predicate alive: name it
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
