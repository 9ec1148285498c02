#pragma once
// ClipboardShareNotice: draws the share sheet's notice (ShareSheet::notice) as a small toast
// near the top of the window while it lasts. It counts real time, so a paused game or a
// full-screen ad does not hold it on screen.
#include "engine/core/System.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class ClipboardShareNotice : public System {
 public:
  // Over every screen and the ads.
  static constexpr int kSortingOrder = 32000;

  Phase phase() const override { return Phase::Notices; }
  void Render() override;

  bool visible() const;
  // The toast for a window of that size (empty while no notice is due).
  UiDrawList Build(glm::vec2 windowSize) const;
};

}  // namespace engine
