#pragma once
// Reads what the code under test writes to the log: every line, with no prefix, while it lives.
#include <string>
#include <vector>

#include "engine/core/Log.h"

struct LogCapture {
  LogCapture() : prefix_(engine::log::Prefix()) { engine::log::SetPrefix(""); }
  ~LogCapture() { engine::log::SetPrefix(prefix_); }

  std::string prefix_;
  std::vector<std::string> lines;
  engine::log::ScopedSink sink{[this](const std::string& line) { lines.push_back(line); }};
};
