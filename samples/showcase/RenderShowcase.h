#pragma once
// RenderShowcase: a small parking lot that exercises every feature of the renderer: primitives
// in each material kind, a sun with shadows, a street lamp and head lights (spot lights), a
// glowing point light, exhaust smoke and a paint spray, an animated barrier, a day and a night
// sky, a minimap camera drawing into a texture, and a HUD with text, icons, a radial ring, a
// slider, buttons in three states, a 9-sliced badge and a code-drawn steering wheel.
// Built by the render samples, the render content test and the render benchmark; it is a demo
// of the renderer, not part of the engine, so it lives beside the samples.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine {
class Camera;
class GameObject;
class Light;
}  // namespace engine

namespace showcase {

using engine::Camera;
using engine::GameObject;
using engine::Light;
using engine::MaterialPtr;
using engine::TexturePtr;
using engine::UiDrawList;
using engine::UiRect;

struct RenderShowcase {
  Camera* camera = nullptr;         // tagged "MainCamera"
  Camera* minimapCamera = nullptr;  // orthographic, into minimapTexture
  Light* sun = nullptr;
  Light* lampSpot = nullptr;
  GameObject* car = nullptr;
  GameObject* barrierArm = nullptr;
  MaterialPtr daySky, nightSky;
  TexturePtr minimapTexture;
  struct HudSprites;
  std::shared_ptr<const HudSprites> sprites;  // made once by Build, shared by every frame
  float ringFill = 0.6f;
  float sliderValue = 0.6f;

  // Builds the scene in the active scene (create or load one first).
  static RenderShowcase Build();
  // Night: the sun off, the night sky, the lamps and head lights doing the lighting.
  void SetNight(bool night);
  // The HUD for a window of `size` (window pixels).
  UiDrawList BuildHud(glm::vec2 size) const;
  // Screen rectangles of HUD parts (window pixels, 1280x720 layout scaled to `size`).
  static UiRect RingRect(glm::vec2 size);
  static UiRect SliderRect(glm::vec2 size);
  static UiRect TitlePanelRect(glm::vec2 size);
  static UiRect PauseButtonRect(glm::vec2 size);
  static UiRect MinimapRect(glm::vec2 size);
};

}  // namespace showcase
