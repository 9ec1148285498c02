#pragma once
// UiFactory: the short way for content to build screens. Each function makes one object under
// `parent` with a RectTransform placed by a RectDef and the component(s) it is named after.
//
//   GameObject* canvas = CreateCanvas("MenuCanvas");
//   GameObject* panel = CreateRect("Panel", &canvas->transform(), RectFill());
//   UiImage* card = CreateImage("Card", &panel->transform(), RectCentered({640, 480}), palette::Card);
//   card->cornerRadius = 28;
//   CreateText("Title", &card->transform(), RectAt({0.5f, 1}, {0, -40}, {600, 60}), "SETTINGS", 40, ink);
//   Button* close = CreateButton("Close", &card->transform(), RectAt({1, 1}, {-16, -16}, {60, 60}), red);
//   close->Bind("onCloseButtonClick", [h] { h->onCloseButtonClick(); });
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Everything a screen builder touches, so content needs this one include.
#include "engine/core/GameObject.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

// Where a rectangle goes in its parent (RectTransform.h has the model).
struct RectDef {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec3 position{0.0f};  // anchoredPosition
  glm::vec2 size{100.0f};    // sizeDelta: the size itself with equal anchors, the growth past
                             // the stretch with anchors apart
};

// Pinned at a point of the parent (0..1; {0, 1} is the top-left), with its own pivot there too,
// so `position` is the offset from that point: RectAt({1, 0}, {-24, 24}, {76, 76}) sits 24
// units in from the bottom-right corner.
RectDef RectAt(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Centred in the parent, offset by `position`.
RectDef RectCentered(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
// Stretched over the parent, `inset` in from every edge.
RectDef RectFill(float inset = 0.0f);

void ApplyRect(RectTransform& rect, const RectDef& def);

// A root canvas (a screen-space overlay) with its rectangle.
GameObject* CreateCanvas(const std::string& name, Transform* parent = nullptr, int sortingOrder = 0,
                         glm::vec2 referenceResolution = glm::vec2(1920.0f, 1080.0f));
// A bare rectangle: a panel that groups others.
GameObject* CreateRect(const std::string& name, Transform* parent, const RectDef& def);
UiImage* CreateImage(const std::string& name, Transform* parent, const RectDef& def,
                     const glm::vec4& color = glm::vec4(1.0f), SpritePtr sprite = nullptr);
Text* CreateText(const std::string& name, Transform* parent, const RectDef& def, const std::string& text,
                 float fontSize, const glm::vec4& color, TextAlignH alignH = TextAlignH::Center,
                 TextAlignV alignV = TextAlignV::Middle, FontId font = FontId::Regular);
// An image that is a button (the image is its target graphic).
Button* CreateButton(const std::string& name, Transform* parent, const RectDef& def, const glm::vec4& color,
                     SpritePtr sprite = nullptr);
// A slider: a background image, a fill area inset by `fillInset` and a fill image in it.
Slider* CreateSlider(const std::string& name, Transform* parent, const RectDef& def, const glm::vec4& background,
                     const glm::vec4& fill, float fillInset = 0.0f);

}  // namespace engine
