// The level catalogue: the category dressing, the one active course, the vehicle on the start
// (in the real play scene), and the progression rule.
#include <array>

#include <glm/geometric.hpp>

#include "PlayFixture.h"
#include "engine/render/RenderSettings.h"
#include "game/levels/LevelCategory.h"

using game::LevelCategory;
using game::LevelManager;
using game::PreferenceManager;
using game::Vehicle;
using game::VehicleManager;

namespace {

// Checks which course, sky, light and scenery a selected level switches on, and how a pass moves
// the stored progress. Two tests use the real play scene with its vehicles. The others build a
// LevelManager by hand with 96 empty courses, so that many cases run quickly. There the order
// matters for dressing: the selected level is stored first, then Build steps one frame in which
// the manager applies it. Progression needs no rebuild, since UpdateLevels works from the stored
// level and counters when it is called.
class LevelManagerTest : public PlayTest {};

TEST_F(LevelManagerTest, AFreshGameDressesTheSceneForBeginnerAndPutsTheCarOnLevelOnesStart) {
  StartLevel(1);
  EXPECT_FLOAT_EQ(levels().DirectionalLight->intensity, 0.4f);
  EXPECT_EQ(engine::RenderSettings::Get().skybox, levels().BeginnerLevelSkyBox);
  EXPECT_TRUE(levels().BeginnerLevel->activeSelf());
  EXPECT_FALSE(levels().IntermediateLevel->activeSelf());
  EXPECT_FALSE(levels().AdvanceLevel->activeSelf());
  EXPECT_FALSE(levels().ExpertLevel->activeSelf());
  ASSERT_EQ(levels().levels.size(), 96u);
  int active = 0;
  // The count shows that a single course is on, and the check after it shows that it is level 1's.
  // Either alone would let a wrong course through.
  for (const game::Level& l : levels().levels) active += l.levelEnvironment->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(levels().levels[0].levelEnvironment->activeSelf());
  const engine::Transform& start = *levels().levels[0].vehicleInitialPosition;
  const glm::vec3 at = vehicle()->transform().position();
  // Only x and z are compared, within 5 cm; the car's height over the start is left out.
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(start.position().x, start.position().z)), 0.05f);
  // The dot product of two unit directions is 1 when they agree. A tolerance of 0.001 allows about
  // 2.5 degrees between the headings.
  EXPECT_NEAR(glm::dot(vehicle()->transform().forward(), start.forward()), 1.0f, 1e-3f);
  // Only the selected vehicle is out.
  for (const Vehicle& v : VehicleManager::Instance()->vehicles)
    EXPECT_EQ(v.vehcile->activeSelf(), v.vehcile.get() == vehicle());
}

TEST_F(LevelManagerTest, AnExpertLevelWithThePickUpIsDressedForExpertAtDusk) {
  // The second argument chooses the vehicle; 4 gives the one named "Pickup". Level 96 is the last
  // course, index 95.
  StartLevel(96, 4);
  EXPECT_FLOAT_EQ(levels().DirectionalLight->intensity, 0.3f);
  EXPECT_EQ(engine::RenderSettings::Get().skybox, levels().ExpertLevelSkyBox);
  EXPECT_TRUE(levels().ExpertLevel->activeSelf());
  EXPECT_FALSE(levels().BeginnerLevel->activeSelf());
  EXPECT_TRUE(levels().levels[95].levelEnvironment->activeSelf());
  EXPECT_FALSE(levels().levels[0].levelEnvironment->activeSelf());
  EXPECT_EQ(vehicle()->name, "Pickup");
}

// The level manager alone, on a stand-in catalogue: fast enough for a table of cases.
class LevelCatalogueTest : public ::testing::Test {
 protected:
  // Begins with a reset because the table tests call it again for each case: objects of the
  // previous case must be gone before new ones are created in the empty scene.
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "test", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }

  LevelManager* Build() {
    auto* light = engine::GameObject::Create("Light")->AddComponent<engine::Light>(engine::LightType::Directional);
    // No category uses 1.0 (they use 0.4, 0 and 0.3), so a light still at 1.0 shows that nothing
    // was dressed.
    light->intensity = 1.0f;
    auto* m = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    m->DirectionalLight = light;
    m->BeginnerLevelSkyBox = engine::Material::Sky(engine::SkyParams::Day());
    m->IntermediateLevelSkyBox = engine::Material::Sky(engine::SkyParams::Night());
    m->AdvanceLevelSkyBox = engine::Material::Sky(engine::SkyParams::Night());
    m->ExpertLevelSkyBox = engine::Material::Sky(engine::SkyParams::Dusk());
    // The four category objects are left active as created, so the manager has to switch three of
    // them off, and one that does nothing leaves them all on.
    m->BeginnerLevel = engine::GameObject::Create("B");
    m->IntermediateLevel = engine::GameObject::Create("I");
    m->AdvanceLevel = engine::GameObject::Create("A");
    m->ExpertLevel = engine::GameObject::Create("E");
    for (int i = 0; i < 96; ++i) {
      game::Level l;
      l.levelEnvironment = engine::GameObject::Create("Course");
      l.vehicleInitialPosition = &engine::GameObject::Create("Start", &l.levelEnvironment->transform())->transform();
      m->levels.push_back(l);
    }
    // The manager does its dressing during this frame. Everything it reads, including the stored
    // level, must be in place before it.
    engine::Engine::Get().Frame(1 / 60.0f);
    return m;
  }
};

