// The main menu: the game's name, the garage and the small round buttons on the left panel;
// the four categories on the right panel. The middle stays open on the 3D scene, and the
// bottom centre is the banner's.
#include <array>
#include <string>

#include "content/screens/ScreenTemplates.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiImage.h"
#include "game/levels/CategoryStarsTally.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainScreenHandler.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

struct Category {
  const char* name;
  uint32_t icon;
};
// Looked up with category - 1. The position also stands for the difficulty, as BuildCategory
// lights as many stars as the category's number.
constexpr std::array<Category, 4> kCategories{{
    {"BEGINNER", icons::Leaf},
    {"INTERMEDIATE", icons::Road},
    {"ADVANCE", icons::Bolt},
    {"EXPERT", icons::Fire},
}};

// The offsets are measured from the screen's top corners, left and right, so a negative y goes
// down and the right panel's negative x goes inwards.
constexpr glm::vec2 kLeftSize{260, 540};
constexpr glm::vec2 kLeftAt{style::kEdge, -style::kEdge};
constexpr glm::vec2 kRightSize{392, 512};
constexpr glm::vec2 kRightAt{-style::kEdge, -64};

// `dx` slides the resting rectangle sideways. Resting and waiting places come from the same
// function, so they differ in x alone and a panel moving between them keeps its height and size.
engine::RectDef LeftDef(float dx = 0.0f) { return RectAt({0, 1}, kLeftAt + glm::vec2(dx, 0), kLeftSize); }
engine::RectDef RightDef(float dx = 0.0f) { return RectAt({1, 1}, kRightAt + glm::vec2(dx, 0), kRightSize); }

void BuildLeftSide(engine::Transform* panel, game::MainScreenHandler* h) {
  // The game's name, on a card of its own so it reads over any sky.
  engine::UiImage* logo = Card("Logo", panel, RectAt({0, 1}, {0, 0}, {260, 100}));
  // Half of the card's height of 100, which rounds its ends fully.
  logo->cornerRadius = 50.0f;
  IconDisc("LogoBadge", &logo->transform(), RectAt({0, 0.5f}, {8, 0}, {84, 84}), icons::Car,
           {palette::Accent.face, palette::Accent.lip, palette::Primary.face});
  Label("LogoCar", &logo->transform(), RectAt({0, 0.5f}, {106, 17}, {150, 44}), "CAR",
        {40, palette::Ink, style::kTitleFont, engine::TextAlignH::Left});
  Label("LogoParking", &logo->transform(), RectAt({0, 0.5f}, {107, -20}, {150, 32}), "PARKING",
        {26, palette::Primary.face, style::kTitleFont, engine::TextAlignH::Left});

  ButtonParts garage = ActionButton("GarageButton", panel, RectAt({0, 1}, {0, -124}, {260, 96}),
                                    {"GARAGE", icons::Car, palette::Violet, 30});
  garage.button->Bind("onGarageButtonClick", [h] { h->onGarageButtonClick(); });

  // The small round buttons, two by two.
  auto round = [](int i) {
    // Numbers 0 to 3 fill two rows of two: the centres are (65, -300), (195, -300), (65, -428) and
    // (195, -428), a quarter and three quarters across the 260 wide panel. RectAt places the top
    // left corner here, so half of the 76 size is taken off to get there from the centre.
    const glm::vec2 centre{65.0f + 130.0f * (i % 2), -300.0f - 128.0f * (i / 2)};
    return RectAt({0, 1}, centre + glm::vec2(-38, 38), {76, 76});
  };
  ButtonParts settings = RoundButton("SettingsButton", panel, round(0), icons::Cog, palette::Primary, "SETTINGS");
  MusicButtonParts music = MusicButton(panel, round(1));
  ButtonParts about = RoundButton("AboutUsButton", panel, round(2), icons::InfoCircle, palette::Warm, "ABOUT");
  ButtonParts exit = RoundButton("ExitButton", panel, round(3), icons::PowerOff, palette::Stop, "EXIT");
  settings.button->Bind("onSettingsButtonClick", [h] { h->onSettingsButtonClick(); });
  music.button->Bind("onMusicButtonClick", [h] { h->onMusicButtonClick(); });
  about.button->Bind("onAboutUsButtonClick", [h] { h->onAboutUsButtonClick(); });
  exit.button->Bind("onExitButtonClick", [h] { h->onExitButtonClick(); });

  // The handler gets the icon's image along with both of its pictures, so the icon can be changed
  // without building the button again.
  h->musicButton = music.icon;
  h->musicOnSprite = music.onSprite;
  h->musicOffSprite = music.offSprite;
}

