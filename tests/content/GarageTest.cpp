// The garage obstacle: how a file gives it, its three walls as the checks see them, and a lane
// that ends inside one, through the door or into a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "CourseTestFixtures.h"
#include "content/levels/CourseBuilderParts.h"
#include "content/levels/CourseError.h"
#include "content/levels/CourseLoader.h"
#include "content/levels/ObstacleGeometry.h"
#include "content/levels/PlanGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/vehicle/CarCamera.h"

namespace {

using content::Vec2;
using nlohmann::json;

constexpr double kWall = content::kGarageWallThickness;

// A garage whose inside is `insideWidth` x `insideLength`, with the middle of its inside at
// (x, z) and its door facing `doorYaw`'s forward.
json Garage(double x, double z, double doorYaw, double insideWidth, double insideLength) {
  const Vec2 centre = Vec2{x, z} - content::Forward(doorYaw) * (kWall * 0.5);
  return {{"type", "garage"},
          {"x", centre.x},
          {"z", centre.z},
          {"yaw", doorYaw},
          {"size", {insideWidth + 2.0 * kWall, 2.8, insideLength + kWall}},
          {"colour", "#8b5a2b"}};
}

std::string ParseError(const json& document) {
  try {
    content::ParseCourse(document, "t.json");
  } catch (const content::CourseError& e) {
    return e.what();
  }
  return "";
}

TEST(Garage, IsReadWithItsSizeAndColourAndRefusedWithoutRoomForACar) {
  json course = course_test::StraightCourse();
  course["obstacles"].push_back(Garage(0.0, -10.0, 180.0, 2.7, 6.4));
  const content::Course read = content::ParseCourse(course, "t.json");
  const content::Obstacle& g = read.obstacles.back();
  EXPECT_EQ(g.type, content::ObstacleType::Garage);
  EXPECT_NEAR(g.size.x, 3.1, 1e-9);
  EXPECT_NEAR(g.size.y, 2.8, 1e-9);
  EXPECT_NEAR(g.size.z, 6.6, 1e-9);
  EXPECT_EQ(g.colour, "#8b5a2b");

  const struct {
    const char* what;
    void (*apply)(json&);
    const char* message;
  } cases[] = {
      {"no colour", [](json& o) { o.erase("colour"); }, "t.json: obstacles[6].colour: missing"},
      {"no size", [](json& o) { o.erase("size"); }, "t.json: obstacles[6].size: missing"},
      {"too narrow for a car", [](json& o) { o["size"][0] = 2.3; }, "obstacles[6].size[0]: 2.3 is out of range [2.4,"},
      {"too low for a car", [](json& o) { o["size"][1] = 1.9; }, "obstacles[6].size[1]: 1.9 is out of range [2.2, 8]"},
      {"an arm", [](json& o) { o["armLength"] = 3.0; }, "obstacles[6].armLength: unknown field"},
  };
  for (const auto& c : cases) {
    json broken = course;
    c.apply(broken["obstacles"][6]);
    EXPECT_NE(ParseError(broken).find(c.message), std::string::npos)
        << c.what << ": got \"" << ParseError(broken) << "\"";
  }
}

TEST(Garage, ItsWallsLeaveTheWholeInsideWidthOpenAtItsForwardEnd) {
  for (double yaw : {0.0, 90.0, -135.0, 180.0}) {
    SCOPED_TRACE("yaw " + std::to_string(yaw));
    content::Obstacle g;
    g.type = content::ObstacleType::Garage;
    g.x = 4.0;
    g.z = -7.0;
    g.yaw = yaw;
    g.size = {3.0, 2.8, 6.6};
    const std::vector<content::PlanShape> walls = content::ColliderPlanShapes(g);
    ASSERT_EQ(walls.size(), 3u);
    const Vec2 centre{g.x, g.z};
    const Vec2 forward = content::Forward(yaw);
    // A box as wide as the inside, less 2 x 0.1 m, keeps just 0.1 m from the walls anywhere
    // between them, and more once it is out through the door.
    for (double along : {-2.9, 0.0, 3.0, 5.0}) {
      const content::Obb2 body = content::MakeObb(centre + forward * along, yaw, 3.0 - 2.0 * kWall - 0.2, 0.2);
      double nearest = 1e9;
      for (const content::PlanShape& w : walls) nearest = std::min(nearest, content::SignedDistance(body, w));
      if (along < 3.3) {
        EXPECT_NEAR(nearest, 0.1, 1e-9) << "at " << along;
      } else {
        EXPECT_GT(nearest, 0.5) << "at " << along;
      }
    }
    // The back wall closes the +z end; nothing stands across the door at the -z end.
    const content::Obb2 probe = content::MakeObb(centre - forward * (3.3 - kWall * 0.5), yaw, 0.05, 0.05);
    EXPECT_LT(content::SignedDistance(probe, walls[2]), 0.0) << "the back wall is behind";
    const content::Obb2 door = content::MakeObb(centre + forward * 3.25, yaw, 2.5, 0.05);
    for (const content::PlanShape& w : walls) EXPECT_GT(content::SignedDistance(door, w), 0.0);
    // The footprint (what lamps and scenery keep clear of) is the whole outside box.
    const content::PlanShape footprint = content::StaticPlanShape(g);
    EXPECT_NEAR(footprint.box.halfRight, 1.5, 1e-9);
    EXPECT_NEAR(footprint.box.halfForward, 3.3, 1e-9);
  }
  content::Obstacle cone;
  const std::vector<content::PlanShape> one = content::ColliderPlanShapes(cone);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].isCircle);
}

