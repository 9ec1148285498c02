/*
 * Turns begins and ends of collider pairs into OnCollisionEnter and OnCollisionExit calls. Begin
 * works out who must hear about a pair and stores that list in pairs_. End replays the stored
 * list, so it doesn't have to look up the colliders, which may be gone by then. heard_ counts the
 * pairs that join a receiver to another object, and only the first and last of them lead to Tell.
 */
#include "engine/physics/ContactDispatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void ContactDispatcher::Begin(const ContactEvent& event, const Side& a, const Side& b) {
  const Key pair{event.keyA, event.keyB};
  if (pairs_.contains(pair)) return;
  std::vector<Delivery>& deliveries = pairs_[pair];
  auto add = [&](const Side& self, const Side& otherSide, bool sideA) {
    GameObject* other = otherSide.body ? otherSide.body : otherSide.object;
    // A body on the collider's own object would put that object in the list twice, so it is
    // dropped here.
    GameObject* body = self.body == self.object ? nullptr : self.body;
    for (GameObject* receiver : {self.object, body})
      if (receiver) deliveries.push_back({receiver, other, receiver->GetInstanceID(), other->GetInstanceID(), sideA});
  };
  add(a, b, true);
  add(b, a, false);
  // Copy: a callback may end or begin other pairs and so change the maps.
  const std::vector<Delivery> toTell = deliveries;
  // If two child colliders of a car touch one cone, the car's count for the cone goes 1, then 2,
  // and the car hears one enter.
  for (const Delivery& d : toTell)
    if (++heard_[{d.receiverId, d.otherId}] == 1) Tell(d.receiver.get(), d.other.get(), &event, d.sideA);
}

void ContactDispatcher::End(uint64_t keyA, uint64_t keyB, const std::vector<const GameObject*>& leaving) {
  auto it = pairs_.find({keyA, keyB});
  if (it == pairs_.end()) return;
  const std::vector<Delivery> toTell = std::move(it->second);
  // Erased before the first callback, so a nested End for this pair finds nothing to do.
  pairs_.erase(it);
  for (const Delivery& d : toTell) {
    auto count = heard_.find({d.receiverId, d.otherId});
    if (count == heard_.end() || --count->second > 0) continue;
    heard_.erase(count);
    GameObject* receiver = d.receiver.get();
    // Tested only after the count was lowered, so heard_ stays right for silent receivers too.
    if (std::find(leaving.begin(), leaving.end(), receiver) != leaving.end()) continue;
    Tell(receiver, d.other.get(), nullptr, d.sideA);
  }
}

void ContactDispatcher::Tell(GameObject* receiver, GameObject* other, const ContactEvent* begin, bool sideA) {
  // A receiver that went inactive or died hears nothing; nor is anyone told of a dead object.
  if (!receiver || !other || !receiver->activeInHierarchy()) return;
  Collision collision;
  collision.gameObject = other;
  if (begin) {
    collision.point = begin->point;
    collision.normal = sideA ? begin->normal : -begin->normal;
    collision.relativeVelocity = sideA ? begin->relativeVelocity : -begin->relativeVelocity;
  }
  std::vector<Behaviour*> behaviours;
  for (const auto& c : receiver->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive() && b->awoken()) behaviours.push_back(b);
  Ref<GameObject> keep(receiver);
  for (Behaviour* b : behaviours) {
    if (!keep || !b->IsAlive() || !receiver->activeInHierarchy()) return;
    if (begin)
      b->OnCollisionEnter(collision);
    else
      b->OnCollisionExit(collision);
  }
}

}  // namespace engine