// One expected look: a level from 1 to 96, its category from 1 to 4, and the light's intensity for
// that category.
struct Dressing {
  int level;
  int category;
  float light;
};

TEST_F(LevelCatalogueTest, EachLevelIsDressedForItsCategoryAtTheBoundaries) {
  // The first and last level of each block of 24. The category is (level - 1) / 24 + 1 in whole
  // numbers: 24 gives 1, and 25 gives 2.
  const Dressing cases[] = {{1, 1, 0.4f},  {24, 1, 0.4f}, {25, 2, 0.0f}, {48, 2, 0.0f},
                            {49, 3, 0.0f}, {72, 3, 0.0f}, {73, 4, 0.3f}, {96, 4, 0.3f}};
  for (const Dressing& c : cases) {
    SCOPED_TRACE(c.level);
    // A second set-up inside the test, so each case gets its own manager and courses instead of
    // adding 96 more to the last ones.
    SetUp();
    PreferenceManager::SetLevelsSelected(c.level);
    LevelManager* m = Build();
    const std::array<engine::Ref<engine::GameObject>, 4> envs{m->BeginnerLevel, m->IntermediateLevel, m->AdvanceLevel,
                                                              m->ExpertLevel};
    const std::array<engine::MaterialPtr, 4> skies{m->BeginnerLevelSkyBox, m->IntermediateLevelSkyBox,
                                                   m->AdvanceLevelSkyBox, m->ExpertLevelSkyBox};
    EXPECT_EQ(LevelCategory::Of(c.level), c.category);
    EXPECT_FLOAT_EQ(m->DirectionalLight->intensity, c.light);
    // Intermediate and Advance skies are made from the same night parameters but are separate
    // materials, so this comparison still tells the two categories apart.
    EXPECT_EQ(engine::RenderSettings::Get().skybox, skies[c.category - 1]);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(envs[e]->activeSelf(), e == c.category - 1);
    for (int i = 0; i < 96; ++i) EXPECT_EQ(m->levels[i].levelEnvironment->activeSelf(), i == c.level - 1);
  }
}

TEST_F(LevelCatalogueTest, ALevelNumberOutsideTheCatalogueDressesNothing) {
  // The nearest numbers outside 1..96 on either side. The light, the sky and the scenery must keep
  // the state Build gave them, and a pass must leave every counter at 1.
  for (int level : {0, 97}) {
    SetUp();
    PreferenceManager::SetLevelsSelected(level);
    LevelManager* m = Build();
    EXPECT_FLOAT_EQ(m->DirectionalLight->intensity, 1.0f);
    EXPECT_EQ(engine::RenderSettings::Get().skybox, nullptr);
    EXPECT_TRUE(m->BeginnerLevel->activeSelf() && m->ExpertLevel->activeSelf());
    m->UpdateLevels();
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(LevelCategory::LevelsUnlocked(c), 1);
  }
}

// The four counters, Beginner to Expert, before and after passing a level. A counter is the number
// of the furthest open level in its category, and 25 means that all 24 are passed.
struct Progress {
  int level;
  std::array<int, 4> before, after;
};

TEST_F(LevelCatalogueTest, PassingOnlyTheFurthestLevelOfACategoryOpensTheNext) {
  const Progress cases[] = {
      {5, {5, 1, 1, 1}, {6, 1, 1, 1}},     // the furthest Beginner level
      {3, {6, 1, 1, 1}, {6, 1, 1, 1}},     // a replay
      {30, {4, 6, 2, 3}, {4, 7, 2, 3}},    // Intermediate level 6; the others untouched
      {96, {1, 1, 1, 24}, {1, 1, 1, 25}},  // the last level completes Expert
      {96, {1, 1, 1, 25}, {1, 1, 1, 25}},  // and it stays complete
      {80, {1, 1, 1, 25}, {1, 1, 1, 25}}, {24, {25, 1, 1, 1}, {25, 1, 1, 1}},
      {25, {25, 1, 1, 1}, {25, 2, 1, 1}},  // the first Intermediate level after Beginner
      {49, {1, 1, 1, 1}, {1, 1, 2, 1}},
  };
  // One manager serves every row, because UpdateLevels takes the level and the counters from the
  // store at each call.
  LevelManager* m = Build();
  for (const Progress& c : cases) {
    SCOPED_TRACE(c.level);
    // All four counters are rewritten for each row, so no result carries over. For level 80, the
    // place in Expert is 80 - 72 = 8, below the counter of 25, so nothing moves. For level 49 it
    // is 49 - 48 = 1, equal to the counter, so that counter goes to 2.
    for (int k = 0; k < 4; ++k) LevelCategory::SetLevelsUnlocked(k + 1, c.before[k]);
    PreferenceManager::SetLevelsSelected(c.level);
    m->UpdateLevels();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(LevelCategory::LevelsUnlocked(k + 1), c.after[k]) << "category " << k + 1;
  }
}

}  // namespace
