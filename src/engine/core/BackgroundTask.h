// Work that a desktop run does off the main thread (decoding, baking, reading files). The web
// build has no threads: there the work runs at once, on the caller's thread, and the future it
// returns is ready. Callers poll or wait as they would for a thread, in both builds.
#pragma once

#include <exception>
#include <future>
#include <type_traits>
#include <utility>

namespace engine {

template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> RunInBackground(Work&& work) {
#ifdef __EMSCRIPTEN__
  using Result = std::invoke_result_t<std::decay_t<Work>>;
  std::promise<Result> done;
  try {
    if constexpr (std::is_void_v<Result>) {
      work();
      done.set_value();
    } else {
      done.set_value(work());
    }
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
#else
  return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace engine
