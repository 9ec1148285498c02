#include "game/camera/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "game/camera/CameraHandler.h"

namespace game {

namespace {

// Holds the drag event as an engine service, so it resets with the engine.
struct ScreenDragHub : engine::System {
  InputManager::DragEvent event;
};

bool InGarage(const CameraHandler* rig) { return rig && rig->camera == CameraHandler::kGarageMode; }

}  // namespace

InputManager::DragEvent& InputManager::ScreenDragged() { return engine::Engine::Get().Service<ScreenDragHub>().event; }

void InputManager::OnScreenDragged(float xmovement, float ymovement) { ScreenDragged().Raise(xmovement, ymovement); }

void InputManager::Update() {
  CameraHandler* rig = CameraHandler::Instance().get();
  if (engine::Input::touchCount() > 0) {
    // Only the first finger counts, also during a two-finger pinch.
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved && InGarage(rig)) {
      rig->StopRotatingAroundTarget();
      _xMovement = touch.deltaPosition.x;
      _yMovement = touch.deltaPosition.y;
      OnScreenDragged(_xMovement, _yMovement);
    }
  }
  if (engine::Input::touchCount() == 0 && InGarage(rig)) rig->StartRotatingAroundTarget();
}

}  // namespace game
