#pragma once
// FrameTimes: how long the frames took, for the state snapshot's `perf` field. GameApp::Frame
// records each frame's wall-clock time (in a window that includes drawing and presenting;
// headless it is the frame's work alone); a snapshot reads the longest since the one before.
#include "engine/core/System.h"

namespace app {

class FrameTimes : public engine::System {
 public:
  void Record(double ms);
  double lastMs() const { return lastMs_; }
  // The longest frame since the last call (0 when no frame ran since), and starts over.
  double TakeMaxMs();
  bool any() const { return any_; }

 private:
  double lastMs_ = 0.0;
  double maxMs_ = 0.0;
  bool any_ = false;
};

}  // namespace app
