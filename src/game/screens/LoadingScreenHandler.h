#pragma once
// LoadingScreenHandler: the only way between the menu scene (0) and the play scene (1).
// A caller writes the scene index into levelNumber and shows this screen alone; the screen
// hides the banner and loads that scene in the background, with the slider and the percentage
// following the load, then shows the scene's screen and selects its music.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingScreenHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> FillingSlider;
  engine::Ref<engine::Text> progressTxt;
  // The build index of the scene to load next: 0 the menu scene, 1 the play scene.
  int levelNumber = 0;

  // Each time the loading screen is shown.
  void OnEnable() override;
  // One step per frame until the scene is in; the first step runs inside OnEnable.
  engine::Coroutine LoadAsyncronously(int _sceneIndex);

  // The load's progress (0 to 0.9) as the slider's 0 to 1.
  static float SliderProgress(float loadProgress);
  // A progress of 0 to 1 as a whole percentage, halves to the even neighbour: "62%".
  static std::string PercentText(float progress);
};

}  // namespace game
