#include "content/menu/MenuCameraRig.h"

#include <string>

#include "content/menu/GarageFlourish.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraHandler.h"
#include "game/camera/InputManager.h"
#include "game/camera/PinchZoom.h"

namespace content::menu {

namespace {

struct Shot {
  glm::vec3 from;
  glm::vec3 lookAt;
};

// Left to right along the front of the row, low, the vehicles in three-quarter view.
const Shot kFront[] = {
    {{-27.0f, 2.2f, 8.0f}, {-18.0f, 0.7f, 0.0f}},
    {{-12.0f, 1.4f, 7.5f}, {-7.0f, 0.7f, 0.0f}},
    {{3.0f, 1.2f, 7.5f}, {7.0f, 0.7f, 0.0f}},
    {{20.0f, 1.8f, 8.5f}, {17.0f, 0.7f, 0.0f}},
};
// High in front of the row, looking down on the roofs, from the left back to the right.
const Shot kTop[] = {
    {{-20.0f, 6.5f, 10.0f}, {-9.0f, 0.0f, -1.0f}},
    {{0.0f, 6.8f, 10.0f}, {0.0f, 0.0f, -1.5f}},
    {{26.0f, 6.2f, 6.0f}, {12.0f, 0.0f, -1.0f}},  // past the row's end, so the next leg clears it
};

// Behind the row from the right, looking out through the open front; the last point is by
// the left wall, clear of the row, so the next leg runs straight to the front path's start.
const Shot kBack[] = {
    {{26.0f, 2.0f, -8.0f}, {16.0f, 0.8f, 1.0f}},
    {{8.0f, 2.4f, -9.5f}, {2.0f, 0.8f, 2.0f}},
    {{-8.0f, 1.8f, -9.0f}, {-14.0f, 0.8f, 2.0f}},
    {{-27.0f, 2.0f, -6.0f}, {-18.0f, 0.8f, 2.0f}},
};

// In front of the vehicle and to its left, a little above its roof line, seen from its pivot:
// a three-quarter view that the orbit, clockwise seen from above, turns on across its front.
constexpr glm::vec3 kGarageOffset{-3.4f, 1.6f, -5.2f};
constexpr glm::vec3 kGarageLookAt{0.0f, 0.7f, 0.0f};

template <size_t N>
std::vector<engine::Ref<engine::Transform>> Path(const char* name, const Shot (&shots)[N], engine::Transform* parent) {
  std::vector<engine::Ref<engine::Transform>> points;
  for (size_t i = 0; i < N; ++i) {
    engine::GameObject* go = engine::GameObject::Create(std::string(name) + std::to_string(i), parent);
    go->transform().SetPosition(shots[i].from);
    go->transform().LookAt(shots[i].lookAt);
    points.push_back(&go->transform());
  }
  return points;
}

}  // namespace

engine::Camera* BuildMenuCameraRig(const std::vector<ShowroomMark>& marks) {
  // The pivot, at first on vehicle 1's mark; the rig moves it to the chosen vehicle.
  engine::GameObject* pivot = engine::GameObject::Create(game::CameraHandler::kCameraObjectName);
  auto* controller = pivot->AddComponent<game::CameraController>();
  controller->_lerpRate = kDragLerpRate;
  controller->SetEnabled(false);
  engine::GameObject* garagePose = engine::GameObject::Create("GarageCameraPosition", &pivot->transform());
  garagePose->transform().SetLocalPosition(kGarageOffset);
  garagePose->transform().LookAt(kGarageLookAt);  // the pivot is still at the origin here

  engine::GameObject* paths = engine::GameObject::Create("CameraPaths");
  engine::GameObject* rigObject = engine::GameObject::Create("CameraRig", &pivot->transform());
  rigObject->tag = "MainCamera";
  auto* view = rigObject->AddComponent<engine::Camera>();
  view->fieldOfView = game::CameraHandler::kMenuFieldOfView;
  view->farClipPlane = 500.0f;
  rigObject->AddComponent<engine::AudioListener>();
  auto* pinch = rigObject->AddComponent<game::Version3::PinchZoom>();
  pinch->targetCamera = view;
  pinch->SetEnabled(false);
  // The first child: restarted on arrival in the garage and on every paint change.
  BuildGarageFlourish(&rigObject->transform());

  auto* rig = rigObject->AddComponent<game::CameraHandler>();
  rig->camera = game::CameraHandler::kMainMenuMode;
  rig->panningSpeed = kTourStepSeconds;
  rig->cameraMovementSpeed = kGarageSettleSeconds;
  rig->frontMovement = Path("FrontMovement", kFront, &paths->transform());
  rig->topMovement = Path("TopMovement", kTop, &paths->transform());
  rig->backMovement = Path("BackMovement", kBack, &paths->transform());
  rig->garageCameraPosition = &garagePose->transform();
  for (size_t i = 0; i < marks.size(); ++i) {
    engine::GameObject* target =
        engine::GameObject::Create("VehicleTarget" + std::to_string(i + 1), &paths->transform());
    target->transform().SetPosition(marks[i].position);
    target->transform().SetEulerAngles({0.0f, marks[i].yaw, 0.0f});
    rig->vehicleTarget.push_back(&target->transform());
  }
  if (!marks.empty()) {
    pivot->transform().SetPosition(marks[0].position);
    pivot->transform().SetEulerAngles({0.0f, marks[0].yaw, 0.0f});
  }
  rigObject->transform().SetPosition(kFront[0].from);
  rigObject->transform().LookAt(kFront[0].lookAt);

  engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
  return view;
}

}  // namespace content::menu
