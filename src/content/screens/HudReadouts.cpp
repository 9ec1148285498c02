// The HUD's readouts: speed and gear just above the pedals on the right, clear of the camera
// button and the engine hint in every control style (the steering controls are on the left);
// the level's banner across the top centre as a level starts.
#include "content/screens/HudReadouts.h"

#include "content/levels/CourseCatalogue.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/LevelTitle.h"
#include "game/levels/StruckObstacleCard.h"
#include "game/vehicles/SpeedReadout.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

constexpr glm::vec4 kBacking = Hex(0x0B1530, 0.78f);
// The banner stays this long at full strength before it fades.
constexpr float kBannerSeconds = 3.0f;

engine::UiImage* Quiet(engine::UiImage* image) {
  image->raycastTarget = false;
  return image;
}

}  // namespace

std::string CourseName(int level) {
  const auto& courses = CourseCatalogue::Get().Courses();
  if (level < 1 || level > static_cast<int>(courses.size())) return {};
  return courses[static_cast<size_t>(level - 1)].name;
}

void BuildHudReadouts(engine::GameObject* screen, engine::Transform* root) {
  // Above the camera button (which tops out 340 up) and under the engine hint (438 up).
  const float bottom = 352.0f, height = 76.0f;
  auto* readout = screen->AddComponent<game::SpeedReadout>();
  engine::GameObject* group = Group("SpeedReadout", root, RectAt({1, 0}, {-style::kEdge, bottom}, {232, height}));
  engine::Transform* g = &group->transform();
  engine::UiImage* gearBack =
      Quiet(engine::CreateImage("GearBacking", g, RectAt({0, 0}, {0, 0}, {height, height}), kBacking));
  gearBack->cornerRadius = 16.0f;
  readout->gearText = Label("GearText", &gearBack->transform(), engine::RectFill(), "N",
                            {50.0f, palette::InkOnColour, style::kTitleFont});
  readout->driveColour = palette::Go.face;
  readout->neutralColour = Hex(0xC8D2E6);
  readout->reverseColour = palette::Accent.face;
  engine::UiImage* speedBack =
      Quiet(engine::CreateImage("SpeedBacking", g, RectAt({1, 0}, {0, 0}, {232 - height - 8, height}), kBacking));
  speedBack->cornerRadius = 16.0f;
  readout->speedText = Label("SpeedText", &speedBack->transform(), RectAt({0, 0}, {4, 0}, {84, height}), "0",
                             {50.0f, palette::InkOnColour, style::kTitleFont, engine::TextAlignH::Right});
  Label("SpeedUnit", &speedBack->transform(), RectAt({1, 0}, {-6, 12}, {48, 30}), "km/h",
        {style::kCaptionSize, Hex(0xC8D2E6), style::kButtonFont, engine::TextAlignH::Left});

  // The banner, over the top centre where the passing ring later shows.
  engine::UiImage* banner =
      Quiet(engine::CreateImage("LevelBanner", root, RectAt({0.5f, 1}, {0, -style::kEdge}, {620, 64}), kBacking));
  banner->cornerRadius = 32.0f;
  auto* title = screen->AddComponent<game::LevelTitle>();
  title->text = Label("LevelBannerText", &banner->transform(), engine::RectFill(), "",
                      {style::kHeadingSize, palette::InkOnColour, style::kTitleFont});
  title->banner = banner->gameObject();
  title->title = CourseName;
  title->holdSeconds = kBannerSeconds;
}

void BuildPausedLevelLine(engine::GameObject* screen, engine::Transform* card) {
  auto* title = screen->AddComponent<game::LevelTitle>();
  title->text = Label("LevelLine", card, RectAt({0.5f, 1.0f}, {0, -132}, {560, 34}), "",
                      {style::kBodySize + 2.0f, palette::Ink, style::kTitleFont});
  title->title = CourseName;
}

void BuildStruckObstacleCard(engine::GameObject* screen, engine::Transform* card, engine::Text* hint) {
  auto* naming = screen->AddComponent<game::StruckObstacleCard>();
  naming->hint = hint;
  naming->card = engine::RectOf(card->gameObject());
  // A ring round the struck point, over the dimmed game; the card keeps clear of it.
  engine::UiImage* ring = Quiet(engine::CreateImage("StruckMarker", &screen->transform(),
                                                    engine::RectCentered({120, 120}), glm::vec4(1, 1, 1, 0)));
  ring->cornerRadius = 60.0f;
  ring->outlineWidth = 7.0f;
  ring->outlineColor = palette::Highlight;
  ring->gameObject()->SetActive(false);
  naming->marker = ring->gameObject();
}

}  // namespace content
