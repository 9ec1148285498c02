// The level list of one category: a card of 24 tiles, eight to a row, each with its number.
#include <string>

#include "content/screens/CategoryTrackPrefetch.h"
#include "content/screens/LevelArt.h"
#include "content/screens/LevelScreens.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/AdvanceLevelsScreenHandler.h"
#include "game/levels/BeginnerLevelsScreenHandler.h"
#include "game/levels/ExpertLevelsScreenHandler.h"
#include "game/levels/IntermediateLevelsScreenHandler.h"
#include "game/screens/GameScreen.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

struct CategoryFace {
  const char* screenName;
  const char* title;
  uint32_t icon;
};
// Indexed by category - 1, so the order must match the cases of AddHandler and the numbers passed
// by the four builders at the end.
constexpr CategoryFace kFaces[4] = {
    {"BeginnerLevelsScreen", "BEGINNER", icons::Leaf},
    {"IntermediateLevelsScreen", "INTERMEDIATE", icons::Road},
    {"AdvanceLevelsScreen", "ADVANCE", icons::Bolt},
    {"ExpertLevelsScreen", "EXPERT", icons::Fire},
};

// Adds the handler class of the category and returns it as the common base, which is all the
// builder needs to fill in sprites, buttons and badges. Category 4 takes the default branch.
game::LevelsScreenHandler* AddHandler(engine::GameObject* screen, int category) {
  switch (category) {
    case 1: return screen->AddComponent<game::BeginnerLevelsScreenHandler>();
    case 2: return screen->AddComponent<game::IntermediateLevelsScreenHandler>();
    case 3: return screen->AddComponent<game::AdvanceLevelsScreenHandler>();
    default: return screen->AddComponent<game::ExpertLevelsScreenHandler>();
  }
}

// The grid's height counts three rows as a plain number, 24 tiles at eight to a row. Another
// column count needs that number changed with it, or the card and the well no longer fit the
// tiles.
constexpr int kColumns = 8;
constexpr float kTile = 100.0f;
constexpr float kGap = 18.0f;

// Under a tile's number: a passed level's three stars on a dark pill (readable on the gold
// face), or, on the next level to play, a play mark and a ring around the tile.
game::LevelsScreenHandler::LevelBadge BuildBadge(engine::Button* button) {
  // Builds both marks for every tile and leaves both inactive, so a new tile shows neither until
  // its badge's objects are switched on. The references returned here are what the handler has to
  // work with.
  game::LevelsScreenHandler::LevelBadge badge;
  engine::Transform* tile = &button->transform();
  engine::UiImage* pill =
      engine::CreateImage("Stars", tile, RectAt({0.5f, 0.0f}, {0, 10}, {74, 24}), Hex(0x3A2A00, 0.78f));
  pill->cornerRadius = 12.0f;
  // The marks lie on top of the button, so none of them takes raycasts: a press on a star or on
  // the play mark is meant for the tile beneath.
  pill->raycastTarget = false;
  for (int s = 0; s < 3; ++s) {
    // Centres at -22, 0 and 22 with stars 18 wide leave 4 between them; the row is 62 wide in a
    // pill of 74.
    engine::UiImage* star =
        IconImage("Star", &pill->transform(), RectAt({0.5f, 0.5f}, {-22.0f + 22.0f * s, 0}, {18, 18}), icons::Star);
    star->raycastTarget = false;
    badge.stars[static_cast<size_t>(s)] = star;
  }
  badge.starsRow = pill->gameObject();
  pill->gameObject()->SetActive(false);

  engine::GameObject* next = Group("Next", tile, engine::RectFill());
  // Green, as the play mark: the focus ring is the gold one.
  HighlightRing("Ring", &next->transform(), 7.0f, 22.0f)->outlineColor = palette::Go.face;
  engine::UiImage* play =
      engine::CreateImage("Play", &next->transform(), RectAt({0.5f, 0.0f}, {0, 10}, {52, 24}), palette::Go.face);
  play->cornerRadius = 12.0f;
  play->raycastTarget = false;
  IconImage("Mark", &play->transform(), engine::RectCentered({14, 14}, {1, 0}), icons::Play)->raycastTarget = false;
  badge.nextHighlight = next;
  next->SetActive(false);
  return badge;
}

}  // namespace

