#pragma once
// UIManager: creates every screen once, under a canvas of its own, and shows and hides them.
// Single instance; it survives scene loads, and so do its canvas and screens.
//
// - Start-up: the canvas copy is made from MyCanvas and put under this object; each entry of
//   UIScreens, in order, is created hidden under it and registered under its name; then the
//   splash screen is shown alone.
// - Screens are siblings in list order: a later screen is drawn over an earlier one, whichever
//   was shown last.
// - Screens reach each other's handlers through the registry:
//     UIManager::Instance()->Handler<MainScreenHandler>(GameScreens::MainScreen)
// - Configuration errors (a name listed twice, a name with no screen, a template missing) are
//   reported as one line on stderr; the operation then goes no further.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GameScreens.h"
#include "game/screens/Screens.h"

namespace engine {
class Camera;
}

namespace game {

class UIManager : public engine::Behaviour, public engine::SingleInstance<UIManager> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the scene builder that makes the managers (see BuildMenuScene in src/content/scenes/MenuScene.cpp)";
  engine::Ref<engine::Camera> MainCamera;
  // The template of the canvas that holds the screens.
  engine::Prefab MyCanvas;
  // The screens, in the order they are created (and drawn).
  std::vector<Screens> UIScreens;
  // Name to created screen; filled once at start-up.
  std::map<GameScreens, engine::Ref<GameScreen>> UIScreensReferences;

  void Awake() override;
  void Start() override;

  // Shows the screen over what is showing; showing a screen that shows changes nothing.
  void ActivateScreen(GameScreens screenName);
  // Hides every listed screen, this one too, then shows this one: its entry animation and
  // its handler's activation run again even if it was showing.
  void ActivateSpecificScreen(GameScreens screenName);
  // Hides the screen; nothing else changes.
  void HideScreen(GameScreens screenName);

  // The registered screen of that name, or nullptr (reported).
  GameScreen* Screen(GameScreens screenName) const;
  // The handler component of type T on the registered screen, or nullptr (reported).
  template <class T>
  T* Handler(GameScreens screenName) const {
    GameScreen* screen = Screen(screenName);
    if (!screen) return nullptr;
    T* handler = screen->gameObject()->template GetComponent<T>();
    if (!handler)
      ReportConfigurationError(std::string("UIManager: the screen ") + GameScreensName(screenName) +
                               " carries no handler of the kind asked for");
    return handler;
  }
  // Whether the registered screen of that name is showing (false if there is none).
  bool IsShowing(GameScreens screenName) const;
  // The showing screen drawn over all the others (the last showing one in list order): the one
  // a key or a pad speaks to. None while nothing shows.
  std::optional<GameScreens> TopmostScreen() const;
  // The canvas copy holding the screens, once started.
  engine::GameObject* canvas() const { return canvas_.get(); }

  static void ReportConfigurationError(const std::string& message);

 private:
  void CreateScreens(engine::Transform& parent);
  engine::Ref<engine::GameObject> canvas_;
};

}  // namespace game
