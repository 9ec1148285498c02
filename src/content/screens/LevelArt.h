#pragma once
// LevelArt: the pictures of the level lists, the gameplay HUD and the result screens, painted
// in code the first time they are asked for (compare sprites by pointer). An engine service.
//
// - Level tiles: the reached face (a bright tile for a black number) and the not-yet-reached
//   face (a slate tile with a lock in its corner, for a white number). Both categories' lists
//   and all four of them share the same two.
// - HUD faces: a round button face showing an icon on its disc; the "off" faces are grey with
//   the icon struck through.
// - The loading window: its ring (filled radially as the pass nears), the logo glow and the
//   two spinner arcs.
#include <cstdint>
#include <map>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/System.h"
#include "engine/render/Sprite.h"

namespace content {

class LevelArt : public engine::System {
 public:
  static LevelArt& Get();

  engine::SpritePtr LevelUnlocked();
  engine::SpritePtr LevelLocked();
  // A round face: `icon` on a disc of `face` over a `lip`; struck through when `struck`.
  engine::SpritePtr RoundFace(uint32_t icon, const glm::vec4& face, const glm::vec4& lip, bool struck);
  engine::SpritePtr Ring();
  engine::SpritePtr RingTrack();
  engine::SpritePtr Spinner(bool wide);

 private:
  // Painted through DeferredPaint: `size` x `size` is the size `paint` paints at.
  template <class Paint>
  engine::SpritePtr Cached(const std::string& key, int size, Paint&& paint);
  std::map<std::string, engine::SpritePtr> cache_;
};

}  // namespace content
