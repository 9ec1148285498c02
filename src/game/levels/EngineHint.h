#pragma once
// EngineHint: a player who presses the throttle (key, pad or on-screen pedal) with the engine
// off gets an answer instead of a car that does not move: the ENGINE button pulses and a
// one-line hint shows beside it, until the engine is started. Sits on the gameplay screen.
// While the first-drive coach shows its engine prompt, the button still pulses but the hint
// keeps quiet: one line about the engine is enough.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class FirstDriveCoach;
class GamePlayScreenHandler;

class EngineHint : public engine::Behaviour {
 public:
  static constexpr const char* kText = "Start the engine: E";
  // One beat of the pulse, in seconds of game time, and how much the button grows at its top.
  static constexpr float kPulseSeconds = 0.8f;
  static constexpr float kPulseGrowth = 0.14f;

  engine::Ref<GamePlayScreenHandler> hud;
  // The engine button's object, which pulses.
  engine::Ref<engine::GameObject> engineButton;
  // The hint's object, shown while the button pulses.
  engine::Ref<engine::GameObject> hint;
  // The coach, when the screen has one.
  engine::Ref<FirstDriveCoach> coach;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool showing() const { return showing_; }

 private:
  void Show(bool show);

  bool showing_ = false;
  float beat_ = 0.0f;
};

}  // namespace game
