/*
 * Looks for the topmost UI command that hides the whole window. FindWindowCover walks the lists
 * and their commands backwards, so the first one CoversWindow accepts is the topmost. Each test
 * there rejects on doubt, with the sprite's texture asked last because opaque() may have to paint
 * or scan it.
 */
#include "engine/render/UiCoverage.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kOpaque = 0.999f;

bool ReachesEdges(const UiRect& r, glm::vec2 window) {
  return r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= window.x && r.y + r.h >= window.y;
}

bool SpriteOpaque(const UiRectDraw& d) {
  const Sprite* s = d.sprite.get();
  if (!s) return true;
  // An icon is a glyph with transparent surroundings; a camera's picture keeps the alpha
  // its camera left; a fitted sprite may leave bars at two sides.
  if (s->isIcon() || !s->texture || s->texture->isRenderTarget() || d.preserveAspect) return false;
  return s->texture->opaque();
}

}  // namespace

bool CoversWindow(const UiDrawCommand& command, glm::vec2 windowSize) {
  const auto* d = std::get_if<UiRectDraw>(&command.draw);
  // Text commands hold no UiRectDraw, so they stop here.
  if (!d || windowSize.x <= 0.0f || windowSize.y <= 0.0f) return false;
  if (command.clip && !ReachesEdges(*command.clip, windowSize)) return false;
  if (!ReachesEdges(d->rect, windowSize)) return false;
  // Whole turns such as 360 or -720 pass; 180 is refused even where the turned rectangle would
  // still cover.
  if (std::fmod(d->rotation, 360.0f) != 0.0f) return false;
  if (d->color.a < kOpaque || d->cornerRadius > 0.0f) return false;
  if (d->outlineWidth > 0.0f && d->outlineColor.a < kOpaque) return false;
  if (d->fill.method != UiFillMethod::None && d->fill.amount < 1.0f) return false;
  return SpriteOpaque(*d);
}

UiCover FindWindowCover(const std::vector<const UiDrawList*>& lists, glm::vec2 windowSize) {
  // The test runs before the decrement, so the unsigned index ends cleanly at 0 and empty lists
  // are skipped.
  for (size_t l = lists.size(); l-- > 0;) {
    const auto& commands = lists[l]->commands();
    for (size_t c = commands.size(); c-- > 0;)
      if (CoversWindow(commands[c], windowSize)) return {true, l, c};
  }
  return {};
}

}  // namespace engine
