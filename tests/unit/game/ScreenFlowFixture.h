/*
 * Gives the screen tests a running game without a window. SetUp resets the engine, fixes what
 * would vary between runs, registers the menu scene with its extra screens, lets the test store
 * values and only then loads the scene. Time moves only when a test calls Frames, Run or
 * ToMainMenu, so what happens right after a press can be checked before the next frame. The engine
 * and its services are global, which is why both SetUp and TearDown reset them.
 */
#pragma once
// A headless run of the real menu scene and screens, pressed through the UI's own pointer
// dispatch the way a player presses them. The screens later work builds (level lists, garage,
// gameplay) stand in as bare registered screens so the flows that open them can be followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/scenes/SceneBuilders.h"
#include "content/settings/BuildSettings.h"
#include "engine/ads/AdsSdk.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioManager.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"

class ScreenFlowTest : public ::testing::Test {
 protected:
  // The test clock reports this year, so text that shows the year does not depend on the day the
  // tests run.
  static constexpr int kYear = 2031;

  // The addresses differ from one another, so a button that opens the wrong one can be told apart.
  static content::BuildSettings TestSettings() {
    content::BuildSettings s;
    s.notice = "Test Maker. All rights reserved.";
    s.privacyPolicyAddress = "https://example.com/privacy";
    s.storePageAddress = "https://example.com/store/parking";
    s.moreGamesAddress = "https://example.com/store/dev";
    s.facebookAddress = "https://example.com/fb";
    s.linkedinAddress = "https://example.com/in";
    s.androidBannerId = "banner-id";
    s.androidInterstitialId = "interstitial-id";
    return s;
  }

  // Has a screen component but no handler or buttons, so it can be shown and hidden but not
  // pressed.
  static engine::GameObject* StandIn(engine::Transform* canvas, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, canvas);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<game::GameScreen>();
    return go;
  }

  // The order matters: Reset drops what the previous test left, so the clock, screen size and
  // settings must come after it, and all of them before LoadScene, which starts the game with
  // them.
  void SetUp() override {
    engine::Engine::Reset();
    engine::Device::Get().SetClock([] {
      engine::LocalDateTime t;
      t.year = kYear;
      return t;
    });
    engine::Engine::Get().Service<engine::UiSystem>().SetScreenSize({1280.0f, 720.0f});
    // A short delay in seconds, so an ad request is filled within the frames a test runs anyway.
    engine::Engine::Get().Service<engine::Ads>().SetFillDelay(0.1);
    content::SetCurrentBuildSettings(TestSettings());
    content::RegisterGameScenes();
    // Comes after RegisterGameScenes so that LoadScene(0) builds the menu through this function,
    // which adds to the manager's list before the screens are made from it.
    engine::Engine::Get().scenes().Register(0, "Menu", [](engine::Scene& scene) {
      content::BuildMenuScene(scene);
      auto* ui = engine::GameObject::Find("UIManager")->GetComponent<game::UIManager>();
      const std::pair<game::GameScreens, const char*> later[] = {
          {game::GameScreens::GarageScreen, "GarageScreen"},
          {game::GameScreens::GamePlayScreen, "GamePlayScreen"},
          {game::GameScreens::BeginnerLevelsScreen, "BeginnerLevelsScreen"},
          {game::GameScreens::IntermediateLevelsScreen, "IntermediateLevelsScreen"},
          {game::GameScreens::AdvanceLevelsScreen, "AdvanceLevelsScreen"},
          {game::GameScreens::ExpertLevelsScreen, "ExpertLevelsScreen"},
      };
      for (auto [name, text] : later) {
        // A screen the real list already holds needs no stand-in.
        bool listed = false;
        // A name listed twice makes the manager stop creating screens at the second entry, so the
        // real list is searched first.
        for (const game::Screens& s : ui->UIScreens) listed = listed || s.ScreenName == name;
        if (!listed)
          ui->UIScreens.push_back({name, [text = text](engine::Transform* canvas) { return StandIn(canvas, text); }});
      }
    });
    // A virtual call from SetUp reaches the derived class's override, which a call from the
    // constructor would not.
    BeforeStart();
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }
  // Store values a test wants in place before the game starts.
  virtual void BeforeStart() {}

  // Steps of a fixed length keep animations and timers the same on any machine.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1 / 60.0f);
  }
  // Adding a half rounds to the nearest frame: 0.55 seconds gives 33.5, cut to 33 frames. Without
  // it a product just under a whole number would lose a frame.
  static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Past the splash, the main menu's slide-in done.
  static void ToMainMenu() { Run(3.6f); }

  static game::UIManager& ui() { return *game::UIManager::Instance(); }
  template <class H>
  static H& Handler(game::GameScreens screen) {
    H* h = ui().Handler<H>(screen);
    EXPECT_NE(h, nullptr);
    return *h;
  }
  // Follows the order of the manager's list, not the order in which the screens were shown.
  static std::vector<game::GameScreens> Showing() {
    std::vector<game::GameScreens> out;
    for (const game::Screens& s : ui().UIScreens)
      if (ui().IsShowing(s.ScreenName)) out.push_back(s.ScreenName);
    return out;
  }
  static std::vector<game::GameScreens> Only(game::GameScreens s) { return {s}; }

  // A press and release at the centre of the button bound to `handler` on that screen.
  static void Press(game::GameScreens screen, const std::string& handler, std::optional<int> argument = std::nullopt) {
    // The checks before the tap matter because the tap goes to a point, not to a button: a hidden
    // or covered button would let it land on something else. No frame is run here, so callers
    // advance time themselves.
    engine::GameObject* root = ui().Screen(screen)->gameObject();
    engine::Button* button = engine::FindButton(root, handler, argument);
    ASSERT_NE(button, nullptr) << "no button bound to " << handler;
    ASSERT_TRUE(engine::IsShowing(button)) << handler << " is not showing";
    ASSERT_FALSE(engine::IsCovered(button)) << handler << " is covered";
    engine::Engine::Get().Service<engine::UiInput>().Tap(engine::WindowCenter(*engine::RectOf(button->gameObject())));
  }

  static engine::Ads& ads() { return engine::Engine::Get().Service<engine::Ads>(); }
  // Counts every effect start since the reset, so tests compare two readings around a press.
  static int clicks() { return engine::Engine::Get().Service<engine::Audio>().stats().effectStarts; }
  static game::AudioManager& audio() { return *game::AudioManager::Instance(); }
};
