// Tells behaviours about contact begins and ends between colliders: who hears what, once.
// Internal to PhysicsSystem (see PhysicsSystem.h for the rules as users see them).
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class GameObject;

class ContactDispatcher {
 public:
  // One collider of a contact: its own object and its rigid body's object (or nullptr).
  struct Side {
    GameObject* object = nullptr;
    GameObject* body = nullptr;
  };

  // A begin between two colliders. Ignored if that pair already touches.
  void Begin(const ContactEvent& event, const Side& a, const Side& b);
  // An end; objects in `leaving` (being destroyed) hear nothing. Ignored for unknown pairs.
  void End(uint64_t keyA, uint64_t keyB, const std::vector<const GameObject*>& leaving);

  size_t touchingPairs() const { return pairs_.size(); }

 private:
  struct Delivery {
    Ref<GameObject> receiver;
    Ref<GameObject> other;
    uint64_t receiverId;
    uint64_t otherId;
    bool sideA;
  };
  using Key = std::pair<uint64_t, uint64_t>;

  static void Tell(GameObject* receiver, GameObject* other, const ContactEvent* begin, bool sideA);

  std::map<Key, std::vector<Delivery>> pairs_;  // collider pairs touching
  std::map<Key, int> heard_;                    // (receiver, other) -> collider pairs
};

}  // namespace engine
