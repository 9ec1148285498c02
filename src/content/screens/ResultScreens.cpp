// The screens that interrupt or end a level: pause, level passed and level failed. Each is a
// card over a dimmed game, popping in; none of their buttons plays a sound.
#include <algorithm>
#include <string>
#include <vector>

#include "content/screens/HudReadouts.h"
#include "content/screens/LevelScreens.h"
#include "content/ui/CentredRow.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/levels/GamePausedScreenHandler.h"
#include "game/levels/LevelFailedScreenHandler.h"
#include "game/levels/LevelPassedScreenHandler.h"
#include "game/screens/GameScreen.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

// Over a level the cards arrive a touch slower and from further than the menus' cards.
constexpr PopInSpec kResultPopIn{0.3f, 0.8f};

// A row of big round buttons with captions, centred along the card's bottom.
struct RoundSpec {
  const char* name;
  const char* caption;
  uint32_t icon;
  Swatch swatch;
  float size;
};
// Two passes: the first finds the row's full width and its tallest button, the second places the
// buttons from the left edge rightwards. The returned parts keep the order of recipes and the
// callers bind clicks by index, so reordering a list means changing its row[n] lines too.
std::vector<ButtonParts> ButtonRow(engine::Transform* card, const std::vector<RoundSpec>& recipes, float bottom) {
  std::vector<ButtonParts> out;
  const float gap = 64.0f;
  float total = 0.0f, tallest = 0.0f;
  for (const RoundSpec& s : recipes) {
    total += s.size;
    tallest = std::max(tallest, s.size);
  }
  // Gaps lie only between buttons. The pause screen's 96, 120, 96 and 96 add up to 408, and three
  // gaps of 64 make 600, so its row runs from -300 to 300.
  total += gap * static_cast<float>(recipes.size() - 1);
  float x = -total * 0.5f;
  for (const RoundSpec& s : recipes) {
    // Pinned by their bottom middle; smaller ones centred on the tallest.
    const glm::vec2 at{x + s.size * 0.5f, bottom + (tallest - s.size) * 0.5f};
    // x is the button's left edge but the rect is placed by its middle, hence the half size in at.
    // On the pause screen the second button starts at -140 and is 120 wide, so it goes to -80; the
    // 96 px ones stand (120 - 96) / 2 = 12 px above the row's bottom.
    out.push_back(RoundButton(s.name, card, RectAt({0.5f, 0.0f}, at, {s.size, s.size}), s.icon, s.swatch, s.caption,
                              palette::Ink));
    x += s.size + gap;
  }
  return out;
}

// The three stars, lit by the handler for those the pass earned; under the heading, one line
// for each saying what earned or missed it.
void Stars(engine::Transform* card, float y, game::LevelPassedScreenHandler* h) {
  // The three arrays are read together by index, left star first. With y at -70 the outer stars
  // hang from 70 to 134 px below the card's top and the middle one from 56 to 140, so their
  // centres stay nearly level although the middle star is bigger.
  const float sizes[] = {64.0f, 84.0f, 64.0f};
  const float xs[] = {-96.0f, 0.0f, 96.0f};
  const float lift[] = {0.0f, 14.0f, 0.0f};
  for (int i = 0; i < 3; ++i)
    h->stars[static_cast<size_t>(i)] =
        IconImage("Star", card, RectAt({0.5f, 1.0f}, {xs[i], y + lift[i]}, {sizes[i], sizes[i]}), icons::Star,
                  palette::Accent.face);
  // The screen is built once and serves more than one result, so the handler gets both the earned
  // and the missed colours instead of a fixed look.
  h->starEarnedColor = palette::Accent.face;
  h->starMissedColor = palette::CardLine;
  h->lineEarnedColor = palette::Go.lip;
  h->lineMissedColor = palette::Stop.lip;
}

// The labels start empty and reach the handler under the same indices as h->stars, so line i
// belongs to star i. Each is 26 px high at a step of 28; from -222 the three take 222 to 304 px
// below the card's top.
void StarLines(engine::Transform* card, float y, game::LevelPassedScreenHandler* h) {
  for (int i = 0; i < 3; ++i)
    h->starLines[static_cast<size_t>(i)] = Label("StarLine", card, RectAt({0.5f, 1.0f}, {0, y - 28.0f * i}, {580, 26}),
                                                 "", {style::kCaptionSize, palette::InkSoft, style::kButtonFont});
}

}  // namespace

