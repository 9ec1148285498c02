#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "content/vehicles/VehicleScene.h"
#include "engine/ui/UiFactory.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/TiltInput.h"

namespace content {

namespace {

using engine::RectAt;
using engine::RectCentered;
using namespace content::ui;

constexpr uint32_t kHandIcon = 0xf256;    // hand-paper-o: the handbrake
constexpr uint32_t kCameraIcon = 0xf030;  // camera: the next view

// A held control: the button's hold is all that counts, it runs no handler.
engine::Button* Pedal(const std::string& name, engine::Transform* parent, const engine::RectDef& def, uint32_t icon,
                      const Swatch& swatch) {
  return ActionButton(name, parent, def, {"", icon, swatch}).button;
}

}  // namespace

engine::DrivingControls* BuildDrivingControlsCanvas(engine::CarCamera* camera, engine::CameraSwitcher* switcher) {
  using style::kEdge;
  engine::GameObject* canvas =
      engine::CreateCanvas("RCCCanvas", nullptr, /*sortingOrder=*/0, {style::kReferenceWidth, style::kReferenceHeight});
  engine::Transform* root = &canvas->transform();
  auto* controls = canvas->AddComponent<engine::DrivingControls>();
  controls->carCamera = camera;
  controls->cameraSwitcher = switcher;

  // Buttons: left and right at the bottom left.
  engine::GameObject* buttons = Group("Buttons", root, engine::RectFill());
  controls->buttonsGroup = buttons;
  controls->leftButton = Pedal("Left", &buttons->transform(), RectAt({0, 0}, {kEdge, kEdge}, {150, 150}),
                               icons::ChevronLeft, palette::Neutral);
  controls->rightButton = Pedal("Right", &buttons->transform(), RectAt({0, 0}, {kEdge + 174, kEdge}, {150, 150}),
                                icons::ChevronRight, palette::Neutral);

  // The steering wheel, turned by dragging, in the same corner.
  engine::GameObject* wheelGroup = Group("SteeringWheel", root, engine::RectFill());
  controls->steeringWheelGroup = wheelGroup;
  engine::GameObject* wheelObject =
      Group("Wheel", &wheelGroup->transform(), RectAt({0, 0}, {kEdge, kEdge}, {290, 290}));
  auto* wheel = wheelObject->AddComponent<engine::SteeringWheelControl>();
  engine::UiImage* wheelImage = engine::CreateImage("Picture", &wheelObject->transform(), engine::RectFill());
  wheelImage->preserveAspect = true;
  wheel->picture = wheelImage;
  controls->steeringWheel = wheel;

  // Tilt: a gauge whose phone leans with the tilt.
  engine::GameObject* tiltGroup = Group("Tilt", root, engine::RectFill());
  controls->tiltGroup = tiltGroup;
  engine::UiImage* gauge = engine::CreateImage("Gauge", &tiltGroup->transform(),
                                               RectAt({0, 0}, {kEdge, kEdge + 30}, {170, 170}), palette::Violet.face);
  gauge->cornerRadius = 85.0f;
  gauge->outlineWidth = 5.0f;
  gauge->outlineColor = palette::Violet.lip;
  gauge->raycastTarget = false;
  engine::GameObject* needle = Group("Needle", &gauge->transform(), RectCentered({120, 120}));
  engine::UiImage* phone = IconImage("Phone", &needle->transform(), RectCentered({96, 96}), icons::Mobile);
  phone->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // held sideways, as the game is
  controls->tiltNeedle = engine::RectOf(needle);
  controls->tiltGauge = engine::RectOf(gauge->gameObject());
  // With no tilt sensor (a desktop) the gauge is steered by the mouse over it, or the keys.
  const char* caption = engine::TiltInput::Get().hasAccelerometer() ? "TILT TO STEER" : "MOUSE OR KEYS";
  Label("TiltCaption", &tiltGroup->transform(), RectAt({0, 0}, {kEdge, kEdge - 6}, {170, 30}), caption,
        {style::kCaptionSize, palette::InkOnColour, style::kButtonFont, engine::TextAlignH::Center,
         engine::TextAlignV::Middle, true});

  // Pedals at the bottom right, for every style: brake, throttle, and the handbrake above.
  engine::GameObject* pedals = Group("Pedals", root, engine::RectFill());
  controls->pedalsGroup = pedals;
  controls->throttlePedal =
      Pedal("Throttle", &pedals->transform(), RectAt({1, 0}, {-kEdge, kEdge}, {130, 210}), icons::ArrowUp, palette::Go);
  controls->brakePedal = Pedal("Brake", &pedals->transform(), RectAt({1, 0}, {-kEdge - 152, kEdge}, {130, 150}),
                               icons::ArrowDown, palette::Stop);
  controls->handbrakeButton = Pedal("Handbrake", &pedals->transform(),
                                    RectAt({1, 0}, {-kEdge - 172, kEdge + 172}, {90, 90}), kHandIcon, palette::Warm);

  // The camera button asks for the next view.
  ButtonParts view =
      RoundButton("Camera", root, RectAt({1, 0}, {-kEdge - 27, kEdge + 240}, {76, 76}), kCameraIcon, palette::Primary);
  view.button->Bind("ChangeCamera", [controls] { controls->ChangeCamera(); });
  return controls;
}

}  // namespace content
