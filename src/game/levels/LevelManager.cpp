#include "game/levels/LevelManager.h"

#include <string>

#include "engine/render/RenderSettings.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelCategory.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

struct CategoryLook {
  float lightIntensity;
  engine::MaterialPtr LevelManager::*sky;
};

// Sunny training ground, two night categories lit by their lamps, an evening downtown.
constexpr CategoryLook kLooks[LevelCategory::kCount] = {
    {0.4f, &LevelManager::BeginnerLevelSkyBox},
    {0.0f, &LevelManager::IntermediateLevelSkyBox},
    {0.0f, &LevelManager::AdvanceLevelSkyBox},
    {0.3f, &LevelManager::ExpertLevelSkyBox},
};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LevelManager::Awake() { RegisterInstance(this, /*surviveLoads=*/false); }

void LevelManager::Start() {
  SetEnvironment();
  SetLevel();
}

void LevelManager::SetEnvironment() {
  const int category = LevelCategory::Of(PreferenceManager::LevelsSelected());
  if (category == LevelCategory::kNone) return;
  const CategoryLook& look = kLooks[category - 1];
  if (DirectionalLight) DirectionalLight->intensity = look.lightIntensity;
  engine::RenderSettings::Get().skybox = this->*look.sky;
  SetActive(BeginnerLevel, category == 1);
  SetActive(IntermediateLevel, category == 2);
  SetActive(AdvanceLevel, category == 3);
  SetActive(ExpertLevel, category == 4);
}

void LevelManager::SetLevel() {
  const int level = PreferenceManager::LevelsSelected();
  // Scene data that must hold all 96 levels; the level-select and result screens only
  // ever write numbers within 1..96.
  if (static_cast<int>(levels.size()) != kLevelCount || level < 1 || level > kLevelCount) {
    UIManager::ReportConfigurationError("LevelManager: the catalogue holds " + std::to_string(levels.size()) +
                                        " levels and level " + std::to_string(level) + " is selected");
    return;
  }
  for (int i = 0; i < kLevelCount; ++i) SetActive(levels[static_cast<size_t>(i)].levelEnvironment, false);
  const Level& selected = levels[static_cast<size_t>(level - 1)];
  SetActive(selected.levelEnvironment, true);

  engine::GameObject* vehicle = SelectedVehicle::Object();
  if (!vehicle || !selected.vehicleInitialPosition) return;
  // Only the pose: the vehicle's velocities and other state stay as they are.
  vehicle->transform().SetPosition(selected.vehicleInitialPosition->position());
  vehicle->transform().SetEulerAngles(selected.vehicleInitialPosition->eulerAngles());
}

void LevelManager::UpdateLevels() {
  const int level = PreferenceManager::LevelsSelected();
  const int category = LevelCategory::Of(level);
  if (category == LevelCategory::kNone) return;
  const int unlocked = LevelCategory::LevelsUnlocked(category);
  // Only passing the furthest playable level opens the next; replays change nothing.
  if (level == unlocked + LevelCategory::Offset(category)) LevelCategory::SetLevelsUnlocked(category, unlocked + 1);
}

}  // namespace game