engine::GameObject* BuildGamePausedScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("GamePausedScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::GamePausedScreenHandler>();
  // Made before the card, because later siblings draw over earlier ones: the scrim has to dim the
  // game and not the card.
  Scrim(&screen->transform());
  engine::UiImage* card = Card("PausedCard", &screen->transform(), engine::RectCentered({760, 380}, {0, -10}));
  CardTitle(card, "PAUSED", icons::Pause, palette::Primary);
  BuildPausedLevelLine(screen, &card->transform());
  Label("Hint", &card->transform(), RectAt({0.5f, 1.0f}, {0, -86}, {560, 34}), "Take a breath - the car will wait.",
        {style::kBodySize, palette::InkSoft, style::kBodyFont});
  std::vector<ButtonParts> row = ButtonRow(&card->transform(),
                                           {{"HomeButton", "HOME", icons::Home, palette::Neutral, 96.0f},
                                            {"ResumeButton", "RESUME", icons::Play, palette::Go, 120.0f},
                                            {"RestartButton", "RESTART", icons::Repeat, palette::Warm, 96.0f},
                                            {"ShowMeButton", "SHOW ME", icons::Eye, palette::Violet, 96.0f}},
                                           64.0f);
  // The lambdas keep a plain pointer to the handler, which is a component of the same screen the
  // buttons stand on.
  row[0].button->Bind("onHomeButtonClick", [h] { h->onHomeButtonClick(); });
  row[1].button->Bind("onResumeButtonClick", [h] { h->onResumeButtonClick(); });
  row[2].button->Bind("onRestartButtonClick", [h] { h->onRestartButtonClick(); });
  row[3].button->Bind("onShowMeButtonClick", [h] { h->onShowMeButtonClick(); });
  // Index 1 is RESUME in the list above; it has to move with that entry.
  gameScreen->mainButton = row[1].button;
  PopIn(gameScreen, card, kResultPopIn);
  return screen;
}

engine::GameObject* BuildLevelPassedScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("LevelPassedScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::LevelPassedScreenHandler>();
  Scrim(&screen->transform());
  engine::UiImage* card = Card("PassedCard", &screen->transform(), engine::RectCentered({640, 510}, {0, -10}));
  CardTitle(card, "LEVEL PASSED", icons::Trophy, palette::Go);
  Stars(&card->transform(), -70.0f, h);
  h->hint = Label("Hint", &card->transform(), RectAt({0.5f, 1.0f}, {0, -176}, {580, 40}), "Parked to perfection!",
                  {style::kHeadingSize, palette::Ink, style::kTitleFont});
  StarLines(&card->transform(), -222.0f, h);
  std::vector<ButtonParts> row = ButtonRow(&card->transform(),
                                           {{"HomeButton", "HOME", icons::Home, palette::Neutral, 96.0f},
                                            {"RestartButton", "RESTART", icons::Repeat, palette::Warm, 96.0f},
                                            {"NextButton", "NEXT", icons::StepForward, palette::Go, 120.0f}},
                                           58.0f);
  row[0].button->Bind("OnHomeButtonClick", [h] { h->OnHomeButtonClick(); });
  row[1].button->Bind("OnRestartButtonClick", [h] { h->OnRestartButtonClick(); });
  row[2].button->Bind("OnNextButtonClick", [h] { h->OnNextButtonClick(); });
  h->nextButton = row[2].object();
  gameScreen->mainButton = row[2].button;
  PopIn(gameScreen, card, kResultPopIn);
  return screen;
}

engine::GameObject* BuildLevelFailedScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("LevelFailedScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::LevelFailedScreenHandler>();
  Scrim(&screen->transform());
  engine::UiImage* card = Card("FailedCard", &screen->transform(), engine::RectCentered({600, 400}, {0, -10}));
  CardTitle(card, "LEVEL FAILED", icons::Times, palette::Stop);
  IconDisc("Crash", &card->transform(), RectAt({0.5f, 1.0f}, {0, -64}, {92, 92}), icons::Car, palette::Stop);
  engine::Text* hint =
      Label("Hint", &card->transform(), RectAt({0.5f, 1.0f}, {0, -176}, {540, 36}), "You hit an obstacle. Try again!",
            {style::kHeadingSize - 4.0f, palette::Ink, style::kTitleFont});
  BuildStruckObstacleCard(screen, &card->transform(), hint);
  // Show me joins the row from the second failure in a row; the row stays centred either way.
  engine::GameObject* buttons = Group("Buttons", &card->transform(), engine::RectFill());
  // The group holds the buttons alone, so centring the row leaves the card's title, disc and hint
  // where they are.
  buttons->AddComponent<CentredRow>();
  std::vector<ButtonParts> row = ButtonRow(&buttons->transform(),
                                           {{"HomeButton", "HOME", icons::Home, palette::Neutral, 96.0f},
                                            {"RestartButton", "RESTART", icons::Repeat, palette::Warm, 120.0f},
                                            {"ShowMeButton", "SHOW ME", icons::Eye, palette::Violet, 96.0f}},
                                           58.0f);
  row[0].button->Bind("OnHomeButtonClick", [h] { h->OnHomeButtonClick(); });
  row[1].button->Bind("OnRestartButtonClick", [h] { h->OnRestartButtonClick(); });
  row[2].button->Bind("onShowMeButtonClick", [h] { h->onShowMeButtonClick(); });
  h->showMeButton = row[2].object();
  // ButtonRow placed all three as if shown: Home at -172, Restart at 0, Show me at 172. With Show
  // me off, the other two span -220 to 60, 80 px left of centre, which is what CentredRow has to
  // even out.
  row[2].object()->SetActive(false);
  gameScreen->mainButton = row[1].button;
  PopIn(gameScreen, card, kResultPopIn);
  return screen;
}

}  // namespace content
