/*
 * Copies a message, replacing its control characters with visible escapes.
 */
#include "content/OneLineMessage.h"

#include <cstdio>

namespace content {

std::string OneLineMessage(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (const char c : message) {
    // Unsigned, so that UTF-8 bytes from 0x80 up pass unchanged instead of comparing as negative.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      line += c;
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else {
      // Four characters, such as \x1B, and the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      line += escaped;
    }
  }
  return line;
}

}  // namespace content
