/*
 * Merges the sorted samples of a step with the sorted list of touching pairs in a single pass.
 * Each old pair is either kept in next_ or ended, and a new pair enters next_ if it is close
 * enough. Events are written after the merge, and next_ then becomes touching_ for the following
 * step.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine::physics_detail {

bool ContactTracker::IsTouching(uint64_t keyA, uint64_t keyB) const {
  // Pairs are stored with the smaller key first, so the caller may pass the keys in either order.
  if (keyB < keyA) std::swap(keyA, keyB);
  auto it =
      std::lower_bound(touching_.begin(), touching_.end(), 0, [&](const Pair& p, int) { return Less(p, keyA, keyB); });
  return it != touching_.end() && it->keyA == keyA && it->keyB == keyB;
}

void ContactTracker::Update(std::vector<ContactSample>& samples, const ShapeDistance& distance,
                            std::vector<ContactEvent>& out) {
  // Deepest sample first within each pair, so the reduction keeps the closest point.
  std::sort(samples.begin(), samples.end(), [](const ContactSample& l, const ContactSample& r) {
    if (l.keyA != r.keyA) return l.keyA < r.keyA;
    if (l.keyB != r.keyB) return l.keyB < r.keyB;
    return l.distance < r.distance;
  });

  next_.clear();
  // Points into samples, which must therefore not be resized or reordered until the begin events
  // are written.
  std::vector<const ContactSample*> begun;
  std::vector<Pair> ended;
  auto old = touching_.begin();
  // Pairs of the last step that come before (keyA, keyB) and were not sampled this step.
  auto passUnsampled = [&](uint64_t a, uint64_t b, bool all) {
    for (; old != touching_.end() && (all || Less(*old, a, b)); ++old) {
      Pair p = *old;
      const bool near = distance && distance(p.keyA, p.bodyA, p.keyB, p.bodyB) <= endDistance_;
      // With a grace of 3 steps, misses 1 and 2 keep the pair and the third ends it; one near step
      // sets the count back to 0.
      p.missedSteps = near ? 0 : p.missedSteps + 1;
      if (p.missedSteps >= endGraceSteps_)
        ended.push_back(p);
      else
        next_.push_back(p);
    }
  };
  for (size_t i = 0; i < samples.size();) {
    const ContactSample& s = samples[i];
    while (i < samples.size() && samples[i].keyA == s.keyA && samples[i].keyB == s.keyB) ++i;
    // With (1,2), (1,5) and (3,4) touching and only (1,5) sampled, this handles (1,2) and leaves
    // old at (1,5). The call after the loop handles (3,4).
    passUnsampled(s.keyA, s.keyB, false);
    const bool wasTouching = old != touching_.end() && old->keyA == s.keyA && old->keyB == s.keyB;
    if (wasTouching) {
      Pair p = *old++;
      p.bodyA = s.bodyA;  // a rebuilt body has a new id
      p.bodyB = s.bodyB;
      // Held to the end distance, not the begin distance: with 0.01 and 0.02, a gap of 0.015 keeps
      // a pair but starts none.
      p.missedSteps = s.distance <= endDistance_ ? 0 : p.missedSteps + 1;
      if (p.missedSteps >= endGraceSteps_)
        ended.push_back(p);
      else
        next_.push_back(p);
    } else if (s.distance <= beginDistance_) {
      next_.push_back({s.keyA, s.keyB, s.bodyA, s.bodyB, 0});
      begun.push_back(&s);
    }
  }
  passUnsampled(0, 0, true);

  for (const Pair& p : ended) {
    ContactEvent e;
    e.kind = ContactEvent::Kind::End;
    e.keyA = p.keyA;
    e.keyB = p.keyB;
    e.bodyA = p.bodyA;
    e.bodyB = p.bodyB;
    out.push_back(e);
  }
  for (const ContactSample* s : begun) {
    ContactEvent e;
    e.kind = ContactEvent::Kind::Begin;
    e.keyA = s->keyA;
    e.keyB = s->keyB;
    e.bodyA = s->bodyA;
    e.bodyB = s->bodyB;
    e.point = s->point;
    e.normal = s->normal;
    e.relativeVelocity = s->relativeVelocity;
    out.push_back(e);
  }
  touching_.swap(next_);
}

void ContactTracker::EndPairsWith(std::span<const uint64_t> keys, std::vector<ContactEvent>& out) {
  if (keys.empty()) return;
  auto involved = [&](const Pair& p) {
    return std::find(keys.begin(), keys.end(), p.keyA) != keys.end() ||
           std::find(keys.begin(), keys.end(), p.keyB) != keys.end();
  };
  for (const Pair& p : touching_) {
    if (!involved(p)) continue;
    ContactEvent e;
    e.kind = ContactEvent::Kind::End;
    e.keyA = p.keyA;
    e.keyB = p.keyB;
    e.bodyA = p.bodyA;
    e.bodyB = p.bodyB;
    out.push_back(e);
  }
  // Keeps the order of the remaining pairs, which the merge and the binary search rely on.
  std::erase_if(touching_, involved);
}

}  // namespace engine::physics_detail
