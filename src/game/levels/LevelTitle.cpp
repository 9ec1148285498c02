/*
 * Writes the selected level's title when shown and, given a hold time, runs the banner through
 * hold, fade and hide. OnEnable restarts this cycle and Update advances it until the banner is
 * inactive.
 */
#include "game/levels/LevelTitle.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/PreferenceManager.h"

namespace game {

std::string LevelTitle::Line(int level, const std::string& name) {
  std::string line = "LEVEL " + std::to_string(level);
  if (!name.empty()) line += " \u00B7 " + name;
  return line;
}

void LevelTitle::OnEnable() {
  const int level = PreferenceManager::LevelsSelected();
  if (text) text->text = Line(level, title ? title(level) : std::string());
  shownFor_ = 0.0f;
  if (banner) banner->SetActive(holdSeconds > 0.0f);
  // An earlier fade may have left the graphics nearly transparent.
  SetAlpha(1.0f);
}

void LevelTitle::Update() {
  if (holdSeconds <= 0.0f || !banner || !banner->activeSelf()) return;
  shownFor_ += engine::Time::deltaTime();
  if (shownFor_ >= holdSeconds + fadeSeconds) {
    banner->SetActive(false);
    return;
  }
  // With a hold of 2 s and a fade of 0.6 s, 2.3 s gives an alpha of 0.5.
  const float fading = std::max(0.0f, shownFor_ - holdSeconds);
  // With no fade time, the division would be 0 by 0.
  SetAlpha(fadeSeconds > 0.0f ? 1.0f - fading / fadeSeconds : 1.0f);
}

// Through each graphic's tint, so their own colours stay as built.
void LevelTitle::SetAlpha(float alpha) {
  if (!banner) return;
  for (engine::Graphic* g : banner->GetComponentsInChildren<engine::Graphic>(true))
    g->SetTint(glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace game
