// The HUD over a running level: pause and settings at the top left, the engine and headlights
// buttons under them with the engine-off hint, and the level-passed loading window at the top
// centre; the speed, gear and level banner come from HudReadouts.
#include "content/screens/HudReadouts.h"
#include "content/screens/CoachPrompts.h"
#include "content/screens/LevelArt.h"
#include "content/screens/LevelScreens.h"
#include "content/screens/SensorsHud.h"
#include "content/screens/ShowMeBadge.h"
#include "content/ui/Art.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/levels/EngineHint.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/StruckObstacle.h"
#include "game/levels/LevelRunRecorder.h"
#include "game/screens/GameScreen.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

constexpr float kRound = style::kRoundButton;

// A round button whose whole face is a state picture (the handler swaps it).
engine::Button* FaceButton(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                           const engine::SpritePtr& face) {
  engine::Button* button = engine::CreateButton(name, parent, def, glm::vec4(1.0f), face);
  button->colors.pressedColor = {0.82f, 0.82f, 0.86f, 1.0f};
  return button;
}

void BuildLoadingWindow(engine::Transform* root, game::GamePlayScreenHandler* h) {
  LevelArt& art = LevelArt::Get();
  // Small, at the top centre: the car sits in the middle of every view and the bay ahead of it,
  // so the ring covers neither while it fills. Its parts keep their proportions of a 280 dial.
  const float d = 124.0f, k = d / 280.0f;
  engine::GameObject* window =
      Group("LevelPassedLoadingWindow", root, RectAt({0.5f, 1.0f}, {0, -12}, {d + 160.0f, d + 44.0f}));
  engine::Transform* w = &window->transform();
  engine::GameObject* dial = Group("Dial", w, RectAt({0.5f, 1.0f}, {0, 0}, {d, d}));
  engine::Transform* t = &dial->transform();

  engine::UiImage* disc = engine::CreateImage("Backdrop", t, engine::RectFill(), Hex(0x0B1530, 0.72f));
  disc->cornerRadius = d * 0.5f;
  disc->raycastTarget = false;
  engine::CreateImage("RingTrack", t, engine::RectFill(), glm::vec4(1.0f), art.RingTrack())->raycastTarget = false;
  engine::UiImage* ring = engine::CreateImage("FillingOuter", t, engine::RectFill(), glm::vec4(1.0f), art.Ring());
  ring->type = engine::ImageType::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillOrigin = engine::UiFillOrigin::RadialTop;
  ring->raycastTarget = false;
  engine::UiImage* outer = engine::CreateImage("RotateLoader1", t, engine::RectFill(-10.0f * k),
                                               glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), art.Spinner(true));
  outer->raycastTarget = false;
  engine::UiImage* inner =
      engine::CreateImage("RotateLoader2", t, engine::RectFill(46.0f * k), Hex(0xFFC928, 0.9f), art.Spinner(false));
  inner->raycastTarget = false;
  IconDisc("Logo", t, engine::RectCentered({110 * k, 110 * k}), icons::Car,
           {palette::Accent.face, palette::Accent.lip, Hex(0x1D2B4F)});
  engine::UiImage* glow = engine::CreateImage("LogoGlow", t, engine::RectCentered({170 * k, 170 * k}),
                                              glm::vec4(1.0f, 0.95f, 0.6f, 0.85f), Art::Get().Glow());
  glow->type = engine::ImageType::Filled;
  glow->fillMethod = engine::FillMethod::Radial360;
  glow->fillOrigin = engine::UiFillOrigin::RadialTop;
  glow->raycastTarget = false;

  Label("Hint", w, RectAt({0.5f, 0.0f}, {0, 0}, {d + 160.0f, 36}), "HOLD STILL...",
        {style::kBodySize + 2.0f, palette::InkOnColour, style::kTitleFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, true});

  h->levelPassedloadingWindow = window;
  h->fillingOuterImage = ring;
  h->logoGlowImage = glow;
  h->rotateLoader1 = outer->gameObject();
  h->rotateLoader2 = inner->gameObject();
}

}  // namespace

