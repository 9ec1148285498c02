// The parked cars wear the player's bodies, scaled into their boxes: each body keeps exactly
// the obstacle's box as its collider and fills that box when drawn, and the same course always
// shows the same cars.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/levels/CourseBuilderParts.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseData.h"
#include "content/vehicles/ParkedCarLook.h"
#include "content/vehicles/VehicleDesign.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::Obstacle;
using content::ObstacleType;
using content::VehicleModel;

class ParkedCarLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "test", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }
};

// Everything drawn under the car, in the car's own frame.
engine::Bounds DrawnBounds(engine::GameObject* car) {
  const glm::mat4 toCar = car->transform().worldToLocalMatrix();
  engine::Bounds all{glm::vec3(1e9f), glm::vec3(-1e9f)};
  for (engine::MeshRenderer* r : car->GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = r->mesh->bounds().Transformed(toCar * r->gameObject()->transform().localToWorldMatrix());
    all.min = glm::min(all.min, b.min);
    all.max = glm::max(all.max, b.max);
  }
  return all;
}

TEST_F(ParkedCarLookTest, EachBodyKeepsTheBoxAsItsColliderAndFillsIt) {
  const std::vector<content::VehicleDesign> designs = content::LoadVehicleDesigns();
  engine::GameObject* parent = engine::GameObject::Create("Obstacles");
  std::set<VehicleModel> seen;
  for (const content::VehicleDesign& d : designs) {
    SCOPED_TRACE(d.name);
    // A box of about this body's size, a little off so the body has to be scaled to it.
    Obstacle o;
    o.type = ObstacleType::ParkedCar;
    o.size = {d.width * 0.97, d.height * 1.02, d.length * 0.96};
    o.colour = "#3a8fb7";
    o.yaw = 30.0;
    const glm::vec3 box{float(o.size.x), float(o.size.y), float(o.size.z)};
    // Step along the kerb until this body is the one chosen.
    int tries = 0;
    while (content::ParkedCarModel(box, o.x, o.z) != d.model && tries < 200) o.x += 0.37, ++tries;
    ASSERT_EQ(content::ParkedCarModel(box, o.x, o.z), d.model) << "the body never suits a box of its own size";
    seen.insert(d.model);

    engine::GameObject* car = content::course_parts::BuildObstacle(o, 0, &parent->transform());
    ASSERT_NE(car, nullptr);
    const std::vector<engine::Collider*> colliders = car->GetComponentsInChildren<engine::Collider>();
    ASSERT_EQ(colliders.size(), 1u) << "the look adds no collider";
    auto* collider = car->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(car->transform().lossyScale(), glm::vec3(1.0f));
    EXPECT_EQ(collider->size(), box);
    EXPECT_EQ(collider->center(), glm::vec3(0.0f, box.y * 0.5f, 0.0f));

    const engine::Bounds drawn = DrawnBounds(car);
    EXPECT_NEAR(drawn.min.y, 0.0f, 0.02f) << "the tyres stand on the ground";
    // The number plates, the spare wheel and the pickup's roof lamps stand a centimetre or two
    // proud, as on the player's cars.
    EXPECT_LE(drawn.max.y, box.y + 0.015f);
    EXPECT_GE(drawn.max.y, box.y * 0.97f) << "the roof reaches the top of the box";
    EXPECT_GE(drawn.min.z, -box.z * 0.5f - 0.02f);
    EXPECT_LE(drawn.max.z, box.z * 0.5f + 0.02f);
    EXPECT_GE(drawn.max.z - drawn.min.z, box.z * 0.98f) << "the bumpers close the box's length";
    // Only the mirrors stand out of the width, as on the player's cars.
    EXPECT_LE(drawn.max.x, box.x * 0.5f + 0.16f);
    EXPECT_GE(drawn.max.x, box.x * 0.5f - 0.02f);
  }
  EXPECT_EQ(seen.size(), designs.size());
}

TEST_F(ParkedCarLookTest, TheChoiceIsTheSameEveryTimeAndTheCoursesShowSeveralBodies) {
  std::vector<VehicleModel> first;
  std::set<VehicleModel> seen;
  auto models = [&] {
    std::vector<VehicleModel> out;
    for (int level = 1; level <= content::kLevelCount; ++level)
      for (const Obstacle& o : content::CourseCatalogue::Get().Level(level).obstacles)
        if (o.type == ObstacleType::ParkedCar)
          out.push_back(content::ParkedCarModel({float(o.size.x), float(o.size.y), float(o.size.z)}, o.x, o.z));
    return out;
  };
  first = models();
  ASSERT_GT(first.size(), 100u);
  // A fresh engine loads the bodies again and must choose the same ones.
  engine::Engine::Reset();
  EXPECT_EQ(models(), first);
  for (VehicleModel m : first) seen.insert(m);
  EXPECT_GE(seen.size(), 4u) << "the rows of parked cars mix their bodies";
}

}  // namespace
