/*
 * Models three kinds of street furniture from coloured boxes and cylinders, and sets them out
 * between the lamps on four sides of a course. The kit builds the meshes and their material once,
 * in its constructor. Planning is separate from building: PlanStreetFurniture works out kinds,
 * positions and yaws without touching the scene, and BuildStreetFurniture makes a prop for each
 * place from the kit. The models face +z, and the yaw rules depend on that.
 */
#include "content/levels/StreetFurniture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/EnvironmentParts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"

namespace content::environment {

namespace {

using engine::Mesh;
using engine::Primitives;
using glm::vec3;
using glm::vec4;

constexpr vec4 kFrame{0.2f, 0.22f, 0.25f, 1.0f};
constexpr vec4 kWood{0.55f, 0.36f, 0.2f, 1.0f};
constexpr vec4 kBinGreen{0.16f, 0.34f, 0.24f, 1.0f};
constexpr vec4 kShelterGlass{0.5f, 0.62f, 0.68f, 1.0f};
constexpr vec4 kPoster{0.95f, 0.75f, 0.25f, 1.0f};
constexpr vec4 kSign{0.12f, 0.42f, 0.78f, 1.0f};
constexpr vec4 kWhite{0.95f, 0.95f, 0.95f, 1.0f};

glm::mat4 At(const vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// `size` is the full extent and `centre` the middle, so a part standing on the ground has its
// centre at half its height: a leg 0.44 high sits at y 0.22.
void Box(Mesh& m, const vec3& centre, const vec3& size, const vec4& colour) {
  m.Append(Primitives::Box(size), At(centre), colour);
}

Mesh MakeBench() {
  Mesh m;
  for (float x : {-0.75f, 0.75f}) {
    Box(m, {x, 0.22f, 0.0f}, {0.06f, 0.44f, 0.46f}, kFrame);  // legs and arm frame
    Box(m, {x, 0.62f, -0.2f}, {0.06f, 0.4f, 0.06f}, kFrame);  // back's upright
  }
  // Slats 0.12 deep at a spacing of 0.15 leave gaps of 3 cm between them.
  for (int i = 0; i < 3; ++i) Box(m, {0.0f, 0.46f, -0.15f + i * 0.15f}, {1.7f, 0.04f, 0.12f}, kWood);
  for (int i = 0; i < 2; ++i) Box(m, {0.0f, 0.62f + i * 0.16f, -0.22f}, {1.7f, 0.11f, 0.04f}, kWood);
  m.RecalculateBounds();
  return m;
}

Mesh MakeBin() {
  Mesh m;
  Mesh body = Primitives::Cylinder(0.26f, 0.3f, 0.85f, 10);
  m.Append(body, At({0.0f, 0.425f, 0.0f}), kBinGreen);
  // The body ends at y 0.85, and this rim, 0.08 high and centred at 0.89, begins exactly there.
  m.Append(Primitives::Cylinder(0.32f, 0.28f, 0.08f, 10), At({0.0f, 0.89f, 0.0f}), kFrame);
  m.Append(Primitives::Box({0.2f, 0.05f, 0.02f}), At({0.0f, 0.7f, 0.305f}), kWhite);  // the slot's label
  m.Flatten();
  m.RecalculateBounds();
  return m;
}

// The back pane is at -z and nothing closes the +z side, which is the open front that the planned
// yaw turns to the street.
Mesh MakeBusStop() {
  Mesh m;
  const float w = 3.2f, d = 1.3f, h = 2.4f;
  for (float x : {-w * 0.5f, w * 0.5f})
    for (float z : {-d * 0.5f, d * 0.5f}) Box(m, {x, h * 0.5f, z}, {0.08f, h, 0.08f}, kFrame);
  Box(m, {0.0f, h + 0.05f, 0.0f}, {w + 0.3f, 0.1f, d + 0.3f}, kFrame);  // the roof
  Box(m, {0.0f, 1.25f, -d * 0.5f}, {w, 1.9f, 0.03f}, kShelterGlass);    // the back pane
  Box(m, {-w * 0.5f, 1.25f, 0.0f}, {0.03f, 1.9f, d * 0.8f}, kPoster);   // the poster at one end
  Box(m, {w * 0.5f, 1.25f, -0.1f}, {0.03f, 1.9f, d * 0.6f}, kShelterGlass);
  Box(m, {0.0f, 0.46f, -d * 0.3f}, {w * 0.7f, 0.05f, 0.35f}, kWood);  // the seat
  Box(m, {0.0f, 0.23f, -d * 0.3f}, {0.08f, 0.46f, 0.3f}, kFrame);
  // The stop's sign on its own pole at the kerb.
  Box(m, {w * 0.5f + 0.5f, 1.3f, d * 0.5f}, {0.07f, 2.6f, 0.07f}, kFrame);
  Box(m, {w * 0.5f + 0.5f, 2.45f, d * 0.5f}, {0.5f, 0.5f, 0.04f}, kSign);
  // The sign's face lies 0.02 in front of its centre. This strip reaches 0.0235, so it stands 3.5
  // mm proud and does not share a plane with the sign.
  Box(m, {w * 0.5f + 0.5f, 2.45f, d * 0.5f + 0.021f}, {0.3f, 0.12f, 0.005f}, kWhite);
  m.RecalculateBounds();
  return m;
}

// Side s: where a point `along` it at `line` from the centre stands, and the yaw that turns +z
// towards the course.
vec3 OnSide(int s, float along, float line, float y) {
  // Even sides lie on the negative half of their axis; sides 0 and 1 run along x, 2 and 3 along z.
  // Side 2 with `along` 10 and `line` 68 gives x -68, z 10.
  const float out = s % 2 == 0 ? -line : line;
  return s < 2 ? vec3(along, y, out) : vec3(out, y, along);
}
float YawTowardsCourse(int s) {
  // Indexed by side, so it must keep the order OnSide uses. Side 2 lies at -x, and a yaw of 90
  // turns +z to +x, back to the centre.
  constexpr float kYaw[4] = {0.0f, 180.0f, 90.0f, -90.0f};
  return kYaw[s];
}

}  // namespace

StreetFurnitureKit& StreetFurnitureKit::Get() { return engine::Engine::Get().Service<StreetFurnitureKit>(); }

StreetFurnitureKit::StreetFurnitureKit() {
  bench = std::make_shared<Mesh>(MakeBench());
  bin = std::make_shared<Mesh>(MakeBin());
  busStop = std::make_shared<Mesh>(MakeBusStop());
  material = engine::Material::Lit(vec4(1.0f), "StreetFurniture");
  material->specular = 0.12f;
}

std::vector<FurniturePlace> PlanStreetFurniture(const PavementPlan& plan) {
  std::vector<FurniturePlace> places;
  for (int s = 0; s < 4; ++s) {
    // A sorted copy, because a gap is the space between neighbours and the plan need not list its
    // lamps in order.
    std::vector<float> lamps = plan.lampsAlong[s];
    std::sort(lamps.begin(), lamps.end());
    // The size becomes an int before the subtraction: no lamps give -1 and one lamp gives 0, and
    // the loop runs for neither. Unsigned arithmetic would wrap to a huge count.
    const int gaps = static_cast<int>(lamps.size()) - 1;
    for (int g = 0; g < gaps; ++g) {
      const float a = lamps[static_cast<size_t>(g)], b = lamps[static_cast<size_t>(g) + 1];
      const float mid = 0.5f * (a + b);
      // Leaves out gaps too short for furniture and those whose middle is within 2 m of the
      // pavement's end. They still count in g, so the alternation beyond them is unchanged.
      if (b - a < 6.0f || std::abs(mid) > plan.halfLength - 2.0f) continue;
      // Five lamps make four gaps, and the stop takes gap 2. If that gap is shorter than 6.5 m the
      // side gets no stop, and the gap falls to the bench rule below.
      if (s == plan.busStopSide && g == gaps / 2 && b - a >= 6.5f) {
        // Its open side to the street, its back to the course.
        places.push_back(
            {FurniturePlace::BusStop, OnSide(s, mid, plan.line + 0.4f, plan.ground), YawTowardsCourse(s) + 180.0f});
        continue;
      }
      // Adding the side shifts the pattern: side 0 fills gaps 0, 2, 4 and side 1 fills gaps 1, 3.
      if ((g + s) % 2) continue;
      places.push_back({FurniturePlace::Bench, OnSide(s, mid, plan.line, plan.ground), YawTowardsCourse(s)});
      // The bench reaches 0.85 m from its middle and the bin's rim 0.32 m, so 1.5 m leaves about
      // 0.33 m between them.
      places.push_back(
          {FurniturePlace::Bin, OnSide(s, mid + 1.5f, plan.line - 0.2f, plan.ground), YawTowardsCourse(s)});
    }
  }
  return places;
}

void BuildStreetFurniture(engine::Transform* parent, const PavementPlan& plan) {
  StreetFurnitureKit& kit = StreetFurnitureKit::Get();
  for (const FurniturePlace& p : PlanStreetFurniture(plan)) {
    switch (p.kind) {
      case FurniturePlace::Bench: Prop("Bench", parent, kit.bench, kit.material, p.position, p.yaw); break;
      case FurniturePlace::Bin: Prop("Bin", parent, kit.bin, kit.material, p.position, p.yaw); break;
      case FurniturePlace::BusStop: Prop("BusStop", parent, kit.busStop, kit.material, p.position, p.yaw); break;
    }
  }
}

}  // namespace content::environment
