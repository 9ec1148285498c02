// Every shipped course built into the scene: obstacles tagged and shaped as the validator
// checked them, gates as the rules expect them and on their timing, the start, the markers,
// the passing cube's pad, lamps clear of the lane; and the route as the autopilot gets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "content/levels/CourseBuilder.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseKit.h"
#include "content/levels/ObstacleGeometry.h"
#include "content/levels/PlanGeometry.h"
#include "content/levels/RouteCurve.h"
#include "content/levels/RouteToDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/ParkingAreaController.h"

namespace {

using content::Obstacle;
using content::ObstacleType;

// Runs its tests once per level: the parameter is the level number, counted from 1, and Course()
// looks that level up in the catalogue.
class CourseBuilderTest : public ::testing::TestWithParam<int> {
 protected:
  // Starts from a reset engine with one empty scene loaded, so what a test finds under its
  // "Levels" object was put there by its own BuildCourse call.
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "test", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }
  static const content::Course& Course() { return content::CourseCatalogue::Get().Level(GetParam()); }
};

// The collider's outline on the ground, in world units: (centre x, z), half extents across and
// along (or radius), and its height.
struct Outline {
  // The y of this vector holds the world z; the height is kept apart in bottom and top.
  glm::vec2 centre;
  glm::vec2 half;
  float bottom, top;
};
// Takes the size from the collider and the object's world scale, without turning it: half is
// measured along the object's own axes, so it compares directly with a plan box's halfRight and
// halfForward, and the heading has to be checked separately. The object must carry a cylinder or a
// box collider.
Outline OutlineOf(engine::GameObject* go) {
  const engine::Transform& t = go->transform();
  const glm::vec3 s = t.lossyScale();
  if (auto* c = go->GetComponent<engine::CylinderCollider>()) {
    const glm::vec3 mid = t.TransformPoint(c->center());
    // The radius is scaled by x alone, which takes the x and z scales to be equal. A height of 2
    // at a y scale of 0.5 reaches 0.5 above and below the middle.
    return {{mid.x, mid.z},
            glm::vec2(c->radius() * s.x),
            mid.y - c->height() * s.y * 0.5f,
            mid.y + c->height() * s.y * 0.5f};
  }
  auto* b = go->GetComponent<engine::BoxCollider>();
  const glm::vec3 mid = t.TransformPoint(b->center());
  const glm::vec3 half = b->size() * s * 0.5f;
  return {{mid.x, mid.z}, {half.x, half.z}, mid.y - half.y, mid.y + half.y};
}

TEST_P(CourseBuilderTest, ObstaclesStandWhereAndAsTheValidatorCheckedThem) {
  const content::Course& course = Course();
  engine::GameObject* parent = engine::GameObject::Create("Levels");
  const content::BuiltCourse built =
      content::BuildCourse(course, &parent->transform(), content::CourseOptionsFor(course.category));
  // Built obstacles are matched to the file's by index, so a different count has to end the test
  // before the loop.
  ASSERT_EQ(built.obstacles.size(), course.obstacles.size());
  for (size_t i = 0; i < course.obstacles.size(); ++i) {
    const Obstacle& o = course.obstacles[i];
    SCOPED_TRACE(std::string(content::ObstacleTypeName(o.type)) + " #" + std::to_string(i));
    // One tagged object per collider shape the validator checked: a garage's three walls sit
    // side by side under the garage, the first of them the one handed back.
    const std::vector<content::PlanShape> plans = content::ColliderPlanShapes(o);
    std::vector<engine::GameObject*> parts{built.obstacles[i]};
    if (o.type == ObstacleType::Garage) {
      // The object handed back is a wall; its parent is the group that holds the other walls. The
      // group may have further children, but the walls must come first and in the order of the
      // plan shapes.
      engine::Transform* garage = built.obstacles[i]->transform().parent();
      ASSERT_GE(garage->childCount(), static_cast<int>(plans.size()));
      EXPECT_EQ(garage->gameObject()->tag, "Untagged");
      // Starts at 1 because the first wall is already in parts.
      for (size_t k = 1; k < plans.size(); ++k) parts.push_back(garage->GetChild(static_cast<int>(k))->gameObject());
    }
    ASSERT_EQ(parts.size(), plans.size());
    for (size_t k = 0; k < parts.size(); ++k) {
      engine::GameObject* go = parts[k];
      const content::PlanShape& plan = plans[k];
      SCOPED_TRACE(go->name);
      EXPECT_EQ(go->tag, "Obstacle");
      auto* collider = go->GetComponent<engine::Collider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_FALSE(collider->isTrigger());
      const Outline out = OutlineOf(go);
      EXPECT_NEAR(out.centre.x, content::Centre(plan).x, 1e-3);
      // The outline's y is the world z, hence the mixed names.
      EXPECT_NEAR(out.centre.y, content::Centre(plan).z, 1e-3);
      // A circle looks the same from any heading, so its radius is enough; a box also needs both
      // half extents and its direction.
      if (plan.isCircle) {
        EXPECT_NEAR(out.half.x, plan.circle.radius, 1e-4);
      } else {
        EXPECT_NEAR(out.half.x, plan.box.halfRight, 1e-3);
        EXPECT_NEAR(out.half.y, plan.box.halfForward, 1e-3);
        // The half extents ignore rotation, so a box turned the wrong way would pass without this
        // look at its right-hand axis.
        const glm::vec3 right = go->transform().right();
        EXPECT_NEAR(right.x, plan.box.right.x, 1e-4);
        EXPECT_NEAR(right.z, plan.box.right.z, 1e-4);
      }
      EXPECT_NEAR(out.bottom, 0.0f, 1e-3) << "stands on the ground";
      EXPECT_GE(out.top, 0.6f) << "high enough that a car body cannot ride over it";
    }
  }
}

