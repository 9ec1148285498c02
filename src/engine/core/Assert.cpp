/*
 * Reports a failed check and ends the program. Fail gathers the details, offers them to the
 * installed handler, and unless that throws, logs the description and aborts.
 */
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::assert_detail {

namespace {

// Atomic, so a check failing on one thread can read the handler while another replaces it.
std::atomic<FailureHandler> handler{nullptr};

// Shortens "src/core/A.cpp" to "A.cpp"; a path without a slash is returned whole.
const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

std::string Failure::Describe() const {
  std::string text = kind == Kind::Bug ? "bug: " : "misuse: ";
  if (described) {
    text += expression;
  } else {
    text += "'";
    text += expression;
    text += "' failed";
  }
  text += " at ";
  text += BaseName(file);
  text += ":" + std::to_string(line) + " in " + function + ": " + message;
  return text;
}

FailureHandler SetFailureHandler(FailureHandler h) { return handler.exchange(h); }

void Fail(Kind kind, bool described, std::string expression, std::string message, const char* file, int line,
          const char* function) {
  const Failure failure{kind, std::move(expression), described, std::move(message), file, line, function};
  // A handler that throws leaves Fail here, before the log line and the abort.
  if (FailureHandler h = handler.load()) h(failure);
  log::Error("assert", failure.Describe());
  std::abort();
}

void Fail(Kind kind, bool described, const char* expression, const char* message, const char* file, int line,
          const char* function) {
  Fail(kind, described, std::string(expression), std::string(message), file, line, function);
}

}  // namespace engine::assert_detail
