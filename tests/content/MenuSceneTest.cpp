// The menu scene as built: the camera rig's tour and garage orbit stay clear of the vehicles
// and inside the hall, and the rig's scene data is what its behaviours expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/menu/Showroom.h"
#include "content/scenes/SceneBuilders.h"
#include "content/settings/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraHandler.h"
#include "game/camera/PinchZoom.h"
#include "game/core/PreferenceManager.h"
#include "game/vehicles/VehicleManager.h"

using game::CameraController;
using game::CameraHandler;
using game::Vehicle;
using game::VehicleManager;

namespace {

using engine::Bounds;
using engine::Transform;

// Each test starts with the menu scene built in one go as scene 0 of a fresh engine. The helpers
// read the rig and the vehicles through their singletons, so they work only while a scene that has
// made them is loaded.
class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "Menu", content::BuildMenuScene);
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }
  static CameraHandler& rig() { return *CameraHandler::Instance(); }

  // The box around everything a vehicle draws.
  static Bounds Footprint(const engine::GameObject* root) {
    // Starts inside out, so the first mesh sets both corners. A vehicle without a mesh would keep
    // this inverted box.
    Bounds all{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (!r->mesh) continue;
      const Bounds b = r->mesh->bounds().Transformed(r->transform().localToWorldMatrix());
      all.min = glm::min(all.min, b.min);
      all.max = glm::max(all.max, b.max);
    }
    return all;
  }
  static float Clearance(glm::vec3 p, const Bounds& b) {
    // On each axis this is the distance outside the box, or 0 within its span: for a span of 0 to
    // 2, a point at 5 gives max(0 - 5, 5 - 2, 0) = 3. The length of the three is the distance to
    // the nearest point of the box, and a point inside gives 0, not a negative depth.
    const glm::vec3 d = glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0.0f));
    return glm::length(d);
  }
  // Keeps the manager's order, so index c here is the vehicle the messages call c + 1.
  std::vector<Bounds> Vehicles() const {
    std::vector<Bounds> out;
    for (const Vehicle& v : VehicleManager::Instance()->vehicles) out.push_back(Footprint(v.vehcile.get()));
    return out;
  }
};

// The names of the active scene's objects, sorted: what it holds, whatever the order made.
std::vector<std::string> ObjectNames() {
  std::vector<std::string> names;
  for (const auto& go : engine::Engine::Get().scenes().activeScene()->objects()) names.push_back(go->name);
  // Duplicates stay in the list, so comparing two lists also compares how many objects share a
  // name.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(MenuSceneTest, ShownFirstTheLotAndCarsComeBehindTheFirstFrameAndTheSceneEndsAsBuiltAtOnce) {
  // Copied out as strings before the reset discards the scene that SetUp built.
  const std::vector<std::string> atOnce = ObjectNames();
  engine::Engine::Reset();
  auto& scenes = engine::Engine::Get().scenes();
  scenes.Register(0, "Menu", content::BuildMenuSceneStepped);
  scenes.LoadSceneShownFirst(0);
  ASSERT_NE(CameraHandler::Instance(), nullptr) << "the camera rig is there for the first frame";
  engine::Engine::Get().Frame(1.0f / 60.0f);
  EXPECT_FALSE(VehicleManager::Instance()) << "the first frame builds no car";
  EXPECT_LT(ObjectNames().size(), atOnce.size());
  // With the frame above this makes three, by which time no deferred building step may be left.
  for (int frame = 0; frame < 2; ++frame) engine::Engine::Get().Frame(1.0f / 60.0f);
  EXPECT_EQ(scenes.afterShownLeft(), 0u);
  ASSERT_TRUE(VehicleManager::Instance());
  EXPECT_EQ(VehicleManager::Instance()->vehicles.size(), 5u);
  EXPECT_EQ(ObjectNames(), atOnce);
}

