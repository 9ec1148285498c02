#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/GameScreen.h"
#include "game/screens/ScreenAnimation.h"
#include "game/screens/UIManager.h"

using game::GameScreen;
using game::GameScreens;
using game::GameScreensName;
using game::ScreenAnimation;
using game::ScreenAnimations;
using game::UIManager;

using namespace engine;

namespace {

// What the screens' handlers did, by screen.
std::map<GameScreens, int> gActivations;
// Screen names in the order their buttons were tapped, so back() is the screen that took the last
// tap.
std::vector<std::string> gClicks;

// Stands in for a screen's handler: counts its activations, and has a button.
struct TestScreenHandler : Behaviour {
  GameScreens screen;
  explicit TestScreenHandler(GameScreens s) : screen(s) {}
  // Runs when the object becomes active, so a screen that is created hidden and not shown leaves
  // no entry in the map.
  void OnEnable() override { ++gActivations[screen]; }
  void onCloseButtonClick() { gClicks.push_back(GameScreensName(screen)); }
};

// The defaults let a test name only what it cares about, as in {GameScreens::SplashScreen}.
struct ScreenTemplate {
  GameScreens name;
  bool startsActive = true;
  ScreenAnimations animation = ScreenAnimations::None;
};

// A full-screen screen with a handler and a centred button bound to the handler.
Prefab MakeTemplate(ScreenTemplate t) {
  // Captures the template by value, because the prefab runs when the manager creates its screens,
  // long after MakeTemplate has returned.
  return [t](Transform* parent) {
    GameObject* root = CreateRect(GameScreensName(t.name), parent, RectFill());
    auto* screen = root->AddComponent<GameScreen>();
    auto* handler = root->AddComponent<TestScreenHandler>(t.name);
    // Both the panel and its button are centred, so in a 1920 by 1080 window the buttons of all
    // screens overlap at (960, 540), where the tests tap.
    GameObject* panel = CreateRect("panel", &root->transform(), RectCentered({400, 300}, {0, 0}));
    Button* close = CreateButton("close", &panel->transform(), RectCentered({200, 100}), glm::vec4(1));
    // The raw pointer is fine to keep in the binding, as the handler and the button belong to the
    // same screen object.
    close->Bind("onCloseButtonClick", [handler] { handler->onCloseButtonClick(); });
    screen->MyAnimationType = t.animation;
    screen->MyRectTransform = RectOf(panel);
    screen->TimeToAnimate = 1.0f;
    // The start is a world position and the end an anchored one. World y -500 lies 1040 below the
    // window's centre at 540, so the panel's anchored y begins at -1040 and glides to 0.
    if (t.animation == ScreenAnimations::MoveScreen) {
      screen->StartingValue = {960, -500, 0};  // world: below the window
      screen->EndingValue = {0, 0, 0};         // anchored: centred
    } else {
      screen->StartingValue = glm::vec3(0.0f);
      screen->EndingValue = glm::vec3(1.0f);
    }
    // Set last, once the screen is fully put together; the manager is expected to overrule it at
    // start-up.
    root->SetActive(t.startsActive);
    return root;
  };
}

class ScreenManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    gActivations.clear();
    gClicks.clear();
    // The expected positions in the animation tests are worked out from this size.
    Engine::Get().Service<UiSystem>().SetScreenSize({1920, 1080});
  }
  void TearDown() override { Engine::Reset(); }

  // Builds the menu scene with a screen manager over these templates and runs its start-up.
  void StartWith(std::vector<ScreenTemplate> templates) {
    // The builder copies the templates because it outlives this call: loading scene 0 a second
    // time runs it again.
    Engine::Get().scenes().Register(0, "menu", [templates](Scene&) {
      auto* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
      manager->MyCanvas = [](Transform* parent) { return CreateCanvas("Canvas", parent); };
      for (const ScreenTemplate& t : templates) manager->UIScreens.push_back({t.name, MakeTemplate(t)});
    });
    Engine::Get().scenes().LoadScene(0);
    // One frame lets the manager start, create its screens and show the splash.
    Frame();
  }
  static void Frame(float dt = 1.0f / 60.0f) { Engine::Get().Frame(dt); }
  static UIManager& Manager() { return *UIManager::Instance(); }
  // Asks the objects themselves whether they are active, not the manager, so the manager's
  // bookkeeping is not checked against itself.
  static std::vector<GameScreens> Showing() {
    std::vector<GameScreens> out;
    for (auto& [name, screen] : Manager().UIScreensReferences)
      if (screen->gameObject()->activeSelf()) out.push_back(name);
    return out;
  }
  static void Tap(glm::vec2 at) { Engine::Get().Service<UiInput>().Tap(at); }
  // Needs a screen that exists and was made by MakeTemplate, since it looks the panel up by name.
  static RectTransform* PanelOf(GameScreens name) {
    return RectOf(Manager().Screen(name)->transform().Find("panel")->gameObject());
  }

  // Mixes visible and hidden templates on purpose, with the splash itself hidden, to show that the
  // template's setting does not decide what appears. Settings comes after the main screen, which
  // puts it on top.
  const std::vector<ScreenTemplate> menu{{GameScreens::MainScreen},
                                         {GameScreens::SettingsScreen, false},
                                         {GameScreens::QuitGameScreen, true},
                                         {GameScreens::SplashScreen, false}};
};

