/*
 * Counts the collisions this object enters with things tagged Obstacle and keeps details of the
 * first, which Describe turns into one line.
 */
#include "app/ObstacleWitness.h"

#include <cstdio>

#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace app {

void ObstacleWitness::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Obstacle")) return;
  ++strikes;
  if (first) return;
  ObstacleStrike strike;
  strike.name = other->name;
  if (engine::Transform* parent = other->transform().parent()) strike.parent = parent->gameObject()->name;
  strike.point = collision.point;
  strike.carAt = transform().position();
  // Time counts from since: a hit at 12.5 with since at 10 gives 2.5.
  strike.time = engine::Time::time() - since;
  first = strike;
}

std::string Describe(const ObstacleStrike& strike) {
  char text[256];
  // An object without a parent prints no brackets; text beyond 255 characters is cut.
  std::snprintf(text, sizeof text, "%s%s%s%s at x %.2f z %.2f, %.1f s into the drive", strike.name.c_str(),
                strike.parent.empty() ? "" : " (under ", strike.parent.c_str(), strike.parent.empty() ? "" : ")",
                strike.point.x, strike.point.z, strike.time);
  return text;
}

}  // namespace app
