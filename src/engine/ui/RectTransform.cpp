/*
 * Derives a rectangle from anchors, pivot and size delta, and keeps the anchored position and the
 * Transform's local position in agreement. SyncUnder compares both sides with the values last
 * agreed on to see which one moved, and updates the other. Setters sync first, change their field
 * and then Write; world queries call SyncChain so that ancestors are settled too. Sizes are not
 * stored but worked out through the parents on demand.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectOf(const GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  // The cached rectangle counts only for the parent it was found on, so reparenting forces a new
  // lookup.
  if (parentRectOf_ == p && parentRect_) return parentRect_.get();
  RectTransform* found = RectOf(p->gameObject());
  parentRect_ = found;
  // A miss is not remembered, so a RectTransform added to the parent later is still found.
  parentRectOf_ = found ? p : nullptr;
  return found;
}

std::optional<glm::vec2> WorldToLocal2D(const glm::mat4& m, glm::vec2 world) {
  // Only the 2D part of the matrix matters for a rectangle seen straight on.
  float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // A zero scale on one axis flattens the rectangle and leaves no inverse; the negated test also
  // catches NaN.
  if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
  glm::vec2 d = world - glm::vec2(m[3][0], m[3][1]);
  // Inverts the 2x2 part directly. With scale 2 and translation (10, 20), world (14, 26) gives d =
  // (4, 6), det = 4 and local (2, 3).
  return glm::vec2((d.x * m[1][1] - m[1][0] * d.y) / det, (m[0][0] * d.y - d.x * m[0][1]) / det);
}

glm::vec2 RectTransform::size() const {
  glm::vec2 s = sizeDelta_;
  // Equal anchors take nothing from the parent. In a parent 800 wide, anchors 0.25 to 0.75 with a
  // delta of -20 give 400 - 20 = 380.
  if (anchorMin_ != anchorMax_)
    if (RectTransform* p = parentRect()) s += p->size() * (anchorMax_ - anchorMin_);
  return s;
}

// Reverses size(): asking for 300 where the anchors already span 400 stores a delta of -100. The
// rectangle still stretches when the parent is resized later.
void RectTransform::SetSize(glm::vec2 s) {
  glm::vec2 span = anchorMax_ - anchorMin_;
  glm::vec2 stretched(0.0f);
  if (span != glm::vec2(0.0f))
    if (RectTransform* p = parentRect()) stretched = p->size() * span;
  SetSizeDelta(s - stretched);
}

void RectTransform::StretchToParent(glm::vec2 delta) {
  // Takes in any move made through the Transform before the fields change; the Write below would
  // otherwise overwrite it. The other setters sync first for the same reason.
  Sync();
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  sizeDelta_ = delta;
  Write(AnchorReference(parentRect()));
}

LocalRect RectTransform::rect() const {
  glm::vec2 s = size();
  // The pivot is the local origin: a 200 x 100 rectangle with pivot (0.5, 0) has its minimum at
  // (-100, 0).
  return {-pivot_ * s, s};
}

glm::vec3 RectTransform::AnchorReference(const RectTransform* p) const {
  if (!p) return glm::vec3(0.0f);
  glm::vec2 ps = p->size();
  glm::vec2 parentMin = -p->pivot() * ps;
  // Measured from the parent's pivot. A parent 800 wide with pivot 0.5 starts at -400, so anchors
  // 0 to 1 and an own pivot of 0.25 give -400 + 200 = -200.
  glm::vec2 point = parentMin + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  return {point, 0.0f};
}

void RectTransform::Write(const glm::vec3& reference) const {
  // A new size, anchor or pivot moves the children's places even where this one stays.
  transform().MarkChanged();
  // Canvas::Refresh places such an object itself, so only the change mark above is wanted.
  if (drivenByCanvas) return;
  glm::vec3 local = reference + anchoredPosition_;
  if (local != transform().localPosition()) transform().SetLocalPosition(local);
  // Remembering what was written lets the next sync tell this write from a move made by someone
  // else.
  syncedLocal_ = local;
  syncedReference_ = reference;
  synced_ = true;
}

void RectTransform::Sync() const { SyncUnder(parentRect()); }

void RectTransform::SyncUnder(const RectTransform* parent) const {
  if (drivenByCanvas || !IsAlive()) return;
  glm::vec3 local = transform().localPosition();
  glm::vec3 reference = AnchorReference(parent);
  // Before the first sync there is nothing to compare with, so a differing local position is
  // overwritten, not adopted.
  if (synced_ && local != syncedLocal_) {
    // Moved through the Transform: the Transform wins.
    anchoredPosition_ = local - reference;
    syncedLocal_ = local;
    syncedReference_ = reference;
    return;
  }
  // Stopping here when neither side moved keeps plain reads from marking the transform as changed.
  if (synced_ && reference == syncedReference_) return;
  // First use, or the parent's rectangle changed: the anchored position wins.
  Write(reference);
}

// Goes from the outermost rectangle inwards, because a world position builds on the local
// positions of all ancestors. The climb ends at the first parent without a RectTransform.
void RectTransform::SyncChain() const {
  if (RectTransform* p = parentRect()) p->SyncChain();
  Sync();
}

glm::vec3 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const glm::vec3& v) {
  Sync();
  anchoredPosition_ = v;
  Write(AnchorReference(parentRect()));
}

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

// The anchored position is kept, so the object moves with its anchors: in a parent 800 wide, going
// from 0.5 to 0 shifts it by -400.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Write(AnchorReference(parentRect()));
}

void RectTransform::SetPivot(glm::vec2 v) {
  Sync();
  pivot_ = v;
  Write(AnchorReference(parentRect()));
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  Sync();
  sizeDelta_ = v;
  // Children anchored to this rectangle follow at their next sync.
  Write(AnchorReference(parentRect()));
}

// With y up, the order is bottom-left, top-left, top-right, bottom-right.
std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  SyncChain();
  LocalRect r = rect();
  const Transform& t = transform();
  glm::vec2 a = r.min, b = r.max();
  return {t.TransformPoint({a.x, a.y, 0.0f}), t.TransformPoint({a.x, b.y, 0.0f}), t.TransformPoint({b.x, b.y, 0.0f}),
          t.TransformPoint({b.x, a.y, 0.0f})};
}

glm::vec3 RectTransform::WorldCenter() const {
  SyncChain();
  glm::vec2 c = rect().center();
  return transform().TransformPoint({c.x, c.y, 0.0f});
}

std::optional<glm::vec2> RectTransform::WorldToLocal(glm::vec2 world) const {
  SyncChain();
  return WorldToLocal2D(transform().localToWorldMatrix(), world);
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
  std::optional<glm::vec2> local = WorldToLocal(world);
  // A rectangle flattened by a zero scale contains no point.
  if (!local) return false;
  return Contains(rect(), *local);
}

}  // namespace engine
