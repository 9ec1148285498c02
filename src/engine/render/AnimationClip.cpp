/*
 * Stores keyframe tracks sorted by time and poses a transform hierarchy from them. Sample maps the
 * time into the clip, finds each track's target, and blends the two keys that Locate picks for
 * each channel. Channels without keys leave that part of the transform as it is.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Index of the key at or before t and the blend towards the next one.
template <class Keys>
std::pair<size_t, float> Locate(const Keys& keys, float t) {
  // Needs at least one key, which Sample checks. Past these two returns t lies strictly between
  // the first and last key, so keys[i + 1] exists.
  if (t <= keys.front().time) return {0, 0.0f};
  if (t >= keys.back().time) return {keys.size() - 1, 0.0f};
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0 ? (t - keys[i].time) / span : 0.0f};
}

glm::vec3 SampleVec(const std::vector<AnimationTrack::Key>& keys, float t) {
  auto [i, f] = Locate(keys, t);
  // A zero blend may mean the last key, where keys[i + 1] would be out of range.
  if (f <= 0.0f) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

glm::quat SampleRot(const std::vector<AnimationTrack::Key>& keys, float t) {
  auto [i, f] = Locate(keys, t);
  glm::quat a = QuatFromEuler(keys[i].value);
  if (f <= 0.0f) return a;
  return glm::slerp(a, QuatFromEuler(keys[i + 1].value), f);
}

}  // namespace

AnimationTrack& AnimationTrack::Insert(std::vector<Key>& keys, float t, glm::vec3 v) {
  // A key with an equal time goes after the existing ones, so two keys at one time make a jump in
  // the order they were added.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  keys.insert(it, Key{t, v});
  return *this;
}

// The returned reference holds only until tracks grows again, as the vector may reallocate.
AnimationTrack& AnimationClip::AddTrack(const std::string& path) {
  tracks.push_back(AnimationTrack{});
  tracks.back().path = path;
  return tracks.back();
}

float AnimationClip::length() const {
  float len = 0.0f;
  for (const auto& tr : tracks)
    for (const auto* keys : {&tr.position, &tr.rotation, &tr.scale})
      if (!keys->empty()) len = std::max(len, keys->back().time);
  return len;
}

void AnimationClip::Sample(Transform& root, float t) const {
  float len = length();
  // The second fmod brings negative times into range: -0.5 in a clip of length 3 becomes 2.5.
  if (len > 0.0f) t = loop ? std::fmod(std::fmod(t, len) + len, len) : std::clamp(t, 0.0f, len);
  for (const auto& tr : tracks) {
    Transform* target = tr.path.empty() ? &root : root.Find(tr.path);
    if (!target) continue;
    if (!tr.position.empty()) target->SetLocalPosition(SampleVec(tr.position, t));
    if (!tr.rotation.empty()) target->SetLocalRotation(SampleRot(tr.rotation, t));
    if (!tr.scale.empty()) target->SetLocalScale(SampleVec(tr.scale, t));
  }
}

}  // namespace engine
