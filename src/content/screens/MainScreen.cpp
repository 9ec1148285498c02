// The main menu: the game's name, the garage and the small round buttons on the left panel;
// the four categories on the right panel. The middle stays open on the 3D scene, and the
// bottom centre is the banner's.
#include <array>
#include <string>

#include "content/screens/ScreenTemplates.h"
#include "content/ui/Art.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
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
constexpr std::array<Category, 4> kCategories{{
    {"BEGINNER", icons::Leaf},
    {"INTERMEDIATE", icons::Road},
    {"ADVANCE", icons::Bolt},
    {"EXPERT", icons::Fire},
}};

constexpr glm::vec2 kLeftSize{260, 540};
constexpr glm::vec2 kLeftAt{style::kEdge, -style::kEdge};
constexpr glm::vec2 kRightSize{392, 512};
constexpr glm::vec2 kRightAt{-style::kEdge, -64};

engine::RectDef LeftDef(float dx = 0.0f) { return RectAt({0, 1}, kLeftAt + glm::vec2(dx, 0), kLeftSize); }
engine::RectDef RightDef(float dx = 0.0f) { return RectAt({1, 1}, kRightAt + glm::vec2(dx, 0), kRightSize); }

void BuildLeftSide(engine::Transform* panel, MainScreenHandler* h) {
  // The game's name, on a card of its own so it reads over any sky.
  engine::UiImage* logo = Card("Logo", panel, RectAt({0, 1}, {0, 0}, {260, 100}));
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

  struct Round {
    const char* name;
    const char* caption;
    uint32_t icon;
    Swatch swatch;
  };
  const Round rounds[] = {
      {"SettingsButton", "SETTINGS", icons::Cog, palette::Primary},
      {"MusicButton", "MUSIC", icons::Music, palette::Go},
      {"AboutUsButton", "ABOUT", icons::InfoCircle, palette::Warm},
      {"ExitButton", "EXIT", icons::PowerOff, palette::Stop},
  };
  ButtonParts parts[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 centre{65.0f + 130.0f * (i % 2), -300.0f - 128.0f * (i / 2)};
    parts[i] = RoundButton(rounds[i].name, panel, RectAt({0, 1}, centre + glm::vec2(-38, 38), {76, 76}), rounds[i].icon,
                           rounds[i].swatch, rounds[i].caption);
  }
  parts[0].button->Bind("onSettingsButtonClick", [h] { h->onSettingsButtonClick(); });
  parts[1].button->Bind("onMusicButtonClick", [h] { h->onMusicButtonClick(); });
  parts[2].button->Bind("onAboutUsButtonClick", [h] { h->onAboutUsButtonClick(); });
  parts[3].button->Bind("onExitButtonClick", [h] { h->onExitButtonClick(); });

  h->musicButton = parts[1].icon;
  h->musicOnSprite = Art::Get().IconPainted(icons::Music);
  h->musicOffSprite = Art::Get().IconStruck(icons::Music);
  parts[1].icon->sprite = h->musicOnSprite;
}

// One category button: its disc and name, its difficulty in stars, and its highlight ring.
engine::GameObject* BuildCategory(engine::Transform* card, int category, MainScreenHandler* h) {
  const Category& c = kCategories[category - 1];
  const Swatch swatch = CategorySwatch(category);
  const float top = -52.0f - 112.0f * static_cast<float>(category - 1);
  ButtonParts b = PlainButton(std::string(c.name) + "Button", card, RectAt({0.5f, 1}, {0, top}, {344, 98}), swatch);
  b.button->Bind("onlevelCategoryButtonClick", category, [h, category] { h->onlevelCategoryButtonClick(category); });
  engine::Transform* face = &b.face->transform();
  IconDisc("Icon", face, RectAt({0, 0.5f}, {14, 0}, {64, 64}), c.icon, {palette::Card, swatch.lip, swatch.face});
  Label("Name", face, RectAt({0, 0.5f}, {92, 14}, {210, 36}), c.name,
        {24, swatch.ink, style::kButtonFont, engine::TextAlignH::Left});
  for (int s = 0; s < 4; ++s)
    IconImage("Star", face, RectAt({0, 0.5f}, {92.0f + 24.0f * s, -20}, {20, 20}), icons::Star,
              s < category ? palette::Accent.face : glm::vec4(1, 1, 1, 0.35f));
  Label("Levels", face, RectAt({0, 0.5f}, {196, -20}, {100, 24}), "24 LEVELS",
        {style::kCaptionSize - 2.0f, swatch.ink, style::kButtonFont, engine::TextAlignH::Left});
  IconImage("Go", face, RectAt({1, 0.5f}, {-14, 0}, {22, 22}), icons::ChevronRight, swatch.ink);
  engine::UiImage* ring = HighlightRing("Selection", &b.button->transform(), 8.0f, style::kButtonRadius + 8.0f);
  ring->gameObject()->SetActive(false);
  return ring->gameObject();
}

}  // namespace

engine::GameObject* BuildMainScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("MainScreen", canvas);
  screen->AddComponent<GameScreen>();
  auto* h = screen->AddComponent<MainScreenHandler>();
  engine::Transform* root = &screen->transform();

  // Where the panels rest and where they wait off screen.
  h->leftSideInPosition = Group("LeftSideInPosition", root, LeftDef());
  h->leftSideOutPosition = Group("LeftSideOutPosition", root, LeftDef(-(kLeftSize.x + 2 * style::kEdge + 40)));
  h->rightSideInPosition = Group("RightSideInPosition", root, RightDef());
  h->rightSideOutPosition = Group("RightSideOutPosition", root, RightDef(kRightSize.x + 2 * style::kEdge + 40));

  engine::GameObject* left = Group("LeftSide", root, LeftDef());
  BuildLeftSide(&left->transform(), h);
  h->leftSide = left;

  engine::GameObject* right = Group("RightSide", root, RightDef());
  engine::UiImage* card = Card("CategoriesCard", &right->transform(), engine::RectFill());
  CardTitle(card, "SELECT MODE", icons::FlagCheckered, palette::Accent);
  h->level1SelectionImage = BuildCategory(&card->transform(), 1, h);
  h->level2SelectionImage = BuildCategory(&card->transform(), 2, h);
  h->level3SelectionImage = BuildCategory(&card->transform(), 3, h);
  h->level4SelectionImage = BuildCategory(&card->transform(), 4, h);
  h->rightSide = right;
  return screen;
}

}  // namespace content
