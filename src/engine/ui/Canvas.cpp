/*
 * Fits a root canvas to the window and tells the UI service when the canvas comes and goes.
 * Refresh takes the scale from ScaleFor and writes the rectangle and transform from it, while a
 * nested canvas is left to the normal anchor layout. Awake and OnDestroy add and remove the canvas
 * object; OnEnable and OnDisable do the same for its registration.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // The negated form also catches NaN. A window of zero size would otherwise reach log(0).
  if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
  // Blend in log space so a window twice as wide and half as high keeps scale 1 at match 0.5.
  float lw = std::log(screen.x / reference.x);
  float lh = std::log(screen.y / reference.y);
  // For a 960 x 1080 window and a 1920 x 1080 reference, match 0 gives 0.5, match 1 gives 1, and
  // match 0.5 gives about 0.707.
  return std::exp(glm::mix(lw, lh, glm::clamp(match, 0.0f, 1.0f)));
}

float Canvas::scaleFactor() const {
  return ScaleFor(Engine::Get().Service<UiSystem>().screenSize(), referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::canvasSize() const { return Engine::Get().Service<UiSystem>().screenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() {
  RectTransform* rt = RectOf(gameObject());
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  return *rt;
}

void Canvas::Refresh() {
  RectTransform& rt = rectTransform();
  if (!isRootCanvas()) {
    // Hands the position back to RectTransform, which leaves it alone while this flag is set.
    rt.drivenByCanvas = false;
    return;
  }
  // Set before the setters below, so that their writes do not move the object; its position is
  // written last.
  rt.drivenByCanvas = true;
  glm::vec2 screen = Engine::Get().Service<UiSystem>().screenSize();
  float s = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
  if (rt.anchorMin() != glm::vec2(0.5f) || rt.anchorMax() != glm::vec2(0.5f))
    rt.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  if (rt.pivot() != glm::vec2(0.5f)) rt.SetPivot(glm::vec2(0.5f));
  if (rt.sizeDelta() != screen / s) rt.SetSizeDelta(screen / s);
  // Only write what changed: a write bumps the transform's version for everyone watching it.
  Transform& t = transform();
  glm::vec3 centre(screen * 0.5f, 0.0f);
  if (t.rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
  // Divides out the parent's scale so the world scale comes to s: 0.5 under a parent of scale 2
  // needs a local 0.25.
  glm::vec3 local = glm::vec3(s) / parentScale;
  if (t.localScale() != local) t.SetLocalScale(local);
  if (t.position() != centre) t.SetPosition(centre);
}

void Canvas::Awake() { Engine::Get().Service<UiSystem>().AddCanvasObject(this); }

void Canvas::OnEnable() {
  Engine::Get().Service<UiSystem>().Register(this);
  registered_ = true;
  Refresh();
}

void Canvas::OnDisable() {
  // OnDestroy calls this as well, so the flag prevents unregistering twice.
  if (!registered_) return;
  registered_ = false;
  if (auto* ui = Engine::Get().FindService<UiSystem>()) ui->Unregister(this);
}

void Canvas::OnDestroy() {
  OnDisable();
  if (auto* ui = Engine::Get().FindService<UiSystem>()) ui->RemoveCanvasObject(this);
}

}  // namespace engine
