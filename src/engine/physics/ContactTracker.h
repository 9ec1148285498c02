// Keeps the set of touching shape pairs from one step to the next and turns its changes into
// begin and end events, each pair once per begin and once per end. Internal to PhysicsWorld.
//
// A pair begins when its shapes come within beginDistance and ends only once they have been
// further apart than endDistance for endGraceSteps steps in a row. The gap keeps a resting or
// sliding body from flickering. Bullet reports box-on-box contacts only while the boxes
// overlap, so a pair without contact points is measured (ShapeDistance) before it is ended.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics_detail {

struct ContactSample {
  uint64_t keyA = 0;  // keyA < keyB
  uint64_t keyB = 0;
  BodyId bodyA;
  BodyId bodyB;
  float distance = 0.0f;  // negative while penetrating
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from B towards A
  glm::vec3 relativeVelocity{0.0f};    // B minus A
};

class ContactTracker {
 public:
  ContactTracker(float beginDistance, float endDistance, int endGraceSteps)
      : beginDistance_(beginDistance), endDistance_(endDistance), endGraceSteps_(endGraceSteps) {}

  // The distance between two shapes of touching pairs that had no contact point this step.
  using ShapeDistance = std::function<float(uint64_t keyA, BodyId bodyA, uint64_t keyB, BodyId bodyB)>;

  // Compares this step's samples (any order, several per pair allowed) with the pairs
  // touching after the last step. Appends ends, then begins, each sorted by key pair.
  void Update(std::vector<ContactSample>& samples, const ShapeDistance& distance, std::vector<ContactEvent>& out);

  // Ends at once every touching pair that involves one of the keys (a body left the world).
  void EndPairsWith(std::span<const uint64_t> keys, std::vector<ContactEvent>& out);

  size_t touchingCount() const { return touching_.size(); }
  bool IsTouching(uint64_t keyA, uint64_t keyB) const;

 private:
  struct Pair {
    uint64_t keyA, keyB;
    BodyId bodyA, bodyB;
    int missedSteps;
  };
  static bool Less(const Pair& p, uint64_t a, uint64_t b) { return p.keyA < a || (p.keyA == a && p.keyB < b); }

  float beginDistance_;
  float endDistance_;
  int endGraceSteps_;
  std::vector<Pair> touching_;  // sorted by (keyA, keyB)
  std::vector<Pair> next_;
};

}  // namespace engine::physics_detail
