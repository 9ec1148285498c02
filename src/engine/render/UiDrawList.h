#pragma once
// UiDrawList: what the UI emits each frame for the renderer to draw over the 3D view.
//
// - Coordinates are window pixels (the coordinates pointer events use), origin at the top-left,
//   y down. The renderer scales them to the drawable on HiDPI screens and rasterises text at
//   the scaled size, so nothing is blurred.
// - Commands draw in the order they were added; lists draw in ascending sortingOrder, lists of
//   equal order in the order they were submitted (Renderer::SubmitUi).
// - A rectangle is a rounded box (corner radius, optional outline and soft drop shadow) filled
//   with its colour, optionally times a sprite (a texture region, stretched or 9-sliced, or a
//   Font Awesome icon). A fill cuts it horizontally, vertically or radially (the ring of the
//   loading window: a hollow circle with a Radial360 fill).
// - Text runs name a font, a pixel size, a colour and a box with alignment and wrapping; measure
//   with MeasureText (Fonts.h), which lays out exactly as the renderer draws.
// - PushClip/PopClip restrict the commands in between to a rectangle (scroll views).
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct UiRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + w, y + h}; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  UiRect Intersect(const UiRect& o) const;
};

enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts, read according to the fill method.
namespace UiFillOrigin {
constexpr int Left = 0, Right = 1;                                               // Horizontal
constexpr int Bottom = 0, Top = 1;                                               // Vertical
constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;  // Radial360
}  // namespace UiFillOrigin

struct UiFill {
  UiFillMethod method = UiFillMethod::None;
  int origin = 0;         // a UiFillOrigin value
  bool clockwise = true;  // Radial360 only
  float amount = 1.0f;    // 0..1
};

struct UiShadow {
  glm::vec4 color{0.0f, 0.0f, 0.0f, 0.35f};
  glm::vec2 offset{0.0f, 4.0f};
  float blur = 10.0f;   // pixels of soft edge
  float spread = 0.0f;  // grows the shadow's box
};

struct UiRectDraw {
  UiRect rect;
  glm::vec4 color{1.0f};      // fill colour, times the sprite
  float cornerRadius = 0.0f;  // pixels; half the shorter side makes a circle or a pill
  float outlineWidth = 0.0f;  // inner outline, pixels
  glm::vec4 outlineColor{0.0f};
  std::optional<UiShadow> shadow;
  SpritePtr sprite;             // none: a plain shape
  bool preserveAspect = false;  // fit the sprite inside the rect keeping its proportions
  UiFill fill;
  float rotation = 0.0f;        // degrees, clockwise on screen, about the pivot
  glm::vec2 pivot{0.5f, 0.5f};  // 0..1 inside the rect
};

struct UiTextDraw {
  std::string text;  // UTF-8; icons as their codepoints in FontId::Icons
  FontId font = FontId::Regular;
  float size = 16.0f;  // pixel size (em) in window pixels
  glm::vec4 color{1.0f};
  UiRect rect;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = false;
  float lineSpacing = 1.0f;
  std::optional<UiShadow> shadow;  // drop shadow of the glyphs (offset and colour; blur unused)
};

struct UiDrawCommand {
  std::variant<UiRectDraw, UiTextDraw> draw;
  std::optional<UiRect> clip;
};

class UiDrawList {
 public:
  int sortingOrder = 0;

  void AddRect(UiRectDraw rect);
  void AddText(UiTextDraw text);
  // Shorthands for the common cases.
  void AddPanel(const UiRect& r, const glm::vec4& color, float cornerRadius = 0.0f,
                std::optional<UiShadow> shadow = std::nullopt);
  void AddImage(const UiRect& r, SpritePtr sprite, const glm::vec4& color = glm::vec4(1.0f));
  void AddLabel(const UiRect& r, std::string text, float size, const glm::vec4& color,
                TextAlignH h = TextAlignH::Center, TextAlignV v = TextAlignV::Middle, FontId font = FontId::Regular);

  void PushClip(const UiRect& r);  // intersected with the clip already in force
  void PopClip();

  void Clear();
  bool empty() const { return commands_.empty(); }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }

 private:
  std::vector<UiDrawCommand> commands_;
  std::vector<UiRect> clips_;
};

}  // namespace engine
