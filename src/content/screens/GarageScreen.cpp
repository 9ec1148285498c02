// The garage: the five vehicles down the left panel, the settings and music buttons and the
// way back (PLAY) on the right, and the paint window hanging from the top edge between them,
// with a tab that slides it up out of view and down again. The middle stays open on the
// vehicle the camera rig circles; the bottom centre is the banner's.
#include <string>
#include <vector>

#include "content/levels/CourseError.h"
#include "content/levels/VehicleDimensions.h"
#include "content/screens/ScreenTemplates.h"
#include "content/ui/Art.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GameScreen.h"
#include "game/vehicles/GarageScreenHandler.h"
#include "engine/core/Log.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

constexpr uint32_t kChevronUp = 0xf077;
constexpr uint32_t kChevronDown = 0xf078;
constexpr int kVehicles = 5;
constexpr int kColours = 7;

constexpr glm::vec2 kLeftSize{280, 548};
constexpr glm::vec2 kLeftAt{style::kEdge, -64};
constexpr glm::vec2 kRightSize{240, 672};
constexpr glm::vec2 kRightAt{-style::kEdge, -style::kEdge};
constexpr glm::vec2 kPaintSize{640, 124};
constexpr float kPaintTop = -16.0f;
constexpr float kTabHeight = 52.0f;

engine::RectDef LeftDef(float dx = 0.0f) { return RectAt({0, 1}, kLeftAt + glm::vec2(dx, 0), kLeftSize); }
engine::RectDef RightDef(float dx = 0.0f) { return RectAt({1, 1}, kRightAt + glm::vec2(dx, 0), kRightSize); }
// Down: hanging in view from the top edge; up: just above it, so only the tab shows.
engine::RectDef PaintDef(float dy = 0.0f) { return RectAt({0.5f, 1}, {0, kPaintTop + dy}, kPaintSize); }
// Clear of the top edge with its shadow.
constexpr float kPaintUpLift = kPaintSize.y - kPaintTop + 28.0f;

// Each vehicle keeps one colour on its button.
const Swatch kVehicleSwatches[kVehicles] = {palette::Warm, palette::Primary, palette::Go, palette::Violet,
                                            palette::Stop};

