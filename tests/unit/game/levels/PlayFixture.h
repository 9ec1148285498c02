#pragma once
// A headless run of the real game from the menu scene into the play scene, the way a player
// gets there: the level is chosen, the loading screen loads the play scene and shows the HUD.
// Buttons are pressed through the UI's own pointer dispatch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/levels/CourseKit.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/SceneBuilders.h"
#include "content/settings/BuildSettings.h"
#include "engine/ads/AdsSdk.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/LoadingScreenHandler.h"
#include "game/screens/UIManager.h"
#include "game/vehicles/VehicleManager.h"

class PlayTest : public ::testing::Test {
 protected:
  static content::BuildSettings TestSettings() {
    content::BuildSettings s;
    s.notice = "Test Maker.";
    s.storePageAddress = "https://example.com/store/parking";
    s.androidBannerId = "banner-id";
    s.androidInterstitialId = "interstitial-id";
    // A shown interstitial holds the game still until it is closed; the rules' ad event is
    // what these tests watch.
    s.adsEnabled = false;
    return s;
  }

  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().Service<engine::UiSystem>().SetScreenSize({1280.0f, 720.0f});
    engine::Engine::Get().Service<engine::Ads>().SetFillDelay(0.1);
    content::SetCurrentBuildSettings(TestSettings());
    content::RegisterGameScenes();
    BeforeStart();
    engine::Engine::Get().scenes().LoadScene(0);
    Run(3.6f);  // past the splash
  }
  void TearDown() override { engine::Engine::Reset(); }
  virtual void BeforeStart() {}

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1 / 60.0f);
  }
  static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Leaves for the play scene with this level and vehicle selected, as a level button does,
  // and runs until the HUD shows.
  static void StartLevel(int level, int vehicle = 1) {
    game::PreferenceManager::SetLevelsSelected(level);
    game::PreferenceManager::SetVehicleSelected(vehicle);
    game::GameManager::Instance()->isGameStarted = true;
    ui().Handler<game::LoadingScreenHandler>(game::GameScreens::LoadingScreen)->levelNumber = 1;
    ui().ActivateSpecificScreen(game::GameScreens::LoadingScreen);
    WaitForScreen(game::GameScreens::GamePlayScreen);
  }
  static void WaitForScreen(game::GameScreens screen) {
    for (int i = 0; i < 600 && !(ui().IsShowing(screen) && Showing().size() == 1); ++i) Frames(1);
    std::string showing;
    for (game::GameScreens s : Showing()) showing += std::string(game::GameScreensName(s)) + " ";
    ASSERT_TRUE(ui().IsShowing(screen)) << game::GameScreensName(screen) << " never showed; showing " << showing;
  }

  static bool CanvasOn(const engine::Ref<engine::GameObject>& go) {
    return go->GetComponent<engine::Canvas>()->enabled();
  }

  static game::UIManager& ui() { return *game::UIManager::Instance(); }
  static game::GamePlayScreenHandler& hud() {
    return *ui().Handler<game::GamePlayScreenHandler>(game::GameScreens::GamePlayScreen);
  }
  static game::LevelManager& levels() { return *game::LevelManager::Instance(); }
  static engine::GameObject* vehicle() { return game::SelectedVehicle::Object(); }
  static engine::VehicleController* controller() { return game::SelectedVehicle::Controller(); }
  static const content::BuiltCourse& course(int level) {
    return content::CurrentLevelWorld().courses.at(static_cast<size_t>(level - 1));
  }
  static std::vector<game::GameScreens> Showing() {
    std::vector<game::GameScreens> out;
    for (const game::Screens& s : ui().UIScreens)
      if (ui().IsShowing(s.ScreenName)) out.push_back(s.ScreenName);
    return out;
  }
  static bool Shows(game::GameScreens screen) { return ui().IsShowing(screen); }

  // Puts the vehicle down at rest, facing `yaw`.
  static void PlaceVehicle(glm::vec3 at, float yaw) {
    engine::GameObject* car = vehicle();
    car->transform().SetPosition(at);
    car->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
  }

  // A press and release at the centre of the button bound to `handler` under `root`.
  static void PressOn(engine::GameObject* root, const std::string& handler,
                      std::optional<int> argument = std::nullopt) {
    engine::Button* button = engine::FindButton(root, handler, argument);
    ASSERT_NE(button, nullptr) << "no button bound to " << handler;
    ASSERT_TRUE(engine::IsShowing(button)) << handler << " is not showing";
    ASSERT_FALSE(engine::IsCovered(button)) << handler << " is covered";
    engine::Engine::Get().Service<engine::UiInput>().Tap(engine::WindowCenter(*engine::RectOf(button->gameObject())));
  }
  static void Press(game::GameScreens screen, const std::string& handler, std::optional<int> argument = std::nullopt) {
    PressOn(ui().Screen(screen)->gameObject(), handler, argument);
  }

  static engine::Ads& ads() { return engine::Engine::Get().Service<engine::Ads>(); }
  static int clicks() { return engine::Engine::Get().Service<engine::Audio>().stats().effectStarts; }
};