TEST_P(CourseBuilderTest, GatesAreBuiltForTheRulesAndRiseOnTheirTiming) {
  const content::Course& course = Course();
  engine::GameObject* parent = engine::GameObject::Create("Levels");
  const content::BuiltCourse built = content::BuildCourse(course, &parent->transform());
  for (size_t i = 0; i < course.obstacles.size(); ++i) {
    const Obstacle& o = course.obstacles[i];
    if (o.type != ObstacleType::BarrierGate) continue;
    // The obstacle handed back lies under the gate's group, whose first two children must be the
    // support and then the arm. Only the arm carries the Obstacle tag; the group stays untagged.
    engine::Transform* gate = built.obstacles[i]->transform().parent();
    ASSERT_GE(gate->childCount(), 2);
    EXPECT_EQ(gate->gameObject()->tag, "Untagged");
    EXPECT_EQ(gate->GetChild(0)->gameObject()->name, "BarreraSupport");
    engine::GameObject* arm = gate->GetChild(1)->gameObject();
    EXPECT_EQ(arm->name, "BarreraCylinder");
    EXPECT_EQ(arm->tag, "Obstacle");
    EXPECT_EQ(arm->transform().position().y, static_cast<float>(content::kGateArmHeight));
    auto* animator = arm->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Covers two full cycles. The 0.37 s step does not divide a period such as 10 s evenly, so the
    // second cycle is sampled at other moments than the first: 9.99 s is followed by 10.36 s,
    // which is 0.36 s into the cycle.
    for (double t = 0.0; t < o.timing.period * 2.0; t += 0.37) {
      // The clip runs on cycle time, so the phase is added here; GateArmLift is given the plain
      // time and adds the phase from the timing itself.
      animator->time = static_cast<float>(o.timing.phase + t);
      animator->Apply();
      // The arm's free end, lowered along the gate's own x axis, rises to stand upright.
      const glm::vec3 along = arm->transform().TransformDirection({1.0f, 0.0f, 0.0f});
      // The y of a unit vector is the sine of its angle above the ground, and dividing by a right
      // angle gives a lift from 0 to 1: at 45 degrees y is 0.707, asin gives 0.785, and the lift
      // is 0.5. The clamp keeps a rounding error just above 1 from turning asin into NaN.
      const double lift = std::asin(std::clamp(along.y, -1.0f, 1.0f)) / (M_PI / 2.0);
      EXPECT_NEAR(lift, content::GateArmLift(o.timing, t), 0.02) << "at " << t << " s";
    }
  }
}

