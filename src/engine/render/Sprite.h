#pragma once
// Sprite: what a UI image shows. One of
//  - a region of a texture (a code-drawn image, or a camera's render target such as the
//    minimap), optionally with 9-slice borders so a panel stretches without blurring its corners;
//  - a Font Awesome icon, drawn from the icon font at the size of the rectangle it fills, so it
//    stays crisp at any window size.
// Sprites are assets: share one std::shared_ptr<Sprite> wherever the same picture is shown, and
// compare them by pointer.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  TexturePtr texture;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1; v = 0 is the top of the picture
  glm::vec4 border{0.0f};                // 9-slice: left, top, right, bottom, in texture pixels
  uint32_t icon = 0;                     // a Font Awesome codepoint instead of a texture

  bool isIcon() const { return icon != 0; }
  bool sliced() const { return border != glm::vec4(0.0f); }
  // Size in texture pixels of the region (icons have no size of their own: 0).
  glm::vec2 size() const {
    if (!texture) return glm::vec2(0.0f);
    return {(uv.z - uv.x) * texture->width(), (uv.w - uv.y) * texture->height()};
  }

  static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, const glm::vec4& border = glm::vec4(0.0f),
                                             const std::string& name = {}) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->border = border;
    s->name = name.empty() && s->texture ? s->texture->name : name;
    return s;
  }
  static std::shared_ptr<Sprite> Icon(uint32_t codepoint, const std::string& name = {}) {
    auto s = std::make_shared<Sprite>();
    s->icon = codepoint;
    s->name = name;
    return s;
  }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
