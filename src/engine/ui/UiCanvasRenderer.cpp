/*
 * Walks a canvas's tree and turns its images and texts into draw commands in window pixels.
 * EmitCanvas derives one WindowBox per node from the world matrix the walk supplies, and EmitImage
 * or EmitText scales the canvas-unit measures by it and appends a command. Commands therefore land
 * in the list in the order of the walk.
 */
#include "engine/ui/UiCanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTree.h"

namespace engine {

// The chain is synced before the matrix is read, since a resized parent moves this rectangle only
// once the Transforms above it have caught up. The overload below leaves that to its caller.
WindowBox WindowBoxOf(const RectTransform& rt, float screenHeight) {
  rt.SyncChain();
  return WindowBoxOf(rt, rt.transform().localToWorldMatrix(), screenHeight);
}

WindowBox WindowBoxOf(const RectTransform& rt, const glm::mat4& world, float screenHeight) {
  // The pivot is the local origin; the axes' lengths are the scale, the x axis's heading the turn.
  glm::vec2 p(world[3][0], world[3][1]);
  float sx = glm::length(glm::vec3(world[0])), sy = glm::length(glm::vec3(world[1]));
  LocalRect r = rt.rect();
  WindowBox box;
  float w = r.size.x * sx, h = r.size.y * sy;
  float left = p.x + r.min.x * sx;
  // World y points up, so the top is the bottom edge plus the height. With the pivot at y = 100, a
  // height of 40, a centred pivot and a scale of 2, top = 100 - 40 + 80 = 140, which on a
  // 1080-high window becomes y = 940.
  float top = p.y + r.min.y * sy + h;
  box.rect = {left, screenHeight - top, w, h};
  box.pivot = {rt.pivot().x, 1.0f - rt.pivot().y};
  // atan2 measures counterclockwise with y up, while the box wants clockwise degrees, hence the
  // minus: a quarter turn to the left gives -90.
  box.rotation = -glm::degrees(std::atan2(world[0][1], world[0][0]));
  // Snaps rounding noise to exactly zero, so an upright rectangle carries no tiny turn.
  if (std::fabs(box.rotation) < 1e-4f) box.rotation = 0.0f;
  box.scale = std::min(sx, sy);
  box.scaleY = sy;
  return box;
}

static std::optional<UiShadow> Scaled(const std::optional<UiShadow>& s, float scale, float alpha) {
  if (!s) return std::nullopt;
  UiShadow out = *s;
  out.offset *= scale;
  out.blur *= scale;
  out.spread *= scale;
  out.color.a *= alpha;
  return out;
}

static UiFillMethod MethodOf(FillMethod m) {
  switch (m) {
    case FillMethod::Horizontal: return UiFillMethod::Horizontal;
    case FillMethod::Vertical: return UiFillMethod::Vertical;
    case FillMethod::Radial360: return UiFillMethod::Radial360;
  }
  // Reached only by a value outside the enum; the fill then has no method.
  return UiFillMethod::None;
}

static void EmitImage(const UiImage& img, const WindowBox& box, UiDrawList& list) {
  glm::vec4 color = img.drawColor();
  glm::vec4 outline = img.outlineColor * img.tint();
  bool outlined = img.outlineWidth > 0.0f && outline.a > 0.0f;
  if (color.a <= 0.0f && !outlined) return;
  if (img.type == ImageType::Filled && img.fillAmount() <= 0.0f) return;
  UiRectDraw d;
  d.rect = box.rect;
  d.color = color;
  d.cornerRadius = img.cornerRadius * box.scale;
  d.outlineWidth = outlined ? img.outlineWidth * box.scale : 0.0f;
  d.outlineColor = outline;
  // The shadow's alpha is multiplied by the fill's, so it fades with the image; an image drawn for
  // its outline alone has a fully transparent shadow.
  d.shadow = Scaled(img.shadow, box.scale, color.a);
  d.sprite = img.sprite;
  d.preserveAspect = img.preserveAspect;
  if (img.type == ImageType::Filled) {
    d.fill.method = MethodOf(img.fillMethod);
    d.fill.origin = img.fillOrigin;
    d.fill.clockwise = img.fillClockwise;
    d.fill.amount = img.fillAmount();
  }
  d.rotation = box.rotation;
  d.pivot = box.pivot;
  list.AddRect(std::move(d));
}

static void EmitText(const Text& text, const WindowBox& box, UiDrawList& list) {
  glm::vec4 color = text.drawColor();
  if (text.text.empty() || color.a <= 0.0f) return;
  UiTextDraw d;
  d.text = text.text;
  d.font = text.font;
  // Text height follows the vertical scale, while its shadow uses the smaller one. At scales x = 1
  // and y = 2, a size of 14 becomes 28 and the shadow keeps its measures.
  d.size = text.fontSize * box.scaleY;
  d.color = color;
  d.rect = box.rect;
  d.alignH = text.alignH;
  d.alignV = text.alignV;
  d.wrap = text.wrap;
  d.lineSpacing = text.lineSpacing;
  d.shadow = Scaled(text.shadow, box.scale, color.a);
  list.AddText(std::move(d));
}

void EmitCanvas(Canvas& canvas, const glm::mat4& parentWorld, float screenHeight, UiDrawList& list) {
  UiSystem& ui = Engine::Get().Service<UiSystem>();
  auto emit = [&](const uitree::Node& node) {
    if (!node.info || node.info->graphics.empty() || !node.rect) return;
    WindowBox box = WindowBoxOf(*node.rect, node.world, screenHeight);
    // Written as a negated test so that NaN sizes are skipped along with empty ones.
    if (!(box.rect.w > 0.0f && box.rect.h > 0.0f)) return;
    for (Graphic* g : node.info->graphics) {
      if (auto* img = dynamic_cast<UiImage*>(g))
        EmitImage(*img, box, list);
      else if (auto* text = dynamic_cast<Text*>(g))
        EmitText(*text, box, list);
    }
  };
  uitree::WalkDrawOrder(ui, canvas.transform(), parentWorld, nullptr, emit);
}

}  // namespace engine
