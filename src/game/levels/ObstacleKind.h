#pragma once
// ObstacleKind: what an obstacle is, carried on the object tagged "Obstacle" (content puts it
// there when it builds the course), so a failure can say what was hit.
// - ObstacleKindKey: the lower-case key the scripts' state reports ("parked_car").
// - StruckText: the failed card's line ("You hit a parked car").
// - Of: the kind on the object or the nearest parent that carries one, else nullptr.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

enum class ObstacleKindId { Cone, Bollard, ParkedCar, Barrier, BarrierGate, Crate, TyreStack, Wall, Kerb, Garage };

inline constexpr ObstacleKindId kAllObstacleKinds[] = {
    ObstacleKindId::Cone,        ObstacleKindId::Bollard, ObstacleKindId::ParkedCar, ObstacleKindId::Barrier,
    ObstacleKindId::BarrierGate, ObstacleKindId::Crate,   ObstacleKindId::TyreStack, ObstacleKindId::Wall,
    ObstacleKindId::Kerb,        ObstacleKindId::Garage};

const char* ObstacleKindKey(ObstacleKindId kind);
std::string StruckText(ObstacleKindId kind);
// The line for an obstacle of no known kind.
inline constexpr const char* kStruckUnknownText = "You hit an obstacle. Try again!";

class ObstacleKind : public engine::Component {
 public:
  ObstacleKindId kind = ObstacleKindId::Cone;

  static const ObstacleKind* Of(const engine::GameObject& object);
};

}  // namespace game
