#pragma once
// FrameRateReadout: the corner that shows the Fps behaviour's number while "SHOW_FPS" reads
// "ON". Single instance, surviving scene loads; `readout` is the shown part (the text and its
// backing), and the Fps behaviour keeps sampling on the object above it while it is hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace game {

class FrameRateReadout : public engine::Behaviour, public engine::SingleInstance<FrameRateReadout> {
 public:
  engine::Ref<engine::GameObject> readout;

  void Awake() override;
  void Start() override;
  // Shows or hides the readout from the store.
  void Display();
};

}  // namespace game
