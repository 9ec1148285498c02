#include "app/ScreenRoots.h"

#include "engine/core/GameObject.h"
#include "game/core/ReferenceManager.h"

namespace app {

engine::GameObject* FindScreenRoot(const std::string& name, std::string& whyNot) {
  if (name == kDrivingControlsRoot || name == kMiniMapRoot) {
    if (!ReferenceManager::HasInstance()) {
      whyNot = "no " + name + " outside the play scene";
      return nullptr;
    }
    const auto& ref = name == kDrivingControlsRoot ? ReferenceManager::Instance()->rccCanvas
                                                   : ReferenceManager::Instance()->miniMapanvas;
    if (!ref) whyNot = "the play scene has no " + name + " canvas";
    return ref.get();
  }
  whyNot = "no screen manager";
  return nullptr;
}

nlohmann::json ShowingScreens() { return nullptr; }

}  // namespace app
