/*
 * Turns the live menu scene into JSON for automation. RegisterMenuSnapshot hands over MenuReport
 * itself, not a finished report, so the values are those of the moment it is called. MenuReport
 * then asks Rig about the camera and Paint about each vehicle in the roster, and what cannot be
 * read is reported as null.
 */
#include "content/menu/MenuSnapshot.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/menu/GarageFlourish.h"
#include "engine/core/GameObject.h"
#include "engine/device/StateRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraHandler.h"
#include "game/vehicles/VehicleManager.h"

namespace content::menu {

namespace {

using nlohmann::json;

// The entries are tried in order, so a material listed twice gives the lower number. Numbers start
// at 1: a match at index 0 reports 1.
json Paint(const game::Vehicle& v) {
  const engine::GameObject* body = v.vehcileBody.get();
  const auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return nullptr;
  for (size_t i = 0; i < v.vehicleColors.size(); ++i)
    if (v.vehicleColors[i] == renderer->sharedMaterial()) return static_cast<int>(i) + 1;
  return nullptr;
}

json Rig(game::CameraHandler& rig) {
  // Fields that hang on an optional object start as null, so the key is there even when the object
  // is not.
  json report = {{"mode", rig.camera},
                 {"rotate", rig.rotate},
                 {"tour", {rig.frontMovementIndexNumber, rig.topMovementIndexNumber, rig.backMovementIndexNumber}},
                 {"fov", nullptr},
                 {"pivotYaw", nullptr},
                 {"dragTurn", nullptr},
                 {"flourishRestarts", nullptr}};
  if (auto* view = rig.gameObject()->GetComponent<engine::Camera>()) report["fov"] = view->fieldOfView;
  if (engine::GameObject* pivot = engine::GameObject::Find(game::CameraHandler::kCameraObjectName)) {
    // For the turn below, remainder picks the short way round: a target at 10 and a pivot at 350
    // give -340, which becomes 20.
    const float yaw = pivot->transform().eulerAngles().y;
    report["pivotYaw"] = yaw;
    // How far the drags have turned the view from the selected vehicle's own angle, in whole
    // degrees, so a script can expect it whatever the frame rate; positive is the way a drag to
    // the right turns it (clockwise seen from above, a falling yaw here).
    if (auto roster = game::VehicleManager::Instance();
        roster && roster->SelectedIndex() >= 0 &&
        static_cast<size_t>(roster->SelectedIndex()) < rig.vehicleTarget.size())
      if (const engine::Transform* target = rig.vehicleTarget[static_cast<size_t>(roster->SelectedIndex())].get())
        report["dragTurn"] = std::lround(std::remainder(target->eulerAngles().y - yaw, 360.0f));
  }
  // Looks at the first child only, so the flourish has to stay first under the rig for its count
  // to appear.
  if (rig.transform().childCount() > 0)
    if (auto* flourish = rig.transform().GetChild(0)->gameObject()->GetComponent<GarageFlourish>())
      report["flourishRestarts"] = flourish->restarts();
  return report;
}

json MenuReport() {
  auto rig = game::CameraHandler::Instance();
  if (!rig) return nullptr;
  json report = {{"rig", Rig(*rig)}, {"vehicles", json::array()}, {"selected", nullptr}};
  // Without a roster the report still stands, with an empty vehicle list and a null selection.
  if (auto roster = game::VehicleManager::Instance()) {
    for (const game::Vehicle& v : roster->vehicles)
      report["vehicles"].push_back(
          {{"name", v.vehicleName}, {"active", v.vehcile && v.vehcile->activeSelf()}, {"paint", Paint(v)}});
    report["selected"] = roster->SelectedIndex() + 1;
  }
  return report;
}

}  // namespace

void RegisterMenuSnapshot() { engine::StateRegistry::Get().Register("menu", MenuReport); }

}  // namespace content::menu
