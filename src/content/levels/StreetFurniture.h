#pragma once
// StreetFurniture: the benches, litter bins and bus stop of a city pavement, in the low-poly
// style of the lamps they stand between. Each kind is one vertex-coloured mesh with one shared
// material, so all of a kind draw together. Decoration only: untagged, no colliders, and placed
// on the pavement outside the course area, where no vehicle drives.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/System.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Transform;
}

namespace content::environment {

class StreetFurnitureKit : public engine::System {
 public:
  static StreetFurnitureKit& Get();
  StreetFurnitureKit();

  // Each faces +z (where one sits, or the bus stop's open side) and stands on its origin.
  engine::MeshPtr bench, bin, busStop;
  engine::MaterialPtr material;
};

// Where one pavement runs: `line` the distance of its furniture from the course's centre (the
// same on all four sides), the lamps' places along each side (kept clear), and the side (0..3:
// -z, +z, -x, +x) whose pavement has the bus stop.
struct PavementPlan {
  float line = 68.0f;
  float halfLength = 70.0f;
  float ground = 0.12f;  // the pavement's top
  std::vector<float> lampsAlong[4];
  int busStopSide = 0;
};

struct FurniturePlace {
  enum Kind { Bench, Bin, BusStop } kind;
  glm::vec3 position;
  float yaw;  // degrees; benches and bins face the course, the bus stop the street outside
};

// The places, worked out: a bench and a bin in every other gap between two lamps, the bus stop
// in the middle gap of its side.
std::vector<FurniturePlace> PlanStreetFurniture(const PavementPlan& plan);
// Puts them under `parent`.
void BuildStreetFurniture(engine::Transform* parent, const PavementPlan& plan);

}  // namespace content::environment
