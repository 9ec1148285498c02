/*
 * Collects a frame's rectangles and texts in drawing order. Each command takes its own copy of the
 * clip on top of the stack when it is added, so later pushes and pops do not touch it; the
 * shorthands go through AddRect and AddText to get the same treatment.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>

namespace engine {

UiRect UiRect::Intersect(const UiRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  // Spans 0..10 and 8..18 give x 8, width 2; 0..10 and 20..25 give 10 - 20, raised to width 0
  // instead of a negative one.
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void UiDrawList::AddRect(UiRectDraw rect) {
  UiDrawCommand c{std::move(rect), std::nullopt};
  if (!clips_.empty()) c.clip = clips_.back();
  commands_.push_back(std::move(c));
}

void UiDrawList::AddText(UiTextDraw text) {
  if (text.text.empty()) return;
  UiDrawCommand c{std::move(text), std::nullopt};
  if (!clips_.empty()) c.clip = clips_.back();
  commands_.push_back(std::move(c));
}

void UiDrawList::AddPanel(const UiRect& r, const glm::vec4& color, float cornerRadius, std::optional<UiShadow> shadow) {
  UiRectDraw d;
  d.rect = r;
  d.color = color;
  d.cornerRadius = cornerRadius;
  d.shadow = shadow;
  AddRect(std::move(d));
}

void UiDrawList::AddImage(const UiRect& r, SpritePtr sprite, const glm::vec4& color) {
  UiRectDraw d;
  d.rect = r;
  d.color = color;
  d.sprite = std::move(sprite);
  AddRect(std::move(d));
}

void UiDrawList::AddLabel(const UiRect& r, std::string text, float size, const glm::vec4& color, TextAlignH h,
                          TextAlignV v, FontId font) {
  UiTextDraw t;
  t.rect = r;
  t.text = std::move(text);
  t.size = size;
  t.color = color;
  t.alignH = h;
  t.alignV = v;
  t.font = font;
  AddText(std::move(t));
}

// Each entry is already cut by those below it, so the top alone is the full clip.
void UiDrawList::PushClip(const UiRect& r) { clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r)); }

void UiDrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UiDrawList::Clear() {
  // sortingOrder is kept; clips left open are dropped so they cannot cut the next commands.
  commands_.clear();
  clips_.clear();
}

}  // namespace engine
