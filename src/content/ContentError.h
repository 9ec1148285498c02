#pragma once
// The one error a content file (a course, the vehicle files, the build settings, a song) can raise.
// Its message names the file and, where there is one, the field, on a single line: control
// characters from what was read are written as escapes (OneLineMessage).
#include <stdexcept>
#include <string>

#include "content/OneLineMessage.h"

namespace content {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(OneLineMessage(message)) {}
};

}  // namespace content
