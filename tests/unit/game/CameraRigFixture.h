#pragma once
// A small stand-alone camera rig: three tour paths of distinct points, a garage pose, five
// orbit targets, the "Camera" object with its drag controller, the rig's first child (which
// counts its restarts) and the input watcher. Points sit 10 m or more apart, so the point a
// tour leg flies to is the one nearest the rig near the end of the leg.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraHandler.h"
#include "game/camera/InputManager.h"
#include "game/camera/PinchZoom.h"
#include "game/core/PreferenceManager.h"

struct RestartCounter : engine::Behaviour {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class CameraRigTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr float kPanning = 1.0f;
  static constexpr float kToGarage = 0.5f;

  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "rig", [this](engine::Scene&) { Build(); });
    BeforeStart();
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }
  virtual void BeforeStart() {}

  static engine::Transform* Point(const std::string& name, glm::vec3 position, float yaw) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles({-10.0f, yaw, 0.0f});
    return &go->transform();
  }

  void Build() {
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    view = rigObject->AddComponent<engine::Camera>();
    view->fieldOfView = 60.0f;
    rig = rigObject->AddComponent<game::CameraHandler>();
    pinch = rigObject->AddComponent<game::Version3::PinchZoom>();
    pinch->targetCamera = view;
    pinch->SetEnabled(false);
    engine::GameObject* child = engine::GameObject::Create("Sweep", &rigObject->transform());
    restarts = child->AddComponent<RestartCounter>();

    rig->panningSpeed = kPanning;
    rig->cameraMovementSpeed = kToGarage;
    for (int i = 0; i < 3; ++i)
      rig->frontMovement.push_back(Point("Front" + std::to_string(i), {10.0f * i, 2.0f, 40.0f}, 10.0f * i));
    for (int i = 0; i < 2; ++i)
      rig->topMovement.push_back(Point("Top" + std::to_string(i), {10.0f * i, 30.0f, 0.0f}, 90.0f + 20.0f * i));
    for (int i = 0; i < 2; ++i)
      rig->backMovement.push_back(Point("Back" + std::to_string(i), {10.0f * i, 2.0f, -40.0f}, 180.0f + 20.0f * i));
    rig->garageCameraPosition = Point("GaragePose", {0.0f, 3.0f, 80.0f}, 0.0f);
    for (int i = 0; i < 5; ++i)
      rig->vehicleTarget.push_back(Point("Target" + std::to_string(i + 1), {20.0f * i, 0.0f, 70.0f}, 15.0f * i));

    engine::GameObject* pivot = engine::GameObject::Create(game::CameraHandler::kCameraObjectName);
    controller = pivot->AddComponent<game::CameraController>();
    controller->_lerpRate = 0.5f;
    controller->SetEnabled(false);
    input = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(kDt);
  }
  static void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // Garage mode reached: the orbit runs and the drag controller is on.
  void EnterGarage() {
    rig->MoveTowardsVehicle();
    Run(kToGarage + 0.05f);
    ASSERT_EQ(rig->camera, "GARAGE");
  }
  static engine::InputSystem& In() { return engine::Input::Service(); }

  // The name of the tour point nearest the rig.
  std::string NearestPoint() const {
    std::string best;
    float bestDistance = 1e9f;
    for (auto* path : {&rig->frontMovement, &rig->topMovement, &rig->backMovement})
      for (auto& p : *path) {
        const float d = glm::distance(p->position(), rig->transform().position());
        if (d < bestDistance) {
          bestDistance = d;
          best = p->gameObject()->name;
        }
      }
    return best;
  }
  // The points the next `legs` tour legs fly to, each read two frames before the end of its
  // leg; call it in the frame before a leg begins.
  std::vector<std::string> NextLegs(int legs) {
    std::vector<std::string> out;
    const int legFrames = static_cast<int>(kPanning / kDt + 0.5f);
    for (int i = 0; i < legs; ++i) {
      Frames(legFrames - 2);
      out.push_back(NearestPoint());
      Frames(2);
    }
    return out;
  }
  // The turn from a to b about the vertical, seen from above with x to the right and z down the
  // page (the world as a map), in degrees: positive is clockwise.
  static float ClockwiseFromAbove(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z));
  }
  static engine::GameObject* Pivot() { return engine::GameObject::Find(game::CameraHandler::kCameraObjectName); }
  static glm::vec3 Yaw(const engine::Transform& t) { return t.eulerAngles(); }

  engine::Camera* view = nullptr;
  game::CameraHandler* rig = nullptr;
  game::Version3::PinchZoom* pinch = nullptr;
  RestartCounter* restarts = nullptr;
  game::CameraController* controller = nullptr;
  game::InputManager* input = nullptr;
};
