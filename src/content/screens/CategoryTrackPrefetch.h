#pragma once
// CategoryTrackPrefetch: on a level list, starts rendering its category's music in the
// background as the list opens, so the track is ready when the level starts instead of
// rendering on three threads while the play scene's first frame is drawn. Only where clips
// render in the background (a window); headless runs keep rendering them when first played.
#include "engine/core/Behaviour.h"

namespace content {

class CategoryTrackPrefetch : public engine::Behaviour {
 public:
  int category = 1;  // 1 to 4

  void OnEnable() override;
};

}  // namespace content
