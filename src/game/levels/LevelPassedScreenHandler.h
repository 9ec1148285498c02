#pragma once
// LevelPassedScreenHandler: the level-passed screen. Next plays the following level (even
// the first of the next category; it cannot be pressed after the last level), Restart plays
// this one again, Home goes to the menu. None plays the button sound.
// The card lights the stars the pass earned, dims the missed ones, says what earned or missed
// each, and praises a perfect park only when all three are earned.
#include <array>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

class LevelPassedScreenHandler : public engine::Behaviour {
 public:
  // The object carrying the Next button.
  engine::Ref<engine::GameObject> nextButton;
  // The card's three stars, a line under them for each and the heading; any may be missing.
  std::array<engine::Ref<engine::UiImage>, 3> stars;
  std::array<engine::Ref<engine::Text>, 3> starLines;
  engine::Ref<engine::Text> hint;
  glm::vec4 starEarnedColor{1.0f, 0.79f, 0.16f, 1.0f};
  glm::vec4 starMissedColor{0.8f, 0.84f, 0.9f, 1.0f};
  glm::vec4 lineEarnedColor{0.12f, 0.6f, 0.25f, 1.0f};
  glm::vec4 lineMissedColor{0.79f, 0.18f, 0.23f, 1.0f};

  // Each time the screen is shown: Next is interactable unless the last level was played.
  void OnEnable() override;

  void OnNextButtonClick();
  void OnRestartButtonClick();
  void OnHomeButtonClick();

 private:
  void ShowStars();
};

}  // namespace game