// The vehicles' names in number order, as their files give them.
std::vector<std::string> VehicleNames() {
  std::vector<std::string> names;
  try {
    for (const VehicleDimensions& d : LoadVehicleDimensions(VehicleDimensionsPath())) names.push_back(d.name);
  } catch (const CourseError& e) {
    engine::log::Error("content", std::string("the garage cannot name the vehicles: ") + e.what());
  }
  for (size_t i = names.size(); i < kVehicles; ++i) names.push_back("Vehicle " + std::to_string(i + 1));
  return names;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// One vehicle button: its number on a coloured disc, its name, and the selection mark (a ring
// around the button with a check), which the handler shows for the chosen vehicle.
engine::GameObject* BuildVehicleButton(engine::Transform* card, int number, const std::string& name,
                                       game::GarageScreenHandler* h) {
  const Swatch& swatch = kVehicleSwatches[number - 1];
  const float top = -52.0f - 96.0f * static_cast<float>(number - 1);
  ButtonParts b = PlainButton("Car" + std::to_string(number) + "Button", card, RectAt({0.5f, 1}, {0, top}, {240, 84}),
                              palette::Neutral);
  b.button->Bind("onCarButtonClick", number, [h, number] { h->onCarButtonClick(number); });
  engine::Transform* face = &b.face->transform();
  IconDisc("Icon", face, RectAt({0, 0.5f}, {12, 0}, {58, 58}), icons::Car, swatch);
  Label("Name", face, RectAt({0, 0.5f}, {82, 11}, {150, 32}), Upper(name),
        {style::kButtonTextSize - 4.0f, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
  Label("Number", face, RectAt({0, 0.5f}, {82, -17}, {150, 24}), "VEHICLE " + std::to_string(number),
        {style::kCaptionSize - 2.0f, palette::InkSoft, style::kButtonFont, engine::TextAlignH::Left});
  engine::UiImage* ring = HighlightRing("Selection", &b.button->transform(), 7.0f, style::kButtonRadius + 7.0f);
  // The check sits on the ring's top-right corner, clear of the name.
  engine::UiImage* check = engine::CreateImage("Check", &ring->transform(), RectAt({1, 1}, {10, 10}, {34, 34}),
                                               glm::vec4(1.0f), Art::Get().ChoiceOn());
  check->raycastTarget = false;
  ring->gameObject()->SetActive(false);
  return ring->gameObject();
}

void BuildLeftSide(engine::Transform* panel, game::GarageScreenHandler* h) {
  engine::UiImage* card = Card("VehiclesCard", panel, engine::RectFill());
  CardTitle(card, "GARAGE", icons::Car, palette::Violet);
  const std::vector<std::string> names = VehicleNames();
  engine::GameObject* marks[kVehicles];
  for (int n = 1; n <= kVehicles; ++n)
    marks[n - 1] = BuildVehicleButton(&card->transform(), n, names[static_cast<size_t>(n - 1)], h);
  h->car1SelectionImage = marks[0];
  h->car2SelectionImage = marks[1];
  h->car3SelectionImage = marks[2];
  h->car4SelectionImage = marks[3];
  h->car5SelectionImage = marks[4];
}

void BuildRightSide(engine::Transform* panel, game::GarageScreenHandler* h) {
  ButtonParts settings = RoundButton("SettingsButton", panel, RectAt({1, 1}, {-132, 0}, {76, 76}), icons::Cog,
                                     palette::Primary, "SETTINGS");
  settings.button->Bind("onSettingsButtonClick", [h] { h->onSettingsButtonClick(); });
  MusicButtonParts music = MusicButton(panel, RectAt({1, 1}, {-18, 0}, {76, 76}));
  music.button->Bind("onMusicButtonClick", [h] { h->onMusicButtonClick(); });
  h->musicButton = music.icon;
  h->musicOnSprite = music.onSprite;
  h->musicOffSprite = music.offSprite;

  ButtonParts play =
      ActionButton("PlayButton", panel, RectAt({1, 0}, {0, 0}, {240, 96}), {"PLAY", icons::Play, palette::Go, 34});
  play.button->Bind("onPlayButtonClick", [h] { h->onPlayButtonClick(); });
}

void BuildPaintWindow(engine::Transform* window, game::GarageScreenHandler* h) {
  engine::UiImage* card = Card("PaintCard", window, engine::RectFill());
  IconDisc("Spray", &card->transform(), RectAt({0, 0.5f}, {24, 14}, {56, 56}), icons::PaintBrush, palette::Accent);
  Label("Title", &card->transform(), RectAt({0, 0.5f}, {12, -34}, {80, 24}), "PAINT",
        {style::kCaptionSize, palette::Ink, style::kButtonFont});
  const float size = 60.0f, gap = 12.0f;
  for (int c = 1; c <= kColours; ++c) {
    const float x = 108.0f + (size + gap) * static_cast<float>(c - 1);
    engine::Button* swatch = engine::CreateButton("Color" + std::to_string(c) + "Button", &card->transform(),
                                                  RectAt({0, 0.5f}, {x, 0}, {size, size}), glm::vec4(1.0f));
    engine::UiImage* image = swatch->image();
    image->cornerRadius = size * 0.5f;
    image->preserveAspect = true;
    // A rim, so the button reads as one before its swatch arrives.
    image->outlineWidth = 2.0f;
    image->outlineColor = palette::CardLine;
    swatch->colors.pressedColor = {0.8f, 0.8f, 0.84f, 1.0f};
    swatch->Bind("onCarColorButtonClick", c, [h, c] { h->onCarColorButtonClick(c); });
    h->vehicleColorsButton.push_back(swatch->gameObject());
  }
  // The tab hangs under the card and travels with it.
  ButtonParts tab =
      ActionButton("PaintWindowMoveButton", window, RectAt({0.5f, 0}, {0, -kTabHeight + 6}, {96, kTabHeight}),
                   {"", kChevronUp, palette::Accent});
  tab.button->Bind("onPaintWindowButtonClick", [h] { h->onPaintWindowButtonClick(); });
  h->paintWindowMoveButton = tab.icon;
  h->moveDownSprite = Art::Get().Icon(kChevronDown);
  h->moveUpSprite = Art::Get().Icon(kChevronUp);
  // The window starts at its down point, in view, so its tab offers to slide it up.
  h->isPaintWindowDisplayed = true;
  tab.icon->sprite = h->moveUpSprite;
}

}  // namespace

engine::GameObject* BuildGarageScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("GarageScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::GarageScreenHandler>();
  engine::Transform* root = &screen->transform();

  h->leftSideInPosition = Group("LeftSideInPosition", root, LeftDef());
  h->leftSideOutPosition = Group("LeftSideOutPosition", root, LeftDef(-(kLeftSize.x + 2 * style::kEdge + 40)));
  h->rightSideInPosition = Group("RightSideInPosition", root, RightDef());
  h->rightSideOutPosition = Group("RightSideOutPosition", root, RightDef(kRightSize.x + 2 * style::kEdge + 40));
  h->downPosition = Group("DownPosition", root, PaintDef());
  h->upPosition = Group("UpPosition", root, PaintDef(kPaintUpLift));

  engine::GameObject* left = Group("LeftSide", root, LeftDef());
  BuildLeftSide(&left->transform(), h);
  h->leftSide = left;

  engine::GameObject* right = Group("RightSide", root, RightDef());
  BuildRightSide(&right->transform(), h);
  h->rightSide = right;

  engine::GameObject* paint = Group("PaintWindow", root, PaintDef());
  BuildPaintWindow(&paint->transform(), h);
  h->paintWindow = paint;
  gameScreen->mainButton = engine::FindButton(screen, "onPlayButtonClick");
  return screen;
}

}  // namespace content
