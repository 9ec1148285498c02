#pragma once
// AnimationClip: keyframes of transforms (local position, Euler angles, scale) over time, for
// the object carrying the Animator or for descendants named by path ("Arm", "Arm/Light").
// Values between keys are interpolated linearly (rotations along the shortest arc).
//
//   auto clip = std::make_shared<AnimationClip>();
//   auto& arm = clip->AddTrack("Arm");
//   arm.AddRotation(0.0f, {0, 0, 0});
//   arm.AddRotation(1.5f, {0, 0, 80});
//   arm.AddRotation(3.0f, {0, 0, 0});
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

struct AnimationTrack {
  struct Key {
    float time;
    glm::vec3 value;  // position, Euler angles in degrees, or scale
  };
  std::string path;  // relative to the animated object; empty: the object itself
  std::vector<Key> position, rotation, scale;

  AnimationTrack& AddPosition(float t, glm::vec3 v) { return Insert(position, t, v); }
  AnimationTrack& AddRotation(float t, glm::vec3 eulerDegrees) { return Insert(rotation, t, eulerDegrees); }
  AnimationTrack& AddScale(float t, glm::vec3 v) { return Insert(scale, t, v); }

 private:
  AnimationTrack& Insert(std::vector<Key>& keys, float t, glm::vec3 v);
};

class AnimationClip {
 public:
  std::string name;
  bool loop = true;
  std::vector<AnimationTrack> tracks;

  AnimationTrack& AddTrack(const std::string& path = {});
  // The time of the last key of any track.
  float length() const;
  // Poses `root` and its named descendants at time `t` (wrapped or clamped to the clip).
  void Sample(Transform& root, float t) const;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
