/*
 * Both the report key and the failure sentence read one table, Words, so a kind's two wordings are
 * changed together. The component lookup also climbs the parents, because the collider that was
 * hit can sit on a child of the object that carries the kind.
 */
#include "game/levels/ObstacleKind.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {

struct KindWords {
  const char* key;
  const char* named;  // as the card says it, article included
};

KindWords Words(ObstacleKindId kind) {
  switch (kind) {
    case ObstacleKindId::Cone: return {"cone", "a cone"};
    case ObstacleKindId::Bollard: return {"bollard", "a bollard"};
    case ObstacleKindId::ParkedCar: return {"parked_car", "a parked car"};
    case ObstacleKindId::Barrier: return {"barrier", "the barrier"};
    case ObstacleKindId::BarrierGate: return {"barrier_gate", "the barrier gate"};
    case ObstacleKindId::Crate: return {"crate", "a crate"};
    case ObstacleKindId::TyreStack: return {"tyre_stack", "a tyre stack"};
    case ObstacleKindId::Wall: return {"wall", "a wall"};
    case ObstacleKindId::Kerb: return {"kerb", "the kerb"};
    case ObstacleKindId::Garage: return {"garage", "the garage"};
  }
  // Reached only by a value that matches no case, such as a number cast to the enum.
  return {"obstacle", "an obstacle"};
}

}  // namespace

const char* ObstacleKindKey(ObstacleKindId kind) { return Words(kind).key; }

std::string StruckText(ObstacleKindId kind) { return std::string("You hit ") + Words(kind).named; }

const ObstacleKind* ObstacleKind::Of(const engine::GameObject& object) {
  return object.GetComponentInParent<ObstacleKind>();
}

}  // namespace game
