/*
 * Turns key and pad presses into clicks on buttons found by the name of their click handler. Each
 * frame PrePhysicsUpdate reads the topmost screen once and offers it to Back, Pause, PlayShortcut
 * and ResultShortcut in that order, stopping at the first that returns true. Those four only
 * choose a handler name and the object to search under; PressButton does the search and the click.
 * The names must therefore match the buttons' bindings, or the key does nothing.
 */
#include "game/screens/KeyCommands.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"
#include "game/core/ReferenceManager.h"
#include "game/screens/SettingsScreenHandler.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::Key;

bool KeyOrPad(Key key, GamepadButton pad) {
  return Input::GetKeyDown(key) || (Input::gamepadConnected() && Input::GetGamepadButtonDown(pad));
}

// Null when there is no manager or the screen is not registered; PressButton takes null as nothing
// to press.
engine::GameObject* ScreenRoot(GameScreens screen) {
  auto ui = UIManager::Instance();
  GameScreen* registered = ui ? ui->Screen(screen) : nullptr;
  return registered ? registered->gameObject() : nullptr;
}

// A delayed call pending on the screen's handler: it is about to hand over to another screen.
bool HandingOver(engine::GameObject* root) {
  // A pending call on any behaviour of the root counts. For example, the menu's settings button
  // leaves DisplaySettingsScreen pending for half a second, and a key let through in that time
  // could queue a second screen.
  for (engine::Behaviour* b : root->GetComponents<engine::Behaviour>())
    if (b->IsInvoking()) return true;
  return false;
}

bool PressOn(GameScreens screen, std::string_view handler) {
  return KeyCommands::PressButton(ScreenRoot(screen), handler);
}

// Searches under a canvas held by ReferenceManager instead of the screen's own root; the member
// pointer says which one.
bool PressOnCanvas(engine::Ref<engine::GameObject> ReferenceManager::*canvas, std::string_view handler) {
  auto references = ReferenceManager::Instance();
  if (!references) return false;
  const engine::Ref<engine::GameObject>& root = (*references).*canvas;
  return root && KeyCommands::PressButton(root.get(), handler);
}

}  // namespace

const char* KeyCommands::BackHandler(GameScreens screen) {
  switch (screen) {
    case GameScreens::MainScreen: return "onExitButtonClick";
    case GameScreens::SettingsScreen: return "onCloseButtonClick";
    case GameScreens::QuitGameScreen: return "OnNoButtonClick";
    case GameScreens::BeginnerLevelsScreen:
    case GameScreens::IntermediateLevelsScreen:
    case GameScreens::AdvanceLevelsScreen:
    case GameScreens::ExpertLevelsScreen: return "onCloseButtonClick";
    case GameScreens::GarageScreen: return "onPlayButtonClick";
    case GameScreens::GamePlayScreen: return "OnPauseButtonClick";
    case GameScreens::GamePausedScreen: return "onResumeButtonClick";
    case GameScreens::AboutUsScreen: return "onCloseButtonClick";
    // The interstitial that follows a result closes on Escape: a second press out of habit
    // must not take the player home past Next or Restart.
    case GameScreens::LevelPassedScreen:
    case GameScreens::LevelFailedScreen:
    case GameScreens::LoadingScreen:
    case GameScreens::SplashScreen: return nullptr;
  }
  // The switch names all fifteen screens and has no default, so a compiler can warn when a new one
  // is left out. Only a value outside the enum gets here.
  return nullptr;
}

bool KeyCommands::PressButton(engine::GameObject* root, std::string_view handler) {
  if (!root) return false;
  for (engine::Button* button : engine::FindButtons(root, handler)) {
    // A hidden or disabled match is passed over, not taken as the answer, so a later button bound
    // to the same handler can still be pressed.
    if (!engine::IsShowing(button) || !button->IsInteractable()) continue;
    button->OnPointerClick(engine::PointerEventData{});
    return true;
  }
  return false;
}

void KeyCommands::Awake() { RegisterInstance(this, /*surviveLoads=*/true); }

void KeyCommands::PrePhysicsUpdate() {
  auto ui = UIManager::Instance();
  if (!ui) return;
  const std::optional<GameScreens> top = ui->TopmostScreen();
  if (!top) return;
  engine::GameObject* root = ScreenRoot(*top);
  if (!root || HandingOver(root)) return;
  // One command a frame: the screen a press opens takes the next press, not this one.
  if (Back(*top)) return;
  // A command whose button could not be pressed returns false, and the next ones are still tried
  // with the same screen.
  if (Pause(*top)) return;
  if (PlayShortcut(*top)) return;
  ResultShortcut(*top);
}

bool KeyCommands::Back(GameScreens top) {
  if (!Input::GetBackDown()) return false;
  // A driving-key row waiting for its new key takes Escape as "keep the old one", not as a close.
  if (top == GameScreens::SettingsScreen) {
    auto* settings = UIManager::Instance()->Handler<SettingsScreenHandler>(GameScreens::SettingsScreen);
    // Counts as handled although no button is pressed, which ends this frame's commands.
    if (settings && settings->waitingForKey()) return true;
  }
  const char* handler = BackHandler(top);
  return handler && PressOn(top, handler);
}

bool KeyCommands::Pause(GameScreens top) {
  if (!KeyOrPad(Key::P, GamepadButton::Start)) return false;
  // The same key pauses and resumes, but one press cannot do both: `top` was read before the
  // click, so the paused screen it opens has to wait for another press.
  if (top == GameScreens::GamePlayScreen) return PressOn(top, "OnPauseButtonClick");
  if (top == GameScreens::GamePausedScreen) return PressOn(top, "onResumeButtonClick");
  return false;
}

bool KeyCommands::PlayShortcut(GameScreens top) {
  if (top != GameScreens::GamePlayScreen) return false;
  // The first key found down decides, whether or not its button could be pressed. With E and L
  // down in the same frame, only the engine button is tried.
  if (KeyOrPad(Key::E, GamepadButton::Y)) return PressOn(top, "OnEngineButtonClick");
  if (KeyOrPad(Key::L, GamepadButton::X)) return PressOn(top, "OnHeadLightsButtonClick");
  if (KeyOrPad(Key::C, GamepadButton::RightShoulder))
    return PressOnCanvas(&ReferenceManager::rccCanvas, "ChangeCamera");
  if (KeyOrPad(Key::M, GamepadButton::LeftShoulder))
    return PressOnCanvas(&ReferenceManager::miniMapanvas, "OnMiniMapMoveButtonClick");
  return false;
}

bool KeyCommands::ResultShortcut(GameScreens top) {
  if (top != GameScreens::LevelPassedScreen && top != GameScreens::LevelFailedScreen) return false;
  if (Input::GetKeyDown(Key::R)) return PressOn(top, "OnRestartButtonClick");
  if (Input::GetKeyDown(Key::N)) return PressOn(top, "OnNextButtonClick");
  if (Input::GetKeyDown(Key::H)) return PressOn(top, "OnHomeButtonClick");
  return false;
}

}  // namespace game