TEST_F(ScreenManagerTest, AfterStartUpOnlyTheSplashShowsWhateverTheTemplatesOwnVisibility) {
  StartWith(menu);
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::SplashScreen});
  // Compares the whole map, so a screen that was active for even a moment during creation would
  // show up as an extra entry.
  EXPECT_EQ(gActivations, (std::map<GameScreens, int>{{GameScreens::SplashScreen, 1}}))
      << "screens are created hidden: only the splash ran an activation";
  EXPECT_EQ(Manager().Screen(GameScreens::QuitGameScreen)->MyName, GameScreens::QuitGameScreen);
  // The screens hang under the manager's canvas, which survives scene loads with it.
  ASSERT_NE(Manager().canvas(), nullptr);
  // Parenting under the manager is what carries the canvas, and the screens with it, from one
  // scene to the next.
  EXPECT_EQ(Manager().canvas()->transform().parent(), &Manager().transform());
  EXPECT_EQ(Manager().Screen(GameScreens::MainScreen)->transform().parent(), &Manager().canvas()->transform());
}

TEST_F(ScreenManagerTest, AScreenShownOnTopLeavesTheOneBeneathShowingAndHidingItRevealsItUnchanged) {
  StartWith(menu);
  Manager().ActivateSpecificScreen(GameScreens::MainScreen);
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::MainScreen});

  Manager().ActivateScreen(GameScreens::SettingsScreen);
  EXPECT_EQ(Showing(), (std::vector<GameScreens>{GameScreens::MainScreen, GameScreens::SettingsScreen}));
  // A second call on a screen already showing must be a no-op; otherwise its activation count
  // would be 2.
  Manager().ActivateScreen(GameScreens::SettingsScreen);
  EXPECT_EQ(gActivations[GameScreens::SettingsScreen], 1) << "showing a showing screen runs nothing again";

  Manager().HideScreen(GameScreens::SettingsScreen);
  // Hiding a hidden screen is likewise harmless.
  Manager().HideScreen(GameScreens::SettingsScreen);
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::MainScreen});
  EXPECT_EQ(gActivations[GameScreens::MainScreen], 1) << "the menu beneath was never hidden";
  EXPECT_EQ(gActivations[GameScreens::SettingsScreen], 1);
}

TEST_F(ScreenManagerTest, ShowingAScreenAloneThatAlreadyShowsAloneReplaysItsActivationAndEntryAnimation) {
  StartWith({{GameScreens::MainScreen, true, ScreenAnimations::MoveScreen}, {GameScreens::SplashScreen}});
  Manager().ActivateSpecificScreen(GameScreens::MainScreen);
  RectTransform* panel = PanelOf(GameScreens::MainScreen);
  // Checked before any frame has run: the panel must be at its start in the very call that shows
  // the screen, or it would flash at its resting place first.
  EXPECT_FLOAT_EQ(panel->transform().position().y, -500.0f) << "jumps to the start at once";
  // Longer than the one-second animation, so this also shows that it stops at the end value and
  // does not overshoot.
  Frame(1.5f);
  EXPECT_EQ(panel->anchoredPosition(), glm::vec3(0.0f));

  // Unlike ActivateScreen, which ignores a showing screen, this call hides and shows it again, so
  // the count goes to 2 and the panel returns to its start.
  Manager().ActivateSpecificScreen(GameScreens::MainScreen);
  EXPECT_EQ(gActivations[GameScreens::MainScreen], 2);
  EXPECT_FLOAT_EQ(panel->transform().position().y, -500.0f);
}

