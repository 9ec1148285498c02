#pragma once
// Fps: a frame-rate readout. A few times a second it measures one frame's rate and writes it
// as "FPS :60" into its text control, or "Pause" while the game's time runs at any speed
// other than normal. The waits run on game time, so during a pause the label stays "Pause".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Text.h"

namespace game {

class Fps : public engine::Behaviour {
 public:
  std::string label;
  float count = 0.0f;
  engine::Ref<engine::Text> FPSText;

  void Start() override;
  void OnGUI() override;

  // "FPS :" and the rate rounded to the nearest whole number (halves to even).
  static std::string Label(float framesPerSecond);

 private:
  engine::Coroutine Sample();
};

}  // namespace game
