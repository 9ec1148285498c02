#pragma once
// The one error a course file can raise: its message names the file and the field.
#include <stdexcept>
#include <string>

#include "content/OneLineMessage.h"

namespace content {

class CourseError : public std::runtime_error {
 public:
  explicit CourseError(const std::string& message) : std::runtime_error(OneLineMessage(message)) {}
};

}  // namespace content