TEST_P(CourseBuilderTest, StartMarkersCubeAndLampsAreInPlace) {
  const content::Course& course = Course();
  engine::GameObject* parent = engine::GameObject::Create("Levels");
  const content::BuiltCourse built =
      content::BuildCourse(course, &parent->transform(), content::CourseOptionsFor(course.category));
  const game::Level level = content::LevelRecordFor(course, built);
  EXPECT_EQ(level.levelName, course.name);
  EXPECT_EQ(level.levelTime, course.time);
  EXPECT_EQ(level.levelEnvironment.get(), built.root);
  const glm::vec3 start = level.vehicleInitialPosition->position();
  EXPECT_NEAR(start.x, course.start.x, 1e-4);
  EXPECT_NEAR(start.z, course.start.z, 1e-4);
  // Yaw is in degrees, with 0 facing -z and 90 facing -x. The dot product of two unit vectors is 1
  // when they agree, and this tolerance lets them differ by about 0.8 degrees.
  EXPECT_NEAR(
      glm::dot(level.vehicleInitialPosition->forward(),
               glm::vec3(-std::sin(glm::radians(course.start.yaw)), 0.0f, -std::cos(glm::radians(course.start.yaw)))),
      1.0f, 1e-4);

  EXPECT_EQ(built.passingCube->tag, "LevelPassedCube");
  auto* pad = built.passingCube->GetComponent<engine::BoxCollider>();
  EXPECT_TRUE(pad->isTrigger());
  // The cube's trigger is a low pad on the ground, so its top is what is limited here, with a
  // little room for rounding.
  EXPECT_LE(OutlineOf(built.passingCube).top, content::kPassingPadHeight + 1e-4f);

  auto* area = built.parkingArea->GetComponent<game::ParkingAreaController>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(built.parkingArea->GetComponent<engine::BoxCollider>()->isTrigger());
  // Before the player has parked, the first marker shows and the second is hidden.
  EXPECT_TRUE(area->beforeParkingArea->activeSelf());
  EXPECT_FALSE(area->afterParkingArea->activeSelf());
  EXPECT_NEAR(area->beforeParkingArea->transform().position().y, course.parking.beforeMarker.y, 1e-3);

  // Lamps stand clear of every vehicle's body all along the route, and of the obstacles.
  const bool night = course.category != content::CourseCategory::Beginner;
  // Checks both directions: a Beginner course must have no lamps, and a course of another category
  // must have at least one.
  EXPECT_EQ(!built.lamps.empty(), night);
  for (engine::GameObject* lamp : built.lamps) {
    const glm::vec3 p = lamp->transform().position();
    // The lamp post is taken as a circle of radius 0.16 around the lamp's position on the ground.
    const content::Circle2 post{{p.x, p.z}, 0.16};
    EXPECT_NE(lamp->GetComponentInChildren<engine::Light>(), nullptr);
    EXPECT_NE(lamp->tag, "Obstacle");
    for (const auto& v : content::CourseKit::Get().Vehicles()) {
      // The curve is built anew for each vehicle because the rear axle offset changes where the
      // body's centre lies along the same route.
      const content::RouteCurve curve = content::RouteCurve::Build(course.route, v.RearAxleOffset());
      for (double s = 0.0; s <= curve.Length(); s += 0.25) {
        const content::RouteSample at = curve.At(s);
        const content::Obb2 body = content::MakeObb({at.centre.x, at.centre.z}, at.centre.yaw, v.width, v.length);
        // An ASSERT, so that one badly placed lamp gives a single failure and not one for each
        // quarter metre of the route.
        ASSERT_GE(content::SignedDistance(body, post), 1.0) << v.name << " at s " << s;
      }
    }
    // Here the post is a square of side 0.32, twice the radius above. It encloses the circle, so
    // the distance found is never larger than the true one.
    for (const Obstacle& o : course.obstacles)
      EXPECT_GE(content::SignedDistance(content::MakeObb(post.centre, 0.0, 0.32, 0.32), content::StaticPlanShape(o)),
                0.3);
  }
}

