// The parking sensors' distance bar and the bay guide's top-down panel. Both are small dark
// pills like the other HUD readouts; neither takes presses, so the controls under them work.
#include "content/screens/SensorsHud.h"

#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/BayGuidePanel.h"
#include "game/levels/ParkingSensors.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

constexpr uint32_t kCaretUp = 0xf0d8;
constexpr uint32_t kSignal = 0xf012;
const glm::vec4 kPill = Hex(0x0B1530, 0.78f);

engine::UiImage* Plain(const std::string& name, engine::Transform* parent, const engine::RectDef& def,
                       const glm::vec4& color) {
  engine::UiImage* image = engine::CreateImage(name, parent, def, color);
  image->raycastTarget = false;
  return image;
}

// Under the minimap (220 px from 80 px down) and over the steering wheel (from 406 px down).
void BuildDistanceBar(engine::GameObject* screen) {
  auto* sensors = screen->AddComponent<game::ParkingSensors>();
  engine::UiImage* pill =
      Plain("SensorBar", &screen->transform(), RectAt({0, 1}, {style::kEdge, -318}, {220, 50}), kPill);
  pill->cornerRadius = 25.0f;
  engine::Transform* p = &pill->transform();
  IconImage("SensorIcon", p, RectAt({0, 0.5f}, {14, 0}, {24, 24}), kSignal, palette::InkOnColour)->raycastTarget =
      false;
  engine::UiImage* track = Plain("SensorTrack", p, RectAt({0, 0.5f}, {46, 0}, {84, 14}), Hex(0xFFFFFF, 0.22f));
  track->cornerRadius = 7.0f;
  engine::UiImage* fill =
      Plain("SensorFill", &track->transform(), RectAt({0, 0.5f}, {0, 0}, {0, 14}), palette::Go.face);
  fill->cornerRadius = 7.0f;
  engine::Text* text = Label("SensorDistance", p, RectAt({1, 0.5f}, {-14, 0}, {72, 30}), "",
                             {style::kBodySize, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Right,
                              engine::TextAlignV::Middle, false});
  text->raycastTarget = false;
  sensors->bar = pill->gameObject();
  sensors->barTrack = engine::RectOf(track->gameObject());
  sensors->barFill = fill;
  sensors->barText = text;
  sensors->farColor = palette::Go.face;
  sensors->middleColor = palette::Warm.face;
  sensors->nearColor = palette::Stop.face;
  pill->gameObject()->SetActive(false);
}

// From 170 to 420 px right of the centre, in the top 150 px: clear of the level's banner in
// the middle, the buttons at the top right and the car and the bay below.
void BuildBayGuide(engine::GameObject* screen) {
  auto* guide = screen->AddComponent<game::BayGuidePanel>();
  engine::UiImage* pill = Plain("BayGuide", &screen->transform(), RectAt({0.5f, 1}, {295, -10}, {250, 136}), kPill);
  pill->cornerRadius = 18.0f;
  engine::Transform* p = &pill->transform();
  engine::UiImage* area = Plain("BayDrawing", p, RectAt({0, 0.5f}, {10, 0}, {116, 116}), Hex(0x34495E, 0.55f));
  area->cornerRadius = 10.0f;
  engine::Transform* a = &area->transform();
  engine::UiImage* bay = Plain("BayOutline", a, engine::RectCentered({40, 80}), glm::vec4(0.0f));
  bay->outlineWidth = 3.0f;
  bay->outlineColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
  bay->cornerRadius = 3.0f;
  engine::UiImage* car = Plain("BayVehicle", a, engine::RectCentered({24, 60}), palette::Primary.face);
  car->cornerRadius = 5.0f;
  car->outlineWidth = 2.0f;
  car->outlineColor = palette::InkOnColour;
  IconImage("Nose", &car->transform(), RectAt({0.5f, 1}, {0, -2}, {18, 18}), kCaretUp, palette::InkOnColour)
      ->raycastTarget = false;
  // Over the car, so the spot stays in sight as the car's centre comes onto it.
  engine::UiImage* spot = Plain("BaySpot", a, engine::RectCentered({14, 14}), palette::Accent.face);
  spot->cornerRadius = 7.0f;
  spot->outlineWidth = 2.0f;
  spot->outlineColor = palette::Ink;
  Label("BayCaption", p, RectAt({1, 1}, {-12, -18}, {110, 26}), "TO THE SPOT",
        {style::kCaptionSize - 4.0f, Hex(0xFFFFFF, 0.75f), style::kButtonFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, false})
      ->raycastTarget = false;
  engine::Text* readout = Label("BayReadout", p, RectAt({1, 0.5f}, {-12, -6}, {110, 44}), "",
                                {style::kBodySize, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Center,
                                 engine::TextAlignV::Middle, false});
  readout->raycastTarget = false;
  guide->panel = pill->gameObject();
  guide->drawing = engine::RectOf(area->gameObject());
  guide->bayOutline = engine::RectOf(bay->gameObject());
  guide->spot = engine::RectOf(spot->gameObject());
  guide->vehicleShape = engine::RectOf(car->gameObject());
  guide->readout = readout;
  pill->gameObject()->SetActive(false);
}

}  // namespace

void BuildSensorsHud(engine::GameObject* gamePlayScreen) {
  BuildDistanceBar(gamePlayScreen);
  BuildBayGuide(gamePlayScreen);
}

}  // namespace content
