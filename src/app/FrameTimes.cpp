/*
 * Keeps the last frame's time and the longest since TakeMaxMs last reset it.
 */
#include "app/FrameTimes.h"

#include <algorithm>

namespace app {

void FrameTimes::Record(double ms) {
  lastMs_ = ms;
  maxMs_ = std::max(maxMs_, ms);
  any_ = true;
}

double FrameTimes::TakeMaxMs() {
  const double longest = maxMs_;
  maxMs_ = 0.0;
  return longest;
}

}  // namespace app
