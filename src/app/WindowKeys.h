#pragma once
// WindowKeys: the desktop window's own keys and memory, in both scenes of a windowed run.
// F11 and Alt+Return switch fullscreen (through game::WindowMode, which stores the choice);
// a windowed size that has held still for kSettleFrames is stored, so a drag across many
// sizes writes the store once; one under the minimum is grown to it instead. A run whose size
// the command line gave keeps that size and stores none.
//
// An engine service rather than a behaviour of the scenes: it lives as long as the window
// does, whatever scene loads, and the app that opens the window installs it.
#include <glm/vec2.hpp>

#include "engine/core/System.h"

namespace app {

class WindowKeys : public engine::System {
 public:
  static constexpr int kSettleFrames = 30;

  explicit WindowKeys(bool rememberSize) : rememberSize_(rememberSize) {}
  // After the input service has gathered this frame's keys.
  void BeginFrame() override;

 private:
  bool rememberSize_;
  glm::ivec2 seen_{0};
  int stillFor_ = 0;
};

}  // namespace app
