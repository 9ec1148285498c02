/*
 * Finds screen objects by their script names and lists the screens on show. The two play-scene
 * canvases come from ReferenceManager, while other names are searched among the screens registered
 * with UIManager. Both singletons are tested for existence before use.
 */
#include "app/ScreenRoots.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/ReferenceManager.h"
#include "game/screens/UIManager.h"

namespace app {

using game::GameScreensName;
using game::ReferenceManager;
using game::UIManager;

engine::GameObject* FindScreenRoot(const std::string& name, std::string& whyNot) {
  if (name == kDrivingControlsRoot || name == kMiniMapRoot) {
    if (!ReferenceManager::HasInstance()) {
      whyNot = "no " + name + " outside the play scene";
      return nullptr;
    }
    const auto& ref = name == kDrivingControlsRoot ? ReferenceManager::Instance()->rccCanvas
                                                   : ReferenceManager::Instance()->miniMapanvas;
    // An empty reference still reaches the return, which then gives nullptr with the reason
    // already set.
    if (!ref) whyNot = "the play scene has no " + name + " canvas";
    return ref.get();
  }
  if (!UIManager::HasInstance()) {
    whyNot = "no screen manager";
    return nullptr;
  }
  for (const auto& [screen, ref] : UIManager::Instance()->UIScreensReferences) {
    if (name != GameScreensName(screen)) continue;
    // An entry can stay registered while its reference is empty, so this is told apart from an
    // unknown name.
    if (!ref) {
      whyNot = "the screen " + name + " is gone";
      return nullptr;
    }
    return ref->gameObject();
  }
  whyNot = "no screen registered as " + name;
  return nullptr;
}

nlohmann::json ShowingScreens() {
  if (!UIManager::HasInstance()) return nullptr;
  const UIManager& manager = *UIManager::Instance();
  // Screens are siblings drawn in sibling order; list the showing ones that way.
  std::vector<std::pair<int, std::string>> showing;
  for (const auto& [screen, ref] : manager.UIScreensReferences)
    if (manager.IsShowing(screen)) showing.emplace_back(ref->transform().GetSiblingIndex(), GameScreensName(screen));
  // Pairs compare by sibling index first; the name only settles ties.
  std::sort(showing.begin(), showing.end());
  // Starts as an empty array, so "nothing showing" gives [] and not the null used above for a
  // missing manager.
  nlohmann::json names = nlohmann::json::array();
  for (auto& [index, name] : showing) names.push_back(name);
  return names;
}

}  // namespace app
