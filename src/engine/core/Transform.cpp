/*
 * Keeps a tree of placements in which only local position, rotation and scale are stored, and
 * world values are computed on request by walking up the parents. World setters convert into the
 * parent's space and end in the local setters, which raise the version and mark the transform
 * changed. Reparenting edits both ends of the parent link and then tells the game object, so its
 * steps depend on their order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Assert.h"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& d) {
  glm::mat4 m = glm::eulerAngleYXZ(glm::radians(d.y), glm::radians(d.x), glm::radians(d.z));
  return glm::normalize(glm::quat_cast(m));
}

// Folds an angle into [0, 360). fmod keeps the sign, so -90 comes out as -90 and becomes 270;
// results within 1e-4 of either end, such as 359.99995, snap to 0 so rounding noise does not read
// as a full turn.
static float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  if (std::fabs(r) < 1e-4f) r = 0.0f;
  return r;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  glm::mat4 m = glm::mat4_cast(glm::normalize(q));
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// The climb stops at the first ancestor already flagged, which relies on everything above a
// flagged transform being flagged too.
void Transform::MarkChanged() {
  changed_ = true;
  for (Transform* t = parent_; t && !t->changedBelow_; t = t->parent_) t->changedBelow_ = true;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  ++version_;
  MarkChanged();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  ++version_;
  MarkChanged();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuatFromEuler(d)); }
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  ++version_;
  MarkChanged();
}

glm::mat4 Transform::localToWorldMatrix() const {
  return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}
// The stored value is relative to the parent, so the world point goes through the inverse of the
// parent's full matrix, scale included.
void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
// World rotation is parent * local, so local is inverse(parent) * world.
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }
// Multiplies scales per axis and ignores rotation, so it is exact only while no rotation mixes
// unevenly scaled axes.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, -1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

// Swings the position around the point and turns the object by the same amount: 90 degrees about
// +Y around the origin takes (1, 0, 0) to (0, 0, -1). The axis need not be unit length, but must
// not be zero.
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
  // was.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // Within about 2.6 degrees of straight up or down, worldUp cannot fix the roll, so +Z stands in
  // for it.
  glm::vec3 upv = std::fabs(glm::dot(dir, glm::normalize(worldUp))) > 0.999f ? glm::vec3(0, 0, 1) : worldUp;
  SetRotation(glm::quatLookAtRH(dir, upv));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Must run before parent_ is cleared, while the old parent can still be reached.
  parent_->MarkChanged();
  parent_ = nullptr;
  gameObject()->RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would make the walks up the parents endless. IsChildOf counts the transform itself, so
  // self-parenting is refused too.
  ENGINE_REQUIRE(!newParent || !newParent->IsChildOf(this), "a transform cannot be parented under its own child");
  const bool wasActive = gameObject()->activeInHierarchy();
  // World placement has to be read while the old parent is still linked; the activity above is
  // read early for the same reason, as detaching refreshes it.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  gameObject()->RefreshActiveInHierarchy();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // Divides out the new parent's scale: a world scale of 2 under a parent of 4 is stored as 0.5.
    SetLocalScale(ws / ps);
  }
  // When the local values are kept, no setter has run, so this is what tells version() readers
  // about the move.
  ++version_;
  MarkChanged();
  gameObject()->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  ENGINE_REQUIRE(index >= 0 && index < childCount(), "child index out of range: check childCount()");
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Only the order among siblings changes, so the version is left alone.
void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
  MarkChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// For "Arm/Hand" the head is "Arm" and the recursion looks for "Hand" below it. If that fails, the
// loop goes on to the next child named "Arm", so duplicate names do not hide a match.
Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (!c->gameObject()->IsAlive() || c->gameObject()->name != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// True for the transform itself as well; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace engine