TEST_F(MenuSceneTest, TheRigsSceneDataIsCompleteAndStartsInMenuMode) {
  CameraHandler& r = rig();
  EXPECT_EQ(r.camera, "MAINMENU");
  EXPECT_FALSE(r.rotate);
  EXPECT_GE(r.frontMovement.size(), 2u);
  EXPECT_GE(r.topMovement.size(), 1u);
  EXPECT_GE(r.backMovement.size(), 1u);
  ASSERT_EQ(r.vehicleTarget.size(), 5u);
  ASSERT_TRUE(r.garageCameraPosition);
  EXPECT_GT(r.panningSpeed, 0.0f);
  EXPECT_GT(r.cameraMovementSpeed, 0.0f);
  EXPECT_FALSE(r.gameObject()->GetComponent<game::Version3::PinchZoom>()->enabled());
  engine::GameObject* pivot = engine::GameObject::Find("Camera");
  ASSERT_NE(pivot, nullptr);
  ASSERT_NE(pivot->GetComponent<CameraController>(), nullptr);
  EXPECT_FALSE(pivot->GetComponent<CameraController>()->enabled());
  int named = 0;
  for (const auto& go : engine::Engine::Get().scenes().activeScene()->objects()) named += go->name == "Camera";
  EXPECT_EQ(named, 1) << "the rig finds its Camera by name: there must be one";
  EXPECT_GT(r.transform().childCount(), 0) << "the first child that restarts";
  EXPECT_EQ(engine::Camera::main(), r.gameObject()->GetComponent<engine::Camera>());
  // Each orbit target stands on its vehicle.
  for (size_t i = 0; i < 5; ++i) {
    // Only x and z are compared, so a target may stand at another height than its vehicle.
    const glm::vec3 car = VehicleManager::Instance()->vehicles[i].vehcile->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(car.x, car.z),
                            glm::vec2(r.vehicleTarget[i]->position().x, r.vehicleTarget[i]->position().z)),
              0.01f)
        << "vehicle " << i + 1;
  }
}

TEST_F(MenuSceneTest, EveryTourLegStaysClearOfTheVehiclesAndInsideTheHall) {
  CameraHandler& r = rig();
  // The cycle as flown: front, top, back, then front from point 0 again.
  std::vector<glm::vec3> cycle;
  for (auto* path : {&r.frontMovement, &r.topMovement, &r.backMovement})
    for (auto& p : *path) cycle.push_back(p->position());
  // Repeating the first point closes the loop, so the leg from the last back point to the front
  // path is checked as well.
  cycle.push_back(cycle.front());
  const std::vector<Bounds> cars = Vehicles();
  for (size_t leg = 0; leg + 1 < cycle.size(); ++leg) {
    // Samples the straight leg at 101 points, both ends included. The spacing grows with the leg:
    // one of 10 units is looked at every 0.1.
    for (int s = 0; s <= 100; ++s) {
      const glm::vec3 p = glm::mix(cycle[leg], cycle[leg + 1], s / 100.0f);
      for (size_t c = 0; c < cars.size(); ++c)
        ASSERT_GT(Clearance(p, cars[c]), 1.0f) << "leg " << leg << " passes vehicle " << c + 1 << " at " << s << "%";
      ASSERT_LT(std::abs(p.x), content::menu::kHalfWidth - 0.5f) << "leg " << leg;
      ASSERT_GT(p.z, content::menu::kBackZ + 0.5f) << "leg " << leg;
      ASSERT_LT(p.y, content::menu::kCeiling - 1.0f) << "leg " << leg;
      ASSERT_GT(p.y, 0.8f) << "leg " << leg;
    }
  }
}

