#pragma once
// The error a course file or the vehicles' sizes file raises: its message names the file and the field.
#include "content/ContentError.h"

namespace content {

class CourseError : public ContentError {
 public:
  using ContentError::ContentError;
};

}  // namespace content
