// How the vehicles look: every part of every body faces outwards (culling never hides the car's
// outside), the five silhouettes differ as a hatchback, a sedan, an SUV, a pick-up and a sports
// car do, and the lamps light where it is dark: tail lights with the headlights, the beams and
// glows only under a dark sky.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "content/levels/Environment.h"
#include "content/vehicles/VehicleBodyShape.h"
#include "content/vehicles/VehicleBuilder.h"
#include "content/vehicles/VehicleDesign.h"
#include "content/vehicles/VehicleLamps.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/VehicleController.h"

using namespace content;

namespace {

// Triangles whose winding disagrees with their normals, and the mesh's signed volume.
struct Facing {
  int inward = 0;
  double volume = 0.0;
};

Facing FacingOf(const engine::Mesh& m) {
  Facing f;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const engine::Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &c = m.vertices[m.indices[i + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    f.volume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6.0;
    if (glm::length(n) < 1e-7f) continue;
    if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++f.inward;
  }
  return f;
}

TEST(VehicleLooksTest, EveryPartOfEveryBodyFacesOutwards) {
  for (const VehicleDesign& d : LoadVehicleDesigns()) {
    const VehicleBodyShape shape = MakeVehicleBodyShape(d);
    const std::map<std::string, const engine::Mesh*> parts = {
        {"paint", &shape.paint}, {"glass", &shape.glass}, {"trim", &shape.trim}, {"chrome", &shape.chrome}};
    for (const auto& [name, mesh] : parts) {
      SCOPED_TRACE(d.name + " " + name);
      const Facing f = FacingOf(*mesh);
      EXPECT_EQ(f.inward, 0) << "triangles wound against their normals are culled from outside";
      // The glass is panes lying on the body; the solid parts enclose a volume.
      if (name != "glass") {
        EXPECT_GT(f.volume, 0.0) << "a solid part turned inside out";
      }
    }
    // The painted body: most of the car's outer box, less than all of it (rounded, cut round the
    // wheels, drawn in at the cabin).
    const double box = double(d.width) * d.length * d.height;
    const double paint = FacingOf(shape.paint).volume;
    EXPECT_GT(paint, 0.35 * box) << d.name;
    EXPECT_LT(paint, 0.85 * box) << d.name;
  }
}

// Along the car (front at -z): where the glass begins and ends against the body's ends.
struct Silhouette {
  float bonnet;  // front of the body to the windscreen's foot
  float tail;    // the rear glass to the back of the body
  float height;
};

Silhouette SilhouetteOf(const VehicleDesign& d) {
  const VehicleBodyShape s = MakeVehicleBodyShape(d);
  const engine::Bounds body = s.paint.bounds(), glass = s.glass.bounds();
  return {glass.min.z - body.min.z, body.max.z - glass.max.z, body.max.y};
}

TEST(VehicleLooksTest, TheFiveSilhouettesTellTheKindsApart) {
  std::map<VehicleModel, Silhouette> s;
  for (const VehicleDesign& d : LoadVehicleDesigns()) s[d.model] = SilhouetteOf(d);
  const Silhouette hatch = s[VehicleModel::Hatchback], sedan = s[VehicleModel::Sedan], suv = s[VehicleModel::Suv],
                   pickup = s[VehicleModel::Pickup], sports = s[VehicleModel::Sports];
  EXPECT_LT(hatch.tail, 0.5f) << "a hatchback's rear window runs down to its tail";
  EXPECT_GT(sedan.tail, 0.7f) << "a sedan has a boot";
  EXPECT_GT(pickup.tail, 2.0f) << "a pick-up's cab ends at an open bed";
  EXPECT_LT(suv.tail, 0.6f) << "an SUV is a tall box to its tail";
  EXPECT_GT(sports.bonnet, sedan.bonnet) << "the sports car's long bonnet";
  for (const Silhouette& other : {hatch, sedan, suv, pickup})
    EXPECT_LT(sports.height, other.height - 0.15f) << "the sports car is the low wedge";
  EXPECT_GT(suv.height, sedan.height + 0.2f);
}

// --- The lamps in a scene ------------------------------------------------------------------

class VehicleLampsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "lamps", [this](engine::Scene&) {
      const VehicleDesign design = LoadVehicleDesigns().front();
      car = BuildVehicle(design, VehicleMaterials::Make(), nullptr, /*drivable=*/true);
      skies = engine::GameObject::Create("Skies");
      category[0] = BuildBeginnerEnvironment(&skies->transform()).sky;
      category[1] = BuildIntermediateEnvironment(&skies->transform()).sky;
      category[2] = BuildAdvanceEnvironment(&skies->transform()).sky;
      category[3] = BuildExpertEnvironment(&skies->transform()).sky;
    });
    engine::Engine::Get().scenes().LoadScene(0);
    Frames(2);
  }
  void TearDown() override { engine::Engine::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
  }
  VehicleLamps* Lamps() const { return car.root->GetComponent<VehicleLamps>(); }
  static bool Glowing(const engine::Ref<engine::GameObject>& lamp) {
    return lamp->GetComponent<engine::MeshRenderer>()->enabled;
  }

  BuiltVehicle car;
  engine::GameObject* skies = nullptr;
  engine::MaterialPtr category[4];
};

TEST_F(VehicleLampsTest, TheTailLightsGlowWithTheHeadlights) {
  ASSERT_NE(Lamps(), nullptr);
  ASSERT_EQ(Lamps()->tailLights.size(), 2u);
  for (bool on : {true, false, true}) {
    car.controller->headLightsOn = on;
    Frames(1);
    for (const auto& tail : Lamps()->tailLights) EXPECT_EQ(Glowing(tail), on);
    for (const auto& beam : car.controller->headLights)
      EXPECT_EQ(beam->gameObject()->GetComponent<engine::MeshRenderer>()->enabled, on);
  }
}

TEST_F(VehicleLampsTest, TheLampsCastLightOnlyUnderTheDarkSkies) {
  car.controller->headLightsOn = true;
  const struct {
    int category;
    bool dark;
  } cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {1, false}};
  float night = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    engine::RenderSettings::Get().skybox = category[c.category - 1];
    EXPECT_EQ(SkyIsDark(engine::RenderSettings::Get()), c.dark);
    Frames(1);
    ASSERT_EQ(Lamps()->nightLights.size(), 6u) << "two beams, two brake and two reverse lights";
    for (const auto& light : Lamps()->nightLights)
      EXPECT_EQ(light->intensity > 0.0f, c.dark) << light->gameObject()->name;
    // The beams' lenses glow, day or night, while they are switched on.
    for (const auto& beam : car.controller->headLights) {
      EXPECT_TRUE(beam->gameObject()->GetComponent<engine::MeshRenderer>()->enabled);
      EXPECT_EQ(beam->isOn(), c.dark);
    }
    const float beam = car.controller->headLights.front()->intensity;
    if (c.dark && night == 0.0f) night = beam;
    // After a day the night's lights come back as bright as they were.
    if (c.dark) {
      EXPECT_FLOAT_EQ(beam, night);
    }
  }
}

}  // namespace