TEST_F(ScreenManagerTest, EntryAnimationsGlideFromTheStartToTheEndEachTimeAScreenIsShown) {
  StartWith({{GameScreens::MainScreen, true, ScreenAnimations::None},
             {GameScreens::SettingsScreen, true, ScreenAnimations::MoveScreen},
             {GameScreens::QuitGameScreen, true, ScreenAnimations::ScaleScreen},
             {GameScreens::SplashScreen}});
  Manager().ActivateScreen(GameScreens::MainScreen);
  Manager().ActivateScreen(GameScreens::SettingsScreen);
  Manager().ActivateScreen(GameScreens::QuitGameScreen);
  RectTransform* move = PanelOf(GameScreens::SettingsScreen);
  RectTransform* scale = PanelOf(GameScreens::QuitGameScreen);
  // The world start of -500 minus the centre at 540 gives -1040 in anchored terms.
  EXPECT_NEAR(move->anchoredPosition().y, -1040.0f, 1e-3f);
  EXPECT_EQ(scale->transform().localScale(), glm::vec3(0.0f));

  // Half of the one-second animation. The glide is linear, so the move stands at -520, half of
  // -1040, and the scale at 0.5.
  Frame(0.5f);
  EXPECT_NEAR(move->anchoredPosition().y, -520.0f, 1e-3f);
  EXPECT_NEAR(scale->transform().localScale().x, 0.5f, 1e-5f);
  Frame(0.5f);
  EXPECT_EQ(move->anchoredPosition(), glm::vec3(0.0f));
  EXPECT_EQ(scale->transform().localScale(), glm::vec3(1.0f));
  // With no animation the screen stays where its template put it.
  EXPECT_EQ(PanelOf(GameScreens::MainScreen)->anchoredPosition(), glm::vec3(0.0f));
  // The resting position alone would not prove this, as an animation could also end there.
  EXPECT_FALSE(Tweens::IsTweening(PanelOf(GameScreens::MainScreen)->gameObject()));

  // Hidden and shown again: the glide starts over.
  Manager().HideScreen(GameScreens::SettingsScreen);
  // Showing the screen again must restart from the beginning, not carry on from where the last run
  // ended.
  Manager().ActivateScreen(GameScreens::SettingsScreen);
  EXPECT_NEAR(move->anchoredPosition().y, -1040.0f, 1e-3f);
}

TEST_F(ScreenManagerTest, LaterScreensInTheListAreDrawnOverEarlierOnesWhicheverWasShownLast) {
  StartWith(menu);
  Manager().ActivateSpecificScreen(GameScreens::MainScreen);
  Manager().ActivateScreen(GameScreens::SettingsScreen);
  // The close buttons of both screens lie under this point, so the recorded name tells which one
  // is on top.
  Tap({960, 540});
  EXPECT_EQ(gClicks, std::vector<std::string>{"SettingsScreen"});

  // The menu shown afresh over the settings screen still lies beneath it.
  Manager().HideScreen(GameScreens::MainScreen);
  // Drawing order comes from the place in the list, so being shown last does not lift the menu
  // above the settings.
  Manager().ActivateScreen(GameScreens::MainScreen);
  Tap({960, 540});
  EXPECT_EQ(gClicks.back(), "SettingsScreen");
  EXPECT_EQ(Manager().TopmostScreen(), GameScreens::SettingsScreen) << "keys and pads speak to the one taps reach";

  // Both screens share one canvas, hence a single list. The roots and panels draw nothing, which
  // leaves the two buttons.
  auto lists = Engine::Get().Service<UiSystem>().BuildDrawLists();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].commands().size(), 2u) << "one close button per showing screen";
  Manager().HideScreen(GameScreens::SettingsScreen);
  Tap({960, 540});
  EXPECT_EQ(gClicks.back(), "MainScreen");
  EXPECT_EQ(Manager().TopmostScreen(), GameScreens::MainScreen);
  Manager().HideScreen(GameScreens::MainScreen);
  // With nothing showing there is no topmost screen, and callers have to be ready for the empty
  // result.
  EXPECT_EQ(Manager().TopmostScreen(), std::nullopt);
}

