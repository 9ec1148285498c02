#pragma once
// KeyCommands: the keyboard and gamepad ways into the buttons of the topmost screen. Each key
// presses a button as the pointer would (its own click bindings, so the same sounds, slides and
// timing), and only a button that is showing and interactable: a hidden button's key does
// nothing.
//
// - Back (Escape, which is also the Android back key; gamepad B and Back): the topmost screen
//   closes or steps back as its close or back button would (BackHandler). The splash and
//   loading screens have nothing to step back to; the result screens take R, N and H instead.
// - Pause (P, gamepad Start): pauses a running level and resumes the paused one.
// - In play: E the engine, L the lights, C the camera, M the minimap panel (gamepad Y, X,
//   right and left shoulder: A is the handbrake and the triggers are the pedals).
// - On the result screens: R restart, N next, H home.
// - A screen with a hand-over pending (its panels sliding out before the next screen shows)
//   takes no key until the next screen shows, so one press never opens two screens.
//
// It reads the keys before the physics steps, so a pause in the frame of a contact wins, as a
// pause button does. Behaviours stand still while a full-screen ad shows: the Escape that
// closes the ad never reaches the screen beneath it.
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "game/screens/GameScreens.h"

namespace engine {
class GameObject;
}

namespace game {

class KeyCommands : public engine::Behaviour, public engine::SingleInstance<KeyCommands> {
 public:
  static constexpr const char* instanceMadeIn =
      "the scene builder that makes the managers (see BuildMenuScene in src/content/scenes/MenuScene.cpp)";

  // The handler of the button the back key presses on that screen, or nullptr for none.
  static const char* BackHandler(GameScreens screen);

  // Presses the first showing, interactable button under `root` bound to `handler`, as a
  // pointer click would; false when there is none.
  static bool PressButton(engine::GameObject* root, std::string_view handler);

  void Awake() override;
  void PrePhysicsUpdate() override;

 private:
  // Whether a command of this frame pressed something on the topmost screen.
  bool Back(GameScreens top);
  bool Pause(GameScreens top);
  bool PlayShortcut(GameScreens top);
  bool ResultShortcut(GameScreens top);
};

}  // namespace game