// The test lane (Intermediate: 0.25 m) ends at z = -10 facing -z; a garage is put round the bay.
TEST(Garage, TheValidatorSweepsEveryCarThroughTheDoorAndChecksEachWall) {
  const struct {
    const char* what;
    double doorYaw, insideWidth, insideLength;
    const char* problem;  // nullptr: passes
  } cases[] = {
      {"door wide enough", 180.0, 2.7, 6.4, nullptr},
      {"door too narrow for the pickup", 180.0, 2.4, 6.4, "Pickup passes 0.20 m from obstacles[6] (garage"},
      {"too short: the bonnet at the back wall", 180.0, 2.7, 5.6, "Pickup passes 0.15 m from obstacles[6] (garage"},
      {"door facing away", 0.0, 2.7, 6.4, "hits obstacles[6] (garage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json course = course_test::StraightCourse();
    course["parking"]["width"] = 2.4;
    course["obstacles"].push_back(Garage(0.0, -10.0, c.doorYaw, c.insideWidth, c.insideLength));
    const content::CourseReport report = course_test::Check(course);
    if (!c.problem) {
      EXPECT_TRUE(report.Passed()) << report.Text();
      // The pickup is the widest car: its gap to the side walls is the tightest of the course.
      EXPECT_NEAR(report.metrics.minClearance, (c.insideWidth - 2.0) / 2.0, 0.01);
    } else {
      EXPECT_NE(report.Text().find(c.problem), std::string::npos) << report.Text();
    }
  }
}

// The chase camera sits behind the car: backed in, that is where the back wall stands, and its
// ray brings the camera in front of the wall, inside under the roof; driven in forwards, the
// camera looks in through the open door, nothing across it to stop it.
TEST(Garage, TheChaseCameraStaysInsideBackedInAndOutsideTheDoorDrivenIn) {
  const struct {
    const char* what;
    double carYaw;  // the garage's yaw is 0: its door faces -z
    bool inside;
  } cases[] = {{"backed in", 0.0, true}, {"driven in", 180.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "test", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
    content::Obstacle g;
    g.type = content::ObstacleType::Garage;
    g.size = {3.1, 2.8, 6.6};
    g.colour = "#7d7d85";
    engine::GameObject* course = engine::GameObject::Create("Obstacles");
    ASSERT_NE(content::course_parts::BuildObstacle(g, 0, &course->transform()), nullptr);

    // A car-sized box in the middle of the inside (which ends 0.2 m short of z = 3.3).
    engine::GameObject* car = engine::GameObject::Create("car");
    car->transform().SetPosition({0.0f, 0.0f, -0.1f});
    car->transform().SetEulerAngles({0.0f, static_cast<float>(c.carYaw), 0.0f});
    car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* body = engine::GameObject::Create("body", &car->transform());
    body->transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    body->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::Primitives::Box({1.8f, 1.5f, 4.5f})), nullptr);
    body->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.5f, 4.5f});
    engine::GameObject* cameraObject = engine::GameObject::Create("camera");
    cameraObject->AddComponent<engine::Camera>();
    auto* follow = cameraObject->AddComponent<engine::CarCamera>();
    follow->SetTarget(&car->transform());
    for (int i = 0; i < 3; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);

    const glm::vec3 at = follow->transform().position();
    if (c.inside) {
      EXPECT_LT(at.z, 3.1f) << "in front of the back wall";
      EXPECT_GT(at.z, -0.1f + 2.25f) << "behind the car, not in it";
      EXPECT_LT(std::abs(at.x), 1.35f) << "between the side walls";
      EXPECT_LT(at.y, 2.8f) << "under the roof";
    } else {
      EXPECT_LT(at.z, -3.3f - 2.0f) << "out past the door, at its full distance";
    }
  }
  engine::Engine::Reset();
}

}  // namespace
