/*
 * Builds the canvas and its screens once at start-up, then shows and hides them by name. Start
 * instantiates the canvas, CreateScreens fills UIScreensReferences from the UIScreens list, and
 * the splash goes up; from then on screens are only switched active or inactive. The list's order
 * also decides which screen counts as topmost. Setup mistakes are logged, and start-up keeps
 * whatever was built.
 */
#include "game/screens/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Log.h"

namespace game {

void UIManager::ReportConfigurationError(const std::string& message) { engine::log::Error("ui", message); }

void UIManager::Awake() { RegisterInstance(this, /*surviveLoads=*/true); }

void UIManager::Start() {
  if (!MyCanvas) {
    ReportConfigurationError("UIManager: MyCanvas is not set, so no canvas and no screens are created");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(MyCanvas, nullptr);
  if (!copy) {
    ReportConfigurationError("UIManager: the MyCanvas template built nothing, so no screens are created");
    return;
  }
  if (auto* c = copy->GetComponent<engine::Canvas>()) {
    c->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    c->worldCamera = MainCamera;
  } else {
    ReportConfigurationError("UIManager: the MyCanvas template has no Canvas component; its screens will not show");
  }
  // Under this object, the canvas and its screens survive scene loads with the manager.
  copy->transform().SetParent(&transform(), /*worldPositionStays=*/true);
  canvas_ = copy;
  // The registry has to be filled before the splash can be found in it.
  CreateScreens(copy->transform());
  ActivateSpecificScreen(GameScreens::SplashScreen);
}

void UIManager::CreateScreens(engine::Transform& parent) {
  for (const Screens& record : UIScreens) {
    const char* name = GameScreensName(record.ScreenName);
    if (UIScreensReferences.count(record.ScreenName)) {
      ReportConfigurationError(std::string("UIManager: ") + name +
                               " is listed twice in UIScreens; it and the screens after it are not created");
      // Ends the whole list, where the other faults in this loop skip just their own entry.
      return;
    }
    if (!record.GameScreen) {
      ReportConfigurationError(std::string("UIManager: the UIScreens entry for ") + name +
                               " has no template; that screen is not created");
      continue;
    }
    engine::GameObject* screen = nullptr;
    {
      // Hidden before the batch closes: creation runs none of the screen's activation steps.
      engine::ConstructionScope batch;
      screen = engine::Instantiate(record.GameScreen, &parent);
      if (screen) screen->SetActive(false);
    }
    GameScreen* gameScreen = screen ? screen->GetComponent<GameScreen>() : nullptr;
    if (!gameScreen) {
      ReportConfigurationError(std::string("UIManager: the template for ") + name +
                               " has no GameScreen component on its root; that screen is not created");
      // Nothing would refer to this object once it failed to register, so it is not left hidden
      // under the canvas.
      if (screen) engine::Object::Destroy(screen);
      continue;
    }
    gameScreen->MyName = record.ScreenName;
    UIScreensReferences.emplace(record.ScreenName, engine::Ref<GameScreen>(gameScreen));
  }
}

// Logs an error for a name that is unregistered or whose screen is gone, and returns null, so
// callers must check the result.
GameScreen* UIManager::Screen(GameScreens screenName) const {
  auto it = UIScreensReferences.find(screenName);
  if (it == UIScreensReferences.end() || !it->second) {
    ReportConfigurationError(std::string("UIManager: no screen is registered under ") + GameScreensName(screenName) +
                             " (add it to UIScreens)");
    return nullptr;
  }
  return it->second.get();
}

bool UIManager::IsShowing(GameScreens screenName) const {
  // Looks in the registry directly because Screen would log an error, and this is asked every
  // frame by ScreenFocus.
  auto it = UIScreensReferences.find(screenName);
  return it != UIScreensReferences.end() && it->second && it->second->gameObject()->activeSelf();
}

std::optional<GameScreens> UIManager::TopmostScreen() const {
  // Walks the list from its end: with the main menu and a later-listed settings screen both
  // showing, settings is the answer.
  for (auto it = UIScreens.rbegin(); it != UIScreens.rend(); ++it)
    if (IsShowing(it->ScreenName)) return it->ScreenName;
  return std::nullopt;
}

// Leaves the other screens as they are, which lets one screen open over another.
void UIManager::ActivateScreen(GameScreens screenName) {
  if (GameScreen* screen = Screen(screenName)) screen->gameObject()->SetActive(true);
}

void UIManager::ActivateSpecificScreen(GameScreens screenName) {
  // Entries that never made it into the registry were reported at start-up: skip them here.
  for (const Screens& record : UIScreens) {
    auto it = UIScreensReferences.find(record.ScreenName);
    if (it != UIScreensReferences.end() && it->second) it->second->gameObject()->SetActive(false);
  }
  // The loop has hidden this screen too, so one that was already showing is switched off and on
  // again.
  if (GameScreen* screen = Screen(screenName)) screen->gameObject()->SetActive(true);
}

void UIManager::HideScreen(GameScreens screenName) {
  if (GameScreen* screen = Screen(screenName)) screen->gameObject()->SetActive(false);
}

}  // namespace game
