#pragma once
// How this code base treats what goes wrong. There are three kinds, and each has one tool:
//
// 1. A bug inside the code that checks it (an index the engine computed itself, a handle it
//    issued, a counter it keeps): ENGINE_ASSERT(condition, "what must hold").
//    Checked whenever NDEBUG is not defined: Debug and our everyday RelWithDebInfo build (which
//    keeps it on so the tests catch bugs; see CMakeLists.txt); compiled out in Release.
//
// 2. A caller's misuse of an API (a dead Ref dereferenced, a NaN handed to the physics, a
//    scene index never registered): ENGINE_REQUIRE(condition, "how to fix it").
//    Always on, also in Release, where such a value does the most harm. The report names the
//    expression, file:line and function, and the fix, so the caller can act on it without
//    reading our code. The message is written for that caller: say what to do.
//
// 3. A content or user error (a malformed course file, a bad command-line option, a settings
//    file that cannot be written): not a bug, never an assert. Loaders throw their own
//    exception types and the app reports one line; things the program can run past are logged
//    (engine/core/Log.h) and it goes on.
//
// A failed check writes one error line to the log on channel "assert" and aborts:
//
//   parking: error [assert] misuse: 'index < childCount()' failed at Transform.cpp:127 in GetChild: <fix>
//   parking: error [assert] bug: 'it != end' failed at GameObject.cpp:143 in MoveTreeToScene: <what>
//
// Tests that want to see the message without a death test install a failure handler that
// throws (ScopedFailureHandler); if a handler returns, the program still aborts.
#include <string>

namespace engine::assert_detail {

enum class Kind { Bug, Misuse };

struct Failure {
  Kind kind;
  std::string expression;  // as written, or a description the check supplies
  bool described;          // expression is a description in words, not code
  std::string message;     // bug: what must hold; misuse: how to fix it
  const char* file;
  int line;
  const char* function;
  // The whole report line (without the log's prefix, level and channel).
  std::string Describe() const;
};

using FailureHandler = void (*)(const Failure&);

// Returns the handler it replaced; nullptr restores the default (log and abort).
FailureHandler SetFailureHandler(FailureHandler handler);

[[noreturn]] void Fail(Kind kind, bool described, std::string expression, std::string message, const char* file,
                       int line, const char* function);
// The common case, literals only: keeps the string building out of every inlined check.
[[noreturn]] void Fail(Kind kind, bool described, const char* expression, const char* message, const char* file,
                       int line, const char* function);

class ScopedFailureHandler {
 public:
  explicit ScopedFailureHandler(FailureHandler handler) : previous_(SetFailureHandler(handler)) {}
  ~ScopedFailureHandler() { SetFailureHandler(previous_); }
  ScopedFailureHandler(const ScopedFailureHandler&) = delete;
  ScopedFailureHandler& operator=(const ScopedFailureHandler&) = delete;

 private:
  FailureHandler previous_;
};

}  // namespace engine::assert_detail

// Caller misuse: always checked. `fix` tells the caller what to do: a literal, or a std::string
// built only when the check fails.
#define ENGINE_REQUIRE(condition, fix)                                                                                 \
  do {                                                                                                                 \
    if (!(condition))                                                                                                  \
      ::engine::assert_detail::Fail(::engine::assert_detail::Kind::Misuse, false, #condition, fix, __FILE__, __LINE__, \
                                    __func__);                                                                         \
  } while (false)

// Caller misuse where the expression alone would not say what went wrong: `what` describes the
// broken condition in words (e.g. "'mass' is not finite").
#define ENGINE_REQUIRE_WHAT(condition, what, fix)                                                               \
  do {                                                                                                          \
    if (!(condition))                                                                                           \
      ::engine::assert_detail::Fail(::engine::assert_detail::Kind::Misuse, true, what, fix, __FILE__, __LINE__, \
                                    __func__);                                                                  \
  } while (false)

// An internal bug: checked unless NDEBUG. The condition must have no side effect.
#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)sizeof(!(condition)))
#else
#define ENGINE_ASSERT(condition, message)                                                                     \
  do {                                                                                                        \
    if (!(condition))                                                                                         \
      ::engine::assert_detail::Fail(::engine::assert_detail::Kind::Bug, false, #condition, message, __FILE__, \
                                    __LINE__, __func__);                                                      \
  } while (false)
#endif
