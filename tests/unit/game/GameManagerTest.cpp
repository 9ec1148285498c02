/*
 * Checks how two kinds of manager behave across scene loads: the game manager outlives its scene
 * and stays the single instance, while the reference manager is replaced with each scene. The
 * fixture registers two scenes with the same builder and loads the first, so a later load makes a
 * second game manager that must give way to the first. Other tests cover the error text when no
 * instance lives, the sleep timeout and the ad event.
 */
#include <gtest/gtest.h>

#include "CheckFailure.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "game/core/GameManager.h"
#include "game/core/ReferenceManager.h"

using game::GameManager;
using game::ReferenceManager;

using namespace engine;

namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    auto& scenes = Engine::Get().scenes();
    // Both scenes carry a game manager and a reference manager, as the real scenes may.
    auto build = [](Scene&) {
      GameObject::Create("GameManager")->AddComponent<GameManager>();
      GameObject::Create("ReferenceManager")->AddComponent<ReferenceManager>();
    };
    // Sharing one builder means that going to either scene creates a duplicate game manager, which
    // is the case the reload test needs.
    scenes.Register(0, "menu", build);
    scenes.Register(1, "play", build);
    scenes.LoadScene(0);
  }
  void TearDown() override { Engine::Reset(); }
};

// Used after its scene went (or before it came), the manager names the builder that makes it.
TEST_F(GameManagerTest, UsedWithNoLiveInstanceItNamesTheSceneBuilderThatMakesIt) {
  // This second reset drops the scene that SetUp loaded, and the managers with it.
  Engine::Reset();
  EXPECT_FALSE(GameManager::Instance());
  const std::string said = CheckFailureOf([] { GameManager::Instance()->isGameStarted = true; });
  EXPECT_NE(said.find("GameManager: its instance was destroyed"), std::string::npos) << said;
  EXPECT_NE(said.find("add it in the scene builder that makes the managers (see BuildMenuScene in "
                      "src/content/scenes/MenuScene.cpp)"),
            std::string::npos)
      << said;
}

// SetUp's scene load is enough for the timeout to be set; no frame is stepped here.
TEST_F(GameManagerTest, StartKeepsTheScreenAwake) { EXPECT_EQ(Device::Get().sleepTimeout(), SleepTimeout::NeverSleep); }

TEST_F(GameManagerTest, ASecondGameManagerInTheSameSceneDestroysItselfAndLeavesTheFirstAlone) {
  Ref<GameManager> first = GameManager::Instance();
  first->isGameStarted = true;
  GameObject* dup = GameObject::Create("GameManager (2)");
  dup->AddComponent<GameManager>();
  // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle and
  // could not be tested after the frame.
  Ref<GameObject> dupRef(dup);
  Engine::Get().Frame(1 / 60.0f);
  EXPECT_FALSE(dupRef);
  EXPECT_EQ(GameManager::_instance, first);
  EXPECT_TRUE(GameManager::Instance()->isGameStarted);
}

TEST_F(GameManagerTest, SceneReloadsKeepOneGameManagerAndRenewTheReferenceManager) {
  Ref<GameManager> gm = GameManager::Instance();
  gm->isLevelFailed = true;
  Ref<ReferenceManager> oldRefs = ReferenceManager::Instance();
  // The id is copied before the load, because oldRefs no longer leads to a live object afterwards.
  const auto oldId = oldRefs->GetInstanceID();
  Engine::Get().scenes().LoadScene(1);
  EXPECT_FALSE(oldRefs) << "the scene-bound manager died with the menu scene";
  ASSERT_TRUE(ReferenceManager::Instance()) << "the play scene's manager registered";
  EXPECT_NE(ReferenceManager::Instance()->GetInstanceID(), oldId);
  Engine::Get().scenes().LoadScene(0);
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_TRUE(GameManager::Instance()->isLevelFailed) << "the surviving manager keeps its flags";
  // The two are the surviving game manager and the current scene's reference manager. A third
  // would mean that a duplicate game manager or an old reference manager had stayed behind.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);
}

TEST_F(GameManagerTest, RaisingTheAdEventWithNoListenerDoesNothing) {
  GameManager::Instance()->DisplayRegularAd.Raise();
  int heard = 0;
  GameManager::Instance()->DisplayRegularAd.Subscribe([&] { ++heard; });
  // Only this raise is counted: the one before the subscription is not replayed to the new
  // listener.
  GameManager::Instance()->DisplayRegularAd.Raise();
  EXPECT_EQ(heard, 1);
}

}  // namespace
