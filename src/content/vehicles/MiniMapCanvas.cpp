/*
 * Builds the mini map's canvas and its camera, and hands the parts to one controller on the
 * canvas. The code here lays things out and fills the controller's fields; the sliding itself is
 * left to the controller, reached through the tab button. The panel's state is loaded and saved
 * through the preferences.
 */
#include "content/ui/Art.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "content/vehicles/VehicleScene.h"
#include "engine/minimap/MiniMapController.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFactory.h"
#include "game/core/PreferenceManager.h"

namespace content {

namespace {

using engine::RectAt;
using engine::RectCentered;
using namespace content::ui;

constexpr uint32_t kLocationArrow = 0xf124;  // points up and to the right
constexpr uint32_t kMapMarker = 0xf041;
constexpr float kMapSize = 220.0f;

}  // namespace

engine::MiniMapController* BuildMiniMapCanvas() {
  using style::kEdge;
  // One above the driving controls' canvas, which uses 0, so the map draws over them.
  engine::GameObject* canvas = engine::CreateCanvas("MiniMapCanvas", nullptr, /*sortingOrder=*/1,
                                                    {style::kReferenceWidth, style::kReferenceHeight});
  engine::Transform* root = &canvas->transform();
  auto* map = canvas->AddComponent<engine::MiniMapController>();
  map->loadState = [] { return game::PreferenceManager::MiniMap(); };
  map->saveState = [](int state) { game::PreferenceManager::SetMiniMap(state); };
  map->goalTag = "LevelPassedCube";

  // The two resting points of the panel: in the top-left corner, and just off the left edge.
  map->inTransform = &Group("MiniMapIn", root, RectAt({0, 1}, {kEdge, -kEdge - 56}, {kMapSize, kMapSize}))->transform();
  // With x at -224 and a width of 220, the right edge rests 4 units outside the screen.
  map->outTransform =
      &Group("MiniMapOut", root, RectAt({0, 1}, {-kMapSize - 4, -kEdge - 56}, {kMapSize, kMapSize}))->transform();

  // Same rectangle as MiniMapIn, so the panel starts at its "in" place; change the two together.
  engine::UiImage* panel = Card("MiniMap", root, RectAt({0, 1}, {kEdge, -kEdge - 56}, {kMapSize, kMapSize}));
  // The picture is inset by 8, so 8 more on the outer radius keeps both corner curves concentric.
  panel->cornerRadius = style::kWellRadius + 8.0f;
  map->miniMap = panel->gameObject();
  engine::UiImage* picture = engine::CreateImage("Map", &panel->transform(), engine::RectFill(8.0f));
  picture->cornerRadius = style::kWellRadius;
  picture->raycastTarget = false;
  map->mapImage = picture;

  engine::UiImage* carDisc =
      engine::CreateImage("VehicleMarker", &picture->transform(), RectCentered({34, 34}), palette::Card);
  carDisc->cornerRadius = 17.0f;
  carDisc->outlineWidth = 3.0f;
  carDisc->outlineColor = palette::Primary.lip;
  carDisc->raycastTarget = false;
  engine::UiImage* arrow =
      IconImage("Arrow", &carDisc->transform(), RectCentered({20, 20}), kLocationArrow, palette::Primary.face);
  // The turn is on the child arrow, so the disc given to the controller as the marker keeps a zero
  // rotation of its own.
  arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});  // the glyph's point straight up
  map->vehicleMarker = engine::RectOf(carDisc->gameObject());
  engine::UiImage* goal =
      IconImage("GoalMarker", &picture->transform(), RectCentered({30, 30}), kMapMarker, palette::Stop.face);
  map->goalMarker = engine::RectOf(goal->gameObject());

  // The tab on the panel's right edge slides it out and back; it stays in view either way.
  engine::RectDef tab;
  // Hung from the panel's top right corner, 8 units out: with the panel's edge at -4 the tab still
  // spans x 4 to 56.
  tab.anchorMin = tab.anchorMax = {1.0f, 1.0f};
  tab.pivot = {0.0f, 1.0f};
  tab.position = {8.0f, 0.0f, 0.0f};
  tab.size = {52.0f, 52.0f};
  ButtonParts toggle = PlainButton("MiniMapButton", &panel->transform(), tab, palette::Neutral, style::kWellRadius);
  map->inSprite = Art::Get().Icon(icons::ChevronLeft);
  map->outSprite = Art::Get().Icon(icons::Map);
  // Starts with the same icon as inSprite, to match the panel's starting place.
  engine::UiImage* face =
      IconImage("Icon", &toggle.face->transform(), RectCentered({28, 28}), icons::ChevronLeft, palette::Neutral.ink);
  // This is the icon's object, not the button's.
  map->minMapMovementButton = face->gameObject();
  toggle.button->Bind("OnMiniMapMoveButtonClick", [map] { map->OnMiniMapMoveButtonClick(); });

  // Created without a parent, so it stands outside the canvas.
  engine::GameObject* cameraObject = engine::GameObject::Create("MiniMapCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = {0.36f, 0.55f, 0.3f, 1.0f};
  map->mapCamera = camera;
  return map;
}

}  // namespace content
