#pragma once
// Transform: position, rotation and scale of a game object, relative to its parent.
// y is up, right-handed, metres. An object's forward is its local -Z, right is +X, up is +Y.
// Euler angles are degrees in yaw-pitch-roll order: R = Ry(y) * Rx(x) * Rz(z).
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
 public:
  // Local placement, relative to the parent.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  // World placement.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;  // each angle in [0, 360)
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  // The placement relative to the parent as one matrix (translation * rotation * scale), built
  // column by column: the scene walks of drawing and of the UI call it once per object a frame.
  glm::mat4 localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
  }
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
  // Turns about a world axis through the object's own position.
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  Transform* root();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Bumped whenever the local placement of this transform changes (physics uses it to spot
  // objects moved by the game).
  uint64_t version() const { return version_; }

  // For walks that skip what did not change (the UI's layout): a transform is marked when its
  // placement, parent, children, activity or components change, and every transform above it
  // learns that something below did. The walk reads and clears them; nothing else does.
  void MarkChanged();
  bool changed() const { return changed_; }
  bool changedBelow() const { return changedBelow_; }
  void ClearChanged(bool stillBelow) {
    changed_ = false;
    changedBelow_ = stillBelow;
  }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  // Set on a transform above whenever it is set here, so a marking stops at the first one set.
  bool changed_ = true;
  bool changedBelow_ = true;
};

// Euler helpers shared by transforms and tweens (degrees, yaw-pitch-roll as above).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
