#pragma once
// RectTransform: the rectangle of a UI object, a component next to its Transform.
//
// - Units are canvas units: the canvas's reference resolution, scaled to the window (Canvas.h).
// - anchorMin / anchorMax (0..1 each way) say where the rectangle hangs in its parent's
//   rectangle. Equal anchors pin one point; anchors apart stretch the rectangle with the parent,
//   and sizeDelta is then added to the stretched size (Unity's model).
// - pivot (0..1 inside the rectangle) is the point the position names, and what scale and
//   rotation turn about. The object's local origin is its pivot.
// - anchoredPosition (x, y, z) is the pivot's offset from the anchor reference point, the point
//   lerp(anchorMin, anchorMax, pivot) of the parent's rectangle; z is the local z.
//
// How it agrees with the Transform: the Transform stays the truth of where the object is, and
// its localPosition is always the anchor reference point plus anchoredPosition.
// - SetAnchoredPosition (and the anchor, pivot and size setters) write the Transform at once.
// - A move through the Transform (SetPosition, a world-position tween, a reparent that keeps
//   the world placement) is read back into anchoredPosition at its next use.
// - When the parent's rectangle changes size (a window resize), the anchored position holds
//   and the Transform follows.
// - A RectTransform just added places its object by its own fields at its first use.
// Under a screen-space overlay canvas, world space is window pixels with the origin at the
// bottom-left and y up.
#include <array>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;

// A rectangle in a rect transform's local space (origin at the pivot).
struct LocalRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);

  glm::vec3 anchoredPosition() const;
  void SetAnchoredPosition(const glm::vec3& v);

  // The size the rectangle has now: the parent's size times the anchor span, plus sizeDelta.
  glm::vec2 size() const;
  // Sets sizeDelta so that size() becomes `s` under the current parent.
  void SetSize(glm::vec2 s);
  // Anchors at the parent's corners: the rectangle covers the parent, grown by sizeDelta.
  void StretchToParent(glm::vec2 sizeDelta = glm::vec2(0.0f));
  LocalRect rect() const;

  // World space.
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  glm::vec3 WorldCenter() const;
  // Whether a world point (x, y) falls inside the rectangle as scaled and turned. A rectangle
  // scaled to nothing contains nothing.
  bool ContainsWorldPoint(glm::vec2 world) const;
  // A world point (x, y) in local coordinates (origin at the pivot), seen along z; none when
  // the rectangle is scaled to nothing.
  std::optional<glm::vec2> WorldToLocal(glm::vec2 world) const;

  // The parent's rect transform, if it has one.
  RectTransform* parentRect() const;

  // Brings the Transform and the anchored position into step (see above). Every getter calls
  // it; the UI's layout pass calls it for every rectangle each frame.
  void Sync() const;
  // The same, for a walker that already knows the parent's rect transform.
  void SyncUnder(const RectTransform* parent) const;
  // Sync for this rectangle and every rectangle above it, outermost first: what the world
  // placement reads need after a window resize.
  void SyncChain() const;

  // Set by a root canvas on its own rectangle, which it places itself.
  bool drivenByCanvas = false;

 private:
  glm::vec3 AnchorReference(const RectTransform* parent) const;
  void Write(const glm::vec3& reference) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  mutable glm::vec3 anchoredPosition_{0.0f};
  // What the last sync saw, to tell an outside move of the Transform from a resized parent.
  mutable glm::vec3 syncedLocal_{0.0f};
  mutable glm::vec3 syncedReference_{0.0f};
  mutable bool synced_ = false;
  // The parent's rect transform as last found, while the parent stays the same.
  mutable Ref<RectTransform> parentRect_;
  mutable const Transform* parentRectOf_ = nullptr;
};

// The rect transform of an object, or nullptr.
RectTransform* RectOf(const GameObject* go);

// A world point (x, y) in the local coordinates of a rectangle with this local-to-world
// matrix, seen along z; none when the matrix flattens the rectangle.
std::optional<glm::vec2> WorldToLocal2D(const glm::mat4& localToWorld, glm::vec2 world);
inline bool Contains(const LocalRect& r, glm::vec2 p) {
  glm::vec2 hi = r.max();
  return p.x >= r.min.x && p.y >= r.min.y && p.x < hi.x && p.y < hi.y;
}

}  // namespace engine