TEST_P(CourseBuilderTest, TheDriveRouteFollowsTheReferenceRouteForEveryVehicle) {
  const content::Course& course = Course();
  for (const auto& v : content::CourseKit::Get().Vehicles()) {
    SCOPED_TRACE(v.name);
    const content::CourseDrive drive = content::RouteToDrive(course, v);
    // The whole course is one stage; the legs inside it carry the changes between forward and
    // reverse.
    ASSERT_EQ(drive.stages.size(), 1u);
    const engine::DriveRoute& route = drive.stages[0].route;
    ASSERT_EQ(route.legs.size(), course.route.legs.size());
    for (size_t l = 0; l < route.legs.size(); ++l) {
      const auto& leg = route.legs[l];
      const auto& data = course.route.legs[l];
      EXPECT_EQ(leg.reverse, data.direction == content::RouteDirection::Reverse);
      ASSERT_GE(leg.poses.size(), 2u);
      // Only the two ends of a leg are compared with the file, since the drive route may hold more
      // poses in between than the file does.
      EXPECT_NEAR(leg.poses.front().x, data.poses.front().x, 1e-3);
      EXPECT_NEAR(leg.poses.front().z, data.poses.front().z, 1e-3);
      EXPECT_NEAR(leg.poses.back().x, data.poses.back().x, 1e-3);
      EXPECT_NEAR(leg.poses.back().z, data.poses.back().z, 1e-3);
      for (size_t i = 1; i < leg.poses.size(); ++i) {
        const float step =
            glm::distance(glm::vec2(leg.poses[i].x, leg.poses[i].z), glm::vec2(leg.poses[i - 1].x, leg.poses[i - 1].z));
        // Neighbouring poses must lie close together: a leg of 7 m needs at least 20 steps, so 21
        // poses.
        ASSERT_LE(step, 0.35f) << "leg " << l << " pose " << i;
      }
    }
    // The drive must finish over the passing cube, to within 0.3 on each axis, for the level to be
    // passed.
    EXPECT_NEAR(route.EndPose()->x, course.passingCube.x, 0.3);
    EXPECT_NEAR(route.EndPose()->z, course.passingCube.z, 0.3);
  }
}

// The painted lines of a bay's row: one mesh for the course, each stripe lying flat where the
// file puts it, as long as it says and a line's width across; paint, so nothing to strike.
TEST_P(CourseBuilderTest, RowLinesArePaintInOneMeshWhereTheFilePutsThem) {
  const content::Course& course = Course();
  engine::GameObject* parent = engine::GameObject::Create("Levels");
  const content::BuiltCourse built = content::BuildCourse(course, &parent->transform(), {});
  engine::Transform* found = built.root->transform().Find("BayRowLines");
  const std::vector<content::BayLine>& lines = course.parking.lines;
  // A bay without painted lines gets no object at all, not one with an empty mesh.
  if (lines.empty()) {
    EXPECT_EQ(found, nullptr);
    return;
  }
  ASSERT_NE(found, nullptr);
  engine::GameObject* paint = found->gameObject();
  EXPECT_NE(paint->tag, "Obstacle");
  EXPECT_EQ(paint->GetComponent<engine::Collider>(), nullptr);
  auto* renderer = paint->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), content::CourseKit::Get().bayPaint);
  const engine::Mesh& mesh = *renderer->mesh;
  // Each stripe has four corners of its own and two triangles, so three lines make 12 vertices and
  // 18 indices.
  ASSERT_EQ(mesh.vertices.size(), 4 * lines.size());
  ASSERT_EQ(mesh.indices.size(), 6 * lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const content::BayLine& l = lines[i];
    // Unit vectors on the ground along the stripe and across it, with the world z in y. Yaw 90
    // gives along (-1, 0) and across (0, 1).
    const glm::vec2 along(-std::sin(glm::radians(l.yaw)), -std::cos(glm::radians(l.yaw)));
    const glm::vec2 across(along.y, -along.x);
    glm::vec2 mid(0.0f);
    float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
    for (size_t k = 4 * i; k < 4 * i + 4; ++k) {
      const glm::vec3 p = found->TransformPoint(mesh.vertices[k].position);
      // The paint lies 0.01 above the ground the obstacles stand on.
      EXPECT_NEAR(p.y, 0.01f, 1e-4f) << "line " << i;
      EXPECT_GT(mesh.vertices[k].normal.y, 0.99f);
      const glm::vec2 q(p.x, p.z);
      // Four corners at a quarter each add up to the stripe's centre.
      mid += q * 0.25f;
      // The spread of the corners' projections is the stripe's size whichever way it is turned.
      // For a line at x 2.5 with yaw 90 and length 6.5, the corners' x runs from -0.75 to 5.75,
      // the projections from -5.75 to 0.75, and hi - lo is 6.5.
      lo = std::min(lo, glm::dot(q, along));
      hi = std::max(hi, glm::dot(q, along));
      left = std::min(left, glm::dot(q, across));
      right = std::max(right, glm::dot(q, across));
    }
    EXPECT_NEAR(mid.x, l.x, 1e-3) << "line " << i;
    EXPECT_NEAR(mid.y, l.z, 1e-3) << "line " << i;
    EXPECT_NEAR(hi - lo, l.length, 1e-3) << "line " << i;
    EXPECT_NEAR(right - left, content::kBayLineWidth, 1e-4) << "line " << i;
  }
}

// The end of Range is not included, hence the + 1 that brings in the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, CourseBuilderTest, ::testing::Range(1, content::kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