engine::GameObject* BuildGamePlayScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("GamePlayScreen", canvas);
  screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::GamePlayScreenHandler>();
  engine::Transform* root = &screen->transform();

  // The minimap takes the top left and the driving controls the bottom corners: the HUD's
  // buttons stand along the right edge, above the camera button.
  ButtonParts pause = RoundButton("PauseButton", root, RectAt({1, 1}, {-style::kEdge, -style::kEdge}, {kRound, kRound}),
                                  icons::Pause, palette::Primary);
  pause.button->Bind("OnPauseButtonClick", [h] { h->OnPauseButtonClick(); });
  ButtonParts settings = RoundButton(
      "SettingsButton", root, RectAt({1, 1}, {-(style::kEdge + kRound + style::kM), -style::kEdge}, {kRound, kRound}),
      icons::Cog, palette::Neutral);
  settings.button->Bind("OnSettingsButtonClick", [h] { h->OnSettingsButtonClick(); });
  h->pauseButton = pause.object();
  h->settingsButton = settings.object();

  LevelArt& art = LevelArt::Get();
  h->engineOnTexture = art.RoundFace(icons::PowerOff, palette::Go.face, palette::Go.lip, false);
  h->engineOffTexture = art.RoundFace(icons::PowerOff, palette::Stop.face, palette::Stop.lip, false);
  h->headLightsOnTexture = art.RoundFace(icons::Lightbulb, palette::Accent.face, palette::Accent.lip, false);
  h->headLightsOffTexture = art.RoundFace(icons::Lightbulb, palette::Off.face, palette::Off.lip, true);
  const float column = -style::kEdge;
  // Pivoted at its centre, so the engine-off hint's pulse swells it in place.
  engine::RectDef engineRect = RectAt({1, 1}, {column - kRound * 0.5f, -128 - kRound * 0.5f}, {kRound, kRound});
  engineRect.pivot = {0.5f, 0.5f};
  engine::Button* engineButton = FaceButton("EngineButton", root, engineRect, h->engineOffTexture);
  engineButton->Bind("OnEngineButtonClick", [h] { h->OnEngineButtonClick(); });
  Label("EngineCaption", &engineButton->transform(), RectAt({0.5f, 0.0f}, {0, -16}, {140, 24}), "ENGINE",
        {style::kCaptionSize, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, true});
  engine::Button* lightsButton =
      FaceButton("HeadLightsButton", root, RectAt({1, 1}, {column - kRound - style::kM, -128}, {kRound, kRound}),
                 h->headLightsOffTexture);
  lightsButton->Bind("OnHeadLightsButtonClick", [h] { h->OnHeadLightsButtonClick(); });
  Label("LightsCaption", &lightsButton->transform(), RectAt({0.5f, 0.0f}, {0, -16}, {140, 24}), "LIGHTS",
        {style::kCaptionSize, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, true});
  h->engineButton = engineButton;
  h->headLightsButton = lightsButton;

  // Under the ENGINE caption, clear of the car in the middle and the pedals at the bottom.
  engine::UiImage* hint = engine::CreateImage(
      "EngineHint", root, RectAt({1, 1}, {column, -128 - kRound - 34}, {260, 44}), Hex(0x0B1530, 0.8f));
  hint->cornerRadius = 22.0f;
  hint->raycastTarget = false;
  Label("EngineHintText", &hint->transform(), engine::RectFill(), game::EngineHint::kText,
        {style::kBodySize, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, false});
  hint->gameObject()->SetActive(false);
  auto* engineHint = screen->AddComponent<game::EngineHint>();
  engineHint->hud = h;
  engineHint->engineButton = engineButton->gameObject();
  engineHint->hint = hint->gameObject();

  BuildLoadingWindow(root, h);
  BuildHudReadouts(screen, root);
  BuildCoachPrompts(screen, h, engineHint);
  screen->AddComponent<game::StruckObstacle>();
  BuildSensorsHud(screen);
  BuildShowMeBadge(screen);
  screen->AddComponent<game::LevelRunRecorder>();  // the drive's time and gear changes, for its stars
  return screen;
}

}  // namespace content