TEST_F(ScreenManagerTest, HandlersAreReachedThroughTheRegistry) {
  StartWith(menu);
  TestScreenHandler* h = Manager().Handler<TestScreenHandler>(GameScreens::QuitGameScreen);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->screen, GameScreens::QuitGameScreen);

  // Asking for a type the screen does not carry gives null and a message naming the screen, rather
  // than a wrongly typed pointer.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Manager().Handler<UIManager>(GameScreens::QuitGameScreen), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("QuitGameScreen"), std::string::npos);
}

TEST_F(ScreenManagerTest, ANameListedTwiceStopsTheCreationOfTheScreensAfterItWithOneLine) {
  testing::internal::CaptureStderr();
  // The third entry repeats the first. Settings is placed after it to show that creation stops
  // there and does not merely skip the duplicate.
  StartWith({{GameScreens::MainScreen},
             {GameScreens::SplashScreen},
             {GameScreens::MainScreen},
             {GameScreens::SettingsScreen}});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("MainScreen is listed twice"), std::string::npos) << err;
  // Counting line ends makes sure that the problem is reported once and that no follow-up errors
  // come after it.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(Manager().UIScreensReferences.size(), 2u);
  EXPECT_EQ(Manager().UIScreensReferences.count(GameScreens::SettingsScreen), 0u);
  EXPECT_EQ(Manager().canvas()->transform().childCount(), 2) << "the duplicate and what follows are not created";
  // The splash was created before the duplicate, so start-up still completes with it.
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::SplashScreen});
}

TEST_F(ScreenManagerTest, ANameWithNoScreenIsReportedAndTheOperationGoesNoFurther) {
  StartWith(menu);
  Manager().ActivateSpecificScreen(GameScreens::MainScreen);
  Manager().ActivateScreen(GameScreens::SettingsScreen);

  testing::internal::CaptureStderr();
  // Nothing is listed under this name in the menu templates. Both calls must report it and leave
  // the showing screens as they were, giving two lines in all.
  Manager().ActivateScreen(GameScreens::GarageScreen);
  Manager().HideScreen(GameScreens::GarageScreen);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("no screen is registered under GarageScreen"), std::string::npos) << err;
  EXPECT_EQ(Showing(), (std::vector<GameScreens>{GameScreens::MainScreen, GameScreens::SettingsScreen}));

  testing::internal::CaptureStderr();
  // Hiding the others comes before the lookup fails, so an unknown name here leaves an empty
  // window, unlike the two calls above.
  Manager().ActivateSpecificScreen(GameScreens::GarageScreen);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("GarageScreen"), std::string::npos);
  EXPECT_TRUE(Showing().empty()) << "every screen hidden, none shown";
}

TEST_F(ScreenManagerTest, TheScreensSurviveASceneLoadAndTheNextScenesManagerStandsDown) {
  StartWith(menu);
  Manager().ActivateSpecificScreen(GameScreens::MainScreen);
  // Kept to compare identity after the load: an equal-looking new canvas would not do.
  GameObject* canvas = Manager().canvas();
  Engine::Get().scenes().LoadScene(0);  // the menu scene again, with a manager of its own
  Frame();
  ASSERT_TRUE(UIManager::HasInstance());
  EXPECT_EQ(Manager().canvas(), canvas);
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::MainScreen}) << "no second splash";
  // A second manager that started up fully would have run the splash again and made this 2.
  EXPECT_EQ(gActivations[GameScreens::SplashScreen], 1);
}

TEST_F(ScreenManagerTest, AnEntryAnimationWithNoRectangleIsReportedNotFollowed) {
  testing::internal::CaptureStderr();
  // The animation helper is called directly, as a screen with no rectangle assigned would reach
  // it. It must report one line and return without using the null pointer.
  ScreenAnimation::MoveScreen(nullptr, 1.0f, glm::vec3(0.0f), glm::vec3(1.0f), Ease::Linear);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