TEST_F(MenuSceneTest, TheGarageOrbitAroundEachVehicleClearsItsNeighbours) {
  CameraHandler& r = rig();
  const std::vector<Bounds> cars = Vehicles();
  engine::GameObject* pivot = engine::GameObject::Find("Camera");
  for (size_t v = 0; v < 5; ++v) {
    // The pivot goes onto the vehicle's target before the garage pose is read, so the pose and the
    // arm below belong to this vehicle.
    pivot->transform().SetPosition(r.vehicleTarget[v]->position());
    pivot->transform().SetRotation(r.vehicleTarget[v]->rotation());
    const glm::vec3 pose = r.garageCameraPosition->position();
    const glm::vec3 centre = r.vehicleTarget[v]->position();
    const glm::vec3 arm = pose - centre;
    // Swings the arm round the vertical axis through the target in 72 steps of 5 degrees. The
    // height and the radius stay the same, so only the direction changes.
    for (int deg = 0; deg < 360; deg += 5) {
      const glm::vec3 p =
          centre + glm::vec3(glm::rotate(glm::quat(1, 0, 0, 0), glm::radians(float(deg)), glm::vec3(0, 1, 0)) * arm);
      for (size_t c = 0; c < cars.size(); ++c)
        ASSERT_GT(Clearance(p, cars[c]), c == v ? 1.5f : 2.0f)
            << "orbiting vehicle " << v + 1 << " at " << deg << " degrees nears vehicle " << c + 1;
      ASSERT_GT(p.z, content::menu::kBackZ + 1.0f);
    }
    // The garage pose looks at its vehicle.
    const glm::vec3 toCar = glm::normalize(centre + glm::vec3(0, 0.6f, 0) - pose);
    // Both vectors have length 1, so the dot product is the cosine of the angle between them:
    // above 0.99 means within about 8 degrees of a point 0.6 above the target.
    EXPECT_GT(glm::dot(toCar, r.garageCameraPosition->forward()), 0.99f) << "vehicle " << v + 1;
  }
}

TEST_F(MenuSceneTest, InTheGarageADragToTheRightTurnsTheVehicleWithTheFinger) {
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
  };
  engine::InputSystem& in = engine::Input::Service();
  // The selection counts from 1, so vehicle 3 is index 2 in the lists below.
  game::PreferenceManager::SetVehicleSelected(3);
  rig().MoveTowardsVehicle();
  // One second of frames for the move; the mode is asserted next because the drag is only meant to
  // be tried in the garage.
  frames(60);
  ASSERT_EQ(rig().camera, "GARAGE");
  const Bounds car = Footprint(VehicleManager::Instance()->vehicles[2].vehcile.get());
  const glm::vec3 centre = (car.min + car.max) * 0.5f;
  const glm::vec3 mark = rig().vehicleTarget[2]->position();
  // Nearer the view than the axis the view turns about: the vehicle's nose (it faces the open
  // front, +z) and the front edge of its podium.
  const glm::vec3 points[] = {{centre.x, centre.y, car.max.z}, {mark.x, mark.y, mark.z + content::menu::kPodiumRadius}};
  const engine::Camera* eye = engine::Camera::main();
  ASSERT_NE(eye, nullptr);
  // Projects to a fixed 1280 x 720 screen, the same bounds the on-screen checks below use.
  auto onScreen = [eye](glm::vec3 p) { return eye->WorldToScreenPoint(p, {1280, 720}); };

  // A finger that has moved a little up and down stops the orbit without turning anything.
  in.FingerDown(1, {640, 400});
  frames(1);
  in.FingerMove(1, {640, 402});
  frames(3);
  ASSERT_FALSE(rig().rotate);
  // Measured only once the orbit has stopped, so any later shift on screen comes from the drag and
  // not from the orbit.
  std::vector<glm::vec3> before;
  for (const glm::vec3& p : points) before.push_back(onScreen(p));
  for (int i = 1; i <= 6; ++i) {
    // Six moves of 10 pixels, one a frame, take the finger from x = 640 to 700 at an unchanged
    // height.
    in.FingerMove(1, {640.0f + 10.0f * i, 402});
    frames(1);
  }
  frames(20);  // the turn eases out; the finger stays down, so the orbit adds nothing
  for (size_t i = 0; i < std::size(points); ++i) {
    SCOPED_TRACE(i);
    const glm::vec3 after = onScreen(points[i]);
    // Both positions are checked, because comparing x says nothing about the visible direction if
    // a point is behind the view or off the screen.
    for (const glm::vec3& s : {before[i], after}) {
      ASSERT_GT(s.z, 0.0f) << "in front of the view";
      ASSERT_GT(s.x, 0.0f);
      ASSERT_LT(s.x, 1280.0f) << "on screen";
    }
    // The finger went 60 pixels; the points need not match that exactly, but must follow to the
    // right by more than 40.
    EXPECT_GT(after.x - before[i].x, 40.0f) << "moved right, with the finger";
  }
  in.FingerUp(1, {700, 402});
  frames(2);
  // Lifting the finger hands the view back to the orbit that the touch had stopped.
  EXPECT_TRUE(rig().rotate);
}

}  // namespace