// `category` must be 1 to 4, as it indexes kFaces without a check. The handler is added before the
// tiles because the loop reads its locked sprite and stores each button and badge in it.
engine::GameObject* BuildLevelsScreen(engine::Transform* canvas, int category) {
  const CategoryFace& face = kFaces[category - 1];
  const Swatch swatch = CategorySwatch(category);
  engine::GameObject* screen = ScreenRoot(face.screenName, canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  game::LevelsScreenHandler* h = AddHandler(screen, category);
  screen->AddComponent<CategoryTrackPrefetch>()->category = category;
  Scrim(&screen->transform());

  // 8 * 100 + 7 * 18 = 926 wide and 3 * 100 + 2 * 18 = 336 high. The well adds 40 to each, a
  // margin of 20 all round, and the card adds room for the title, the hint and the frame.
  const float gridW = kColumns * kTile + (kColumns - 1) * kGap;
  const float gridH = 3 * kTile + 2 * kGap;
  engine::UiImage* card = Card(face.screenName + std::string("Card"), &screen->transform(),
                               engine::RectCentered({gridW + 112.0f, gridH + 184.0f}, {0, 16}));
  CardTitle(card, face.title, face.icon, swatch);
  Label("Hint", &card->transform(), RectAt({0.5f, 1.0f}, {0, -62}, {gridW, 30}), "CHOOSE A LEVEL",
        {style::kCaptionSize, palette::InkSoft, style::kButtonFont});
  engine::UiImage* well =
      Well("Levels", &card->transform(), engine::RectCentered({gridW + 40.0f, gridH + 40.0f}, {0, -22}));

  LevelArt& art = LevelArt::Get();
  // The handler keeps both faces, as sprites shared by all the lists. Every tile is created with
  // the locked one, so these must be set before the loop.
  h->levelUnlockedSprite = art.LevelUnlocked();
  h->levelLockedSprite = art.LevelLocked();
  h->starEarnedColor = palette::Accent.face;
  h->starMissedColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.3f);
  for (int n = 1; n <= 24; ++n) {
    // Turns the number, counted from 1, into a place in the grid: level 10 gives column 1, row 1,
    // at (138, -138) from the well's top left corner. Y is negative because it is measured down
    // from the top.
    const int col = (n - 1) % kColumns, row = (n - 1) / kColumns;
    const glm::vec2 at{20.0f + col * (kTile + kGap), -20.0f - row * (kTile + kGap)};
    engine::Button* button =
        engine::CreateButton("Level" + std::to_string(n), &well->transform(), RectAt({0, 1}, at, {kTile, kTile}),
                             glm::vec4(1.0f), h->levelLockedSprite);
    button->colors.pressedColor = {0.85f, 0.85f, 0.88f, 1.0f};
    // The number is the button's first child.
    Label("Number", &button->transform(), engine::RectCentered({kTile, kTile - 20.0f}, {0, 4}), std::to_string(n),
          {36.0f, glm::vec4(1.0f), style::kTitleFont});
    // `n` is the number within this category, 1 to 24, and is copied into the callback, since the
    // loop variable is gone when the button is pressed. `h` sits on the same screen as the button.
    button->Bind("onLevelButtonClick", n, [h, n] { h->onLevelButtonClick(n); });
    // Buttons and badges are added in step, so index n - 1 means level n in both lists. The badge
    // is built after the label, which keeps the number as the first child.
    h->levelButtons.push_back(button->gameObject());
    h->levelBadges.push_back(BuildBadge(button));
    if (n == 1) gameScreen->mainButton = button;
  }

  ButtonParts close = CloseButton(&card->transform());
  close.button->Bind("onCloseButtonClick", [h] { h->onCloseButtonClick(); });

  PopIn(gameScreen, card);
  return screen;
}

// These fix the category, so that each list can be built from the canvas alone, like the other
// screens.
engine::GameObject* BuildBeginnerLevelsScreen(engine::Transform* canvas) { return BuildLevelsScreen(canvas, 1); }
engine::GameObject* BuildIntermediateLevelsScreen(engine::Transform* canvas) { return BuildLevelsScreen(canvas, 2); }
engine::GameObject* BuildAdvanceLevelsScreen(engine::Transform* canvas) { return BuildLevelsScreen(canvas, 3); }
engine::GameObject* BuildExpertLevelsScreen(engine::Transform* canvas) { return BuildLevelsScreen(canvas, 4); }

}  // namespace content
