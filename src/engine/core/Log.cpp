/*
 * Turns a level, channel and message into prefixed lines and hands each one to the installed sink,
 * or to stderr when there is none. Writef only formats its text and passes it on to Write, which
 * filters by level and splits at line breaks. Prefix and sink share one mutex, while the threshold
 * is atomic, so a dropped message takes no lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine::log {

namespace {

struct State {
  std::mutex mutex;
  std::string prefix;
  Sink sink;
};

State& state() {
  static State s;
  return s;
}

std::atomic<Level> threshold{Level::Info};

void WriteToStderr(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

void SetPrefix(std::string prefix) {
  std::lock_guard lock(state().mutex);
  state().prefix = std::move(prefix);
}

const std::string& Prefix() { return state().prefix; }

void SetLevel(Level level) { threshold = level; }
Level GetLevel() { return threshold; }
bool Enabled(Level level) { return level == Level::Error || level >= threshold.load(); }

Sink SetSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  Sink previous = std::move(state().sink);
  state().sink = std::move(sink);
  return previous;
}

std::optional<Level> ParseLevel(std::string_view text) {
  for (Level l : {Level::Debug, Level::Info, Level::Warning, Level::Error})
    if (text == LevelName(l)) return l;
  return std::nullopt;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "error";
}

const char* LevelNames() { return "debug, info, warning or error"; }

void Write(Level level, std::string_view channel, std::string_view message) {
  if (!Enabled(level)) return;
  while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  // Held until the last piece is out, so the lines of one message stay together. The sink runs
  // under this lock and must not log or call SetSink itself.
  std::lock_guard lock(state().mutex);
  std::string head;
  if (!state().prefix.empty()) head = state().prefix + ": ";
  head += LevelName(level);
  head += " [";
  head += channel;
  head += "] ";
  // The body runs before the test, so an empty message still gives one line. "a\n\nb" gives three,
  // the middle one holding only the head.
  do {
    const size_t cut = message.find('\n');
    std::string line = head;
    line += message.substr(0, cut);
    if (state().sink)
      state().sink(line);
    else
      WriteToStderr(line);
    message = cut == std::string_view::npos ? std::string_view() : message.substr(cut + 1);
  } while (!message.empty());
}

void Writef(Level level, std::string_view channel, const char* format, ...) {
  if (!Enabled(level)) return;
  va_list args;
  va_start(args, format);
  // Measuring uses up a va_list, so it works on a copy and leaves args for the real formatting.
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  Write(level, channel, text);
}

}  // namespace engine::log
