#pragma once
// FirstDriveCoach: the prompts that teach a new player to drive, on the gameplay screen.
// The step machine (CoachSteps) decides; this reads the scene for it each frame: the HUD's
// engine and ring, the selected car's speed and gear, the camera's view, the parking area's
// contact, and where the route's reverse leg begins.
//
// - A lesson runs only while CoachSwitch is on and its stored key ("COACH_FIRST_DRIVE",
//   "COACH_REVERSE") is 0; it is stored as 1 once its steps are done, the level passes or the
//   player skips (the prompt's SKIP button, or Backspace).
// - Prompts show only while the gameplay screen is on top, and never while the autopilot
//   drives: the demo is not the player's drive.
// - Each prompt is built by content beside what it points at; the words follow the device the
//   player used last (CoachWords).
#include <array>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputDevice.h"
#include "engine/ui/Text.h"
#include "game/coach/CoachSteps.h"

namespace game {

class GamePlayScreenHandler;

class FirstDriveCoach : public engine::Behaviour {
 public:
  // Closer than this to the reverse leg's start (metres, on the ground), its step is due.
  static constexpr float kReverseLegReach = 6.0f;
  // Faster than this (km/h, either way) the car counts as driven.
  static constexpr float kMovingKmh = 3.0f;

  struct Prompt {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> line;
    engine::Ref<engine::GameObject> keyCap;  // shown with the key's name in capText
    engine::Ref<engine::Text> capText;
    engine::Ref<engine::GameObject> icon;  // shown instead of the key cap on touch and mouse
    // Sizes the prompt to the line it is about to say (content lays it out).
    std::function<void(const std::string& line)> fit;
    // A HUD piece this prompt stands over: it gives way while the prompt shows.
    engine::Ref<engine::GameObject> covers;
  };

  engine::Ref<GamePlayScreenHandler> hud;
  // One per CoachStep, in its order.
  std::array<Prompt, 5> prompts;
  // Course facts from content: where level L's first reverse leg begins, if its route has one.
  std::function<std::optional<glm::vec3>(int level)> reverseLegStart;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The SKIP control of every prompt.
  void OnCoachSkipButtonClick();

  // The step showing now, if any.
  std::optional<CoachStep> step() const { return showing_; }

 private:
  void BeginLevel();
  CoachView Look();
  void Store();
  void Show(std::optional<CoachStep> step);

  CoachSteps steps_;
  bool begun_ = false;
  int level_ = 0;
  std::optional<glm::vec3> reverseAt_;
  int lastViewCounter_ = -1;
  std::optional<CoachStep> showing_;
  engine::InputDevice shownFor_ = engine::InputDevice::None;
};

}  // namespace game
