#pragma once
// The one log of the program. Every diagnostic line goes through it, in one format:
//
//   <prefix>: <level> [<channel>] <message>        e.g.  parking: warning [store] could not read ...
//
// - prefix: the program's name, set by the app at start-up (SetAppInfo sets it from AppInfo::logPrefix,
//   or SetPrefix alone); the engine never picks
//   one. With no prefix the line starts at the level.
// - level: debug, info, warning or error. Lines below the threshold (SetLevel, default info) are
//   dropped; errors always pass.
// - channel: the part of the program that speaks: store, audio, render, input, device, ui,
//   content, app, and assert for failed checks (engine/core/Assert.h).
// - message: one line. A message holding line breaks (a shader compiler's log) is written as one
//   line per piece, each with the full prefix, so every line on the terminal can be traced.
//
// The sink gets each finished line without its newline; the default writes it to stderr. Tests
// set their own to read the lines. Writing is thread-safe (clips render on worker threads).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(const std::string& line)>;

void SetPrefix(std::string prefix);
const std::string& Prefix();

void SetLevel(Level level);
Level GetLevel();
bool Enabled(Level level);

// Replaces the sink and returns the one it replaced; an empty sink restores stderr.
Sink SetSink(Sink sink);

// "debug", "info", "warning", "error"; nothing for any other text (the caller says which option
// or variable held it).
std::optional<Level> ParseLevel(std::string_view text);
const char* LevelName(Level level);
// The accepted level names for a help text or an error: "debug, info, warning or error".
const char* LevelNames();

void Write(Level level, std::string_view channel, std::string_view message);

// printf-style, so a formatted report reads as it did before the log.
void Writef(Level level, std::string_view channel, const char* format, ...) __attribute__((format(printf, 3, 4)));

inline void Debug(std::string_view channel, std::string_view message) { Write(Level::Debug, channel, message); }
inline void Info(std::string_view channel, std::string_view message) { Write(Level::Info, channel, message); }
inline void Warning(std::string_view channel, std::string_view message) { Write(Level::Warning, channel, message); }
inline void Error(std::string_view channel, std::string_view message) { Write(Level::Error, channel, message); }

// Keeps the sink (and level) for a scope: tests and the app's entry point route the log for a
// while and put it back.
class ScopedSink {
 public:
  explicit ScopedSink(Sink sink) : previous_(SetSink(std::move(sink))), level_(GetLevel()) {}
  ~ScopedSink() {
    SetSink(std::move(previous_));
    SetLevel(level_);
  }
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  Sink previous_;
  Level level_;
};

}  // namespace engine::log
