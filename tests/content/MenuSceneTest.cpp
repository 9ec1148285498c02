// The menu scene as built: the camera rig's tour and garage orbit stay clear of the vehicles
// and inside the hall, and the rig's scene data is what its behaviours expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/menu/Showroom.h"
#include "content/scenes/SceneBuilders.h"
#include "content/settings/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraHandler.h"
#include "game/camera/PinchZoom.h"
#include "game/vehicles/VehicleManager.h"

using game::CameraController;
using game::CameraHandler;
using game::Vehicle;
using game::VehicleManager;

namespace {

using engine::Bounds;
using engine::Transform;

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
    const glm::vec3 d = glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0.0f));
    return glm::length(d);
  }
  std::vector<Bounds> Vehicles() const {
    std::vector<Bounds> out;
    for (const Vehicle& v : VehicleManager::Instance()->vehicles) out.push_back(Footprint(v.vehcile.get()));
    return out;
  }
};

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
  cycle.push_back(cycle.front());
  const std::vector<Bounds> cars = Vehicles();
  for (size_t leg = 0; leg + 1 < cycle.size(); ++leg) {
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
    pivot->transform().SetPosition(r.vehicleTarget[v]->position());
    pivot->transform().SetRotation(r.vehicleTarget[v]->rotation());
    const glm::vec3 pose = r.garageCameraPosition->position();
    const glm::vec3 centre = r.vehicleTarget[v]->position();
    const glm::vec3 arm = pose - centre;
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
    EXPECT_GT(glm::dot(toCar, r.garageCameraPosition->forward()), 0.99f) << "vehicle " << v + 1;
  }
}

}  // namespace