// One category button: its disc and name, its difficulty in stars, the stars earned in it, and its
// highlight ring.
engine::GameObject* BuildCategory(engine::Transform* card, int category, game::MainScreenHandler* h) {
  // `category` counts from 1 and must not go past 4, the size of the table.
  const Category& c = kCategories[category - 1];
  const Swatch swatch = CategorySwatch(category);
  // Tops at -52, -164, -276 and -388. Buttons 98 high in steps of 112 leave gaps of 14, and the
  // last ends at -486, inside the card's height of 512; a fifth would not fit.
  const float top = -52.0f - 112.0f * static_cast<float>(category - 1);
  ButtonParts b = PlainButton(std::string(c.name) + "Button", card, RectAt({0.5f, 1}, {0, top}, {344, 98}), swatch);
  // The name and the number together identify this button: BuildMainScreen looks up the first
  // category by the same pair, so the two places must change together.
  b.button->Bind("onlevelCategoryButtonClick", category, [h, category] { h->onlevelCategoryButtonClick(category); });
  engine::Transform* face = &b.face->transform();
  IconDisc("Icon", face, RectAt({0, 0.5f}, {14, 0}, {64, 64}), c.icon, {palette::Card, swatch.lip, swatch.face});
  Label("Name", face, RectAt({0, 0.5f}, {92, 14}, {210, 36}), c.name,
        {24, swatch.ink, style::kButtonFont, engine::TextAlignH::Left});
  // Category 3 gets three gold stars and one faint one. The four end at x 184, just short of the
  // pill with the earned stars at 196.
  for (int s = 0; s < 4; ++s)
    IconImage("Star", face, RectAt({0, 0.5f}, {92.0f + 24.0f * s, -20}, {20, 20}), icons::Star,
              s < category ? palette::Accent.face : glm::vec4(1, 1, 1, 0.35f));
  // The stars earned in the category, beside the difficulty stars.
  engine::UiImage* pill =
      engine::CreateImage("StarsEarned", face, RectAt({0, 0.5f}, {196, -20}, {100, 26}), Hex(0x000000, 0.22f));
  pill->cornerRadius = 13.0f;
  pill->raycastTarget = false;
  IconImage("Star", &pill->transform(), RectAt({0, 0.5f}, {8, 0}, {18, 18}), icons::Star, palette::Accent.face)
      ->raycastTarget = false;
  // The tally holds the category and the label it writes to. The label's first text, "0/72", is 24
  // levels of three stars each.
  auto* tally = pill->gameObject()->AddComponent<game::CategoryStarsTally>();
  tally->category = category;
  tally->text = Label("Count", &pill->transform(), RectAt({0, 0.5f}, {32, 0}, {64, 24}), "0/72",
                      {style::kCaptionSize - 2.0f, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Left});
  IconImage("Go", face, RectAt({1, 0.5f}, {-14, 0}, {22, 22}), icons::ChevronRight, swatch.ink);
  // Hangs on the button and not on its face, starts hidden and is returned, so that the caller can
  // store it as the category's selection image.
  engine::UiImage* ring = HighlightRing("Selection", &b.button->transform(), 8.0f, style::kButtonRadius + 8.0f);
  ring->gameObject()->SetActive(false);
  return ring->gameObject();
}

}  // namespace

engine::GameObject* BuildMainScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("MainScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::MainScreenHandler>();
  engine::Transform* root = &screen->transform();

  // Where the panels rest and where they wait off screen.
  h->leftSideInPosition = Group("LeftSideInPosition", root, LeftDef());
  // Far enough to clear the screen whatever the edge margin is: the left panel's right side ends
  // up 40 plus one margin outside the screen. The right panel mirrors this, moving the other way
  // by its own width.
  h->leftSideOutPosition = Group("LeftSideOutPosition", root, LeftDef(-(kLeftSize.x + 2 * style::kEdge + 40)));
  h->rightSideInPosition = Group("RightSideInPosition", root, RightDef());
  h->rightSideOutPosition = Group("RightSideOutPosition", root, RightDef(kRightSize.x + 2 * style::kEdge + 40));

  // The panel itself starts at its resting place; the In and Out groups are empty markers that
  // only carry positions for the handler.
  engine::GameObject* left = Group("LeftSide", root, LeftDef());
  BuildLeftSide(&left->transform(), h);
  h->leftSide = left;

  engine::GameObject* right = Group("RightSide", root, RightDef());
  engine::UiImage* card = Card("CategoriesCard", &right->transform(), engine::RectFill());
  CardTitle(card, "SELECT MODE", icons::FlagCheckered, palette::Accent);
  // Each call returns the hidden ring of its category, so the number passed must agree with the
  // field it is stored in.
  h->level1SelectionImage = BuildCategory(&card->transform(), 1, h);
  h->level2SelectionImage = BuildCategory(&card->transform(), 2, h);
  h->level3SelectionImage = BuildCategory(&card->transform(), 3, h);
  h->level4SelectionImage = BuildCategory(&card->transform(), 4, h);
  h->rightSide = right;
  // The first mode is the way to play.
  gameScreen->mainButton = engine::FindButton(screen, "onlevelCategoryButtonClick", 1);
  return screen;
}

}  // namespace content
