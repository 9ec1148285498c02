/*
 * Builds a parking lot out of primitives, lights, particles and cameras in the active scene, and
 * lays out the HUD drawn over it. Build makes the objects, keeps pointers to the ones callers
 * need, and gives a HUD component its own copy of the finished struct. That component asks
 * BuildHud for a fresh draw list on each LateUpdate and submits it to the renderer. SetNight then
 * works on the sky and sun that Build stored, so Build has to come first. The sky and fog live in
 * the global RenderSettings, not in the struct.
 */
#include "showcase/RenderShowcase.h"

#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/IconCodes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace showcase {

using namespace engine;

namespace {

// Moves the mesh into shared ownership, so that many parts can point at one copy, as the ground
// tiles, tyres and cones do.
MeshPtr Share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

// Position and angles are relative to the parent; without one they are world values. The object is
// returned so that a caller can adjust its MeshRenderer, as the ground does to turn shadow casting
// off.
GameObject* Part(const std::string& name, const MeshPtr& mesh, const MaterialPtr& mat, glm::vec3 pos,
                 Transform* parent = nullptr, glm::vec3 euler = glm::vec3(0.0f)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalEulerAngles(euler);
  go->AddComponent<MeshRenderer>(mesh, mat);
  return go;
}

// A steering wheel drawn in code: rim, hub and three spokes.
TexturePtr SteeringWheelTexture() {
  // Later shapes cover earlier ones: the spokes run over the hub, and the small dark cap comes
  // last to hide the point where they meet.
  Image img(128, 128);
  glm::vec4 grey(0.85f, 0.87f, 0.9f, 1.0f);
  img.StrokeCircle({64, 64}, 52, 14, grey);
  img.FillCircle({64, 64}, 15, grey);
  img.DrawLine({64, 64}, {17, 70}, 10, grey);
  img.DrawLine({64, 64}, {111, 70}, 10, grey);
  img.DrawLine({64, 64}, {64, 112}, 10, grey);
  img.FillCircle({64, 64}, 6, {0.3f, 0.32f, 0.36f, 1});
  return Texture::FromImage(std::move(img), "steering wheel");
}

// A white rounded badge for 9-slicing: 16 px corners that keep their shape at any size.
SpritePtr BadgeSprite() {
  // The inner shape is inset by 3 px and its radius is 16 - 3 = 13, so both corners share a centre
  // and the rim has an even width. The pixels are only white and light grey; the green comes from
  // the draw colour in BuildHud.
  Image img(48, 48);
  img.FillRoundedRect({0, 0}, {48, 48}, 16, glm::vec4(1.0f));
  img.FillRoundedRect({3, 3}, {45, 45}, 13, {0.86f, 0.86f, 0.86f, 1.0f});
  auto tex = Texture::FromImage(std::move(img), "badge");
  tex->filter = TextureFilter::Bilinear;
  tex->wrap = TextureWrap::Clamp;
  return Sprite::FromTexture(tex, {16, 16, 16, 16}, "badge");
}

// Holds its own copy of the showcase. Changing ringFill or sliderValue on the struct that Build
// returned does not reach the HUD on screen; change them here. The list is rebuilt from the
// current window size, so the layout follows a resize, and without a renderer nothing is
// submitted.
class ShowcaseHud : public Behaviour {
 public:
  RenderShowcase showcase;
  void LateUpdate() override {
    if (Renderer* r = Renderer::Find()) r->SubmitUi(showcase.BuildHud(r->windowSize()));
  }
};

}  // namespace

// Defined here rather than in the header, which only needs the name to hold a shared pointer to
// it.
struct RenderShowcase::HudSprites {
  SpritePtr wheel, badge, minimap, pause, cog, bulb, car;
};

// These rectangles are x, y, width and height with y growing downwards. Widths and heights are
// fixed pixels; only the anchoring follows the window. At 1280x720 the pause button starts at x =
// 1192, the ring at y = 520, the slider at (440, 664) and the minimap at (1036, 476).
UiRect RenderShowcase::TitlePanelRect(glm::vec2) { return {24, 24, 380, 112}; }
UiRect RenderShowcase::PauseButtonRect(glm::vec2 s) { return {s.x - 24 - 64, 24, 64, 64}; }
UiRect RenderShowcase::RingRect(glm::vec2 s) { return {40, s.y - 40 - 160, 160, 160}; }
UiRect RenderShowcase::SliderRect(glm::vec2 s) { return {s.x * 0.5f - 200, s.y - 56, 400, 12}; }
UiRect RenderShowcase::MinimapRect(glm::vec2 s) { return {s.x - 24 - 220, s.y - 24 - 220, 220, 220}; }

// The result holds plain pointers to the camera, lights and objects made here, so it must not be
// used once those are destroyed. Calling this again adds a second set of objects.
RenderShowcase RenderShowcase::Build() {
  RenderShowcase s;
  RenderSettings& rs = RenderSettings::Get();
  // Both skies are made up front, so SetNight only has to swap a pointer.
  s.daySky = Material::Sky(SkyParams::Day(), "day sky");
  s.nightSky = Material::Sky(SkyParams::Night(), "night sky");
  rs.skybox = s.daySky;
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 30.0f;
  rs.fogEndDistance = 78.0f;  // the ground ends at 80 m: its edge melts into the horizon

  // Materials of every kind.
  auto asphalt = Material::Lit({0.36f, 0.37f, 0.4f, 1}, "asphalt");
  asphalt->specular = 0.0f;
  auto paint = Material::Unlit({0.92f, 0.92f, 0.86f, 1}, "line paint");
  auto carPaint = Material::Lit({0.85f, 0.12f, 0.1f, 1}, "car paint");
  carPaint->specular = 0.6f;
  carPaint->shininess = 64.0f;
  auto glass = Material::Transparent({0.25f, 0.35f, 0.45f, 0.6f}, "glass");
  glass->specular = 0.9f;
  glass->shininess = 96.0f;
  auto rubber = Material::Lit({0.12f, 0.12f, 0.13f, 1}, "rubber");
  rubber->specular = 0.05f;
  auto chrome = Material::Lit({0.75f, 0.77f, 0.8f, 1}, "rim");
  auto headlight = Material::Emissive({1, 0.97f, 0.85f, 1}, {1.6f, 1.5f, 1.2f}, "head light");
  auto brake = Material::Emissive({0.6f, 0.05f, 0.05f, 1}, {1.2f, 0.05f, 0.03f}, "brake light");
  auto cone = Material::Lit({1.0f, 0.45f, 0.08f, 1}, "cone");
  auto stripe = Material::Lit({0.95f, 0.95f, 0.95f, 1}, "cone stripe");
  auto marker = Material::Transparent({0.2f, 0.9f, 0.35f, 0.35f}, "parking marker");
  auto steel = Material::Lit({0.55f, 0.57f, 0.6f, 1}, "steel");
  auto barrierPaint = Material::Lit({0.95f, 0.85f, 0.15f, 1}, "barrier");
  auto lampGlow = Material::Emissive({1, 0.95f, 0.8f, 1}, {2.0f, 1.8f, 1.3f}, "lamp");
  auto blue = Material::Lit({0.2f, 0.45f, 0.95f, 1}, "blue");
  auto green = Material::Unlit({0.2f, 0.8f, 0.4f, 1}, "flat green");
  auto glow = Material::Emissive({1.0f, 0.85f, 0.3f, 1}, {1.4f, 1.0f, 0.3f}, "glow");
  auto violet = Material::Transparent({0.7f, 0.35f, 0.95f, 0.55f}, "violet glass");
  auto arrowPaint = Material::Lit({0.98f, 0.8f, 0.2f, 1}, "arrow");

  // Ground in tiles, so each tile pays only for the lights that reach it; flat things cast no
  // shadow worth its cost.
  GameObject* ground = GameObject::Create("Ground");
  // Eight by eight tiles of 20 m with centres from -70 to 70 cover -80 to 80 on both axes, all
  // from one mesh and one material.
  auto tile = Share(Primitives::Plane({20, 20}, 2));
  for (int z = 0; z < 8; ++z)
    for (int x = 0; x < 8; ++x)
      Part("Ground tile", tile, asphalt, {-70.0f + 20.0f * x, 0, -70.0f + 20.0f * z}, &ground->transform())
          ->GetComponent<MeshRenderer>()
          ->castShadows = false;
  auto lineMesh = Share(Primitives::Box({0.12f, 0.02f, 4.5f}));
  for (int i = 0; i < 5; ++i)
    Part("Bay line", lineMesh, paint, {-4.5f + 3.0f * i, 0.01f, -1.5f})->GetComponent<MeshRenderer>()->castShadows =
        false;
  Part("Stop line", Share(Primitives::Box({12.1f, 0.02f, 0.12f})), paint, {1.5f, 0.01f, -3.75f})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  // Fills the bay between the lines at x = 1.5 and 4.5: 2.4 m wide around 3.0 leaves 0.3 m to the
  // middle of either line.
  Part("LevelPassedCube", Share(Primitives::Box({2.4f, 0.9f, 4.0f})), marker, {3.0f, 0.45f, -1.5f});
  // The outline is drawn upright in x and y with its tip at y = 1. Turning it -90 degrees about x
  // lays it flat, with the tip towards -z and the bays.
  std::vector<glm::vec2> arrow = {{-0.25f, -1.0f}, {0.25f, -1.0f}, {0.25f, 0.2f}, {0.6f, 0.2f},
                                  {0.0f, 1.0f},    {-0.6f, 0.2f},  {-0.25f, 0.2f}};
  Part("Arrow", Share(Primitives::Extrude(arrow, 0.04f)), arrowPaint, {0.0f, 0.02f, 2.2f}, nullptr, {-90, 0, 0});

  // The car.
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition({-2.8f, 0.0f, 0.6f});
  car->transform().SetEulerAngles({0, 18, 0});
  // Everything on the car hangs from this transform, so moving or turning the car carries it
  // along. The front is local -z.
  Transform* ct = &car->transform();
  Part("Body", Share(Primitives::RoundedBox({1.7f, 0.6f, 4.1f}, 0.22f, 3)), carPaint, {0, 0.68f, 0}, ct);
  Part("Cabin", Share(Primitives::RoundedBox({1.5f, 0.55f, 2.1f}, 0.2f, 3)), glass, {0, 1.25f, 0.25f}, ct);
  auto tyre = Share(Primitives::Tyre(0.36f, 0.26f, 0.2f, 28));
  auto rim = Share(Primitives::Cylinder(0.21f, 0.24f, 16));
  for (int i = 0; i < 4; ++i) {
    // Odd i is the +x side and i < 2 the front axle: i = 1 gives (0.86, -1.3) and i = 2 gives
    // (-0.86, 1.3). The height of 0.36 is the tyre's radius, so the wheels touch the ground.
    float x = i % 2 ? 0.86f : -0.86f, z = i < 2 ? -1.3f : 1.3f;
    Part("Tyre", tyre, rubber, {x, 0.36f, z}, ct);
    // A cylinder stands along y, as the lamp pole does; 90 degrees about z lays it along the axle.
    Part("Rim", rim, chrome, {x, 0.36f, z}, ct, {0, 0, 90});
  }
  auto lamp = Share(Primitives::Box({0.36f, 0.14f, 0.05f}));
  for (float x : {-0.6f, 0.6f}) {
    Part("Head light", lamp, headlight, {x, 0.76f, -2.04f}, ct);
    Part("Brake light", lamp, brake, {x, 0.8f, 2.04f}, ct);
    GameObject* beam = GameObject::Create("Head light beam", ct);
    // The body ends at z = -2.05, so the light starts just in front of it. Tilted 8 degrees down
    // from 0.7 m, the beam's middle meets level ground about 5 m ahead, well within its range.
    beam->transform().SetLocalPosition({x, 0.7f, -2.1f});
    beam->transform().SetLocalEulerAngles({-8, 0, 0});
    Light* l = beam->AddComponent<Light>(LightType::Spot);
    l->color = {1.0f, 0.95f, 0.82f};
    l->intensity = 2.2f;
    l->range = 16.0f;
    l->spotAngle = 50.0f;
    l->innerSpotAngle = 30.0f;
  }
  GameObject* exhaust = GameObject::Create("Exhaust", ct);
  exhaust->transform().SetLocalPosition({0.5f, 0.3f, 2.1f});
  exhaust->transform().SetLocalEulerAngles({170, 0, 0});  // backwards and a little up
  auto* smoke = exhaust->AddComponent<ParticleSystem>();
  // 30 particles a second living 1.5 s on average keep about 45 alive, just under this cap.
  // Raising the rate or the lifetime calls for a higher cap as well.
  smoke->maxParticles = 50;
  smoke->emissionRate = 30.0f;
  smoke->startLifetime = {1.2f, 1.8f};
  smoke->startSpeed = {0.6f, 1.1f};
  smoke->startSize = {0.18f, 0.28f};
  smoke->endSizeMultiplier = 3.5f;
  smoke->startColor = {0.75f, 0.75f, 0.78f, 0.6f};
  smoke->endColor = {0.6f, 0.6f, 0.62f, 0.0f};
  // Positive y, so the smoke drifts up, unlike the spray below, which is pulled down.
  smoke->gravity = {0, 0.35f, 0};
  smoke->coneAngle = 25.0f;
  s.car = car;

  // Traffic cones sharing one mesh and material: drawn as one instanced batch.
  auto coneMesh = Share(Primitives::Cone(0.22f, 0.7f, 20));
  auto coneBase = Share(Primitives::Box({0.5f, 0.05f, 0.5f}));
  auto coneStripe = Share(Primitives::Cylinder(0.145f, 0.115f, 0.1f, 20));
  // The group object stands on the ground and the parts are placed relative to it, so a cone is
  // moved by its group. The x positions run from -6 to 6.
  for (int i = 0; i < 6; ++i) {
    GameObject* c = GameObject::Create("Cone");
    c->transform().SetPosition({-6.0f + 2.4f * i, 0.0f, 4.4f});
    Part("Cone body", coneMesh, cone, {0, 0.4f, 0}, &c->transform());
    Part("Cone stripe", coneStripe, stripe, {0, 0.45f, 0}, &c->transform());
    Part("Cone base", coneBase, rubber, {0, 0.025f, 0}, &c->transform());
  }

  // One primitive of each material kind.
  Part("Lit box", Share(Primitives::RoundedBox({1.1f, 1.1f, 1.1f}, 0.12f)), blue, {7.5f, 0.55f, -0.5f}, nullptr,
       {0, 30, 0});
  Part("Unlit cylinder", Share(Primitives::Cylinder(0.45f, 1.3f, 24)), green, {7.2f, 0.65f, 1.8f});
  Part("Emissive sphere", Share(Primitives::Sphere(0.5f, 24, 16)), glow, {5.6f, 0.5f, 2.6f});
  Part("Transparent torus", Share(Primitives::Torus(0.5f, 0.18f, 32, 12)), violet, {5.4f, 0.6f, 0.6f}, nullptr,
       {70, 0, 0});
  GameObject* bulb = GameObject::Create("Glow light");
  // The emissive sphere reaches y = 1.0, so the light hangs 0.4 m above it, outside the mesh.
  bulb->transform().SetPosition({5.6f, 1.4f, 2.6f});
  Light* pl = bulb->AddComponent<Light>(LightType::Point);
  pl->color = {1.0f, 0.8f, 0.4f};
  pl->intensity = 1.2f;
  pl->range = 5.0f;

  // A barrier whose arm rises and falls.
  GameObject* barrier = GameObject::Create("Barrier");
  barrier->transform().SetPosition({-7.5f, 0, -4.6f});
  Part("BarreraSupport", Share(Primitives::Cylinder(0.15f, 1.1f, 16)), steel, {0, 0.55f, 0}, &barrier->transform());
  // An empty hinge at the post. The arm's box is 4.2 long and centred 2.2 from it, so it reaches
  // from 0.1 to 4.3, and turning the hinge swings the arm from its end rather than about its
  // middle.
  GameObject* pivot = GameObject::Create("Arm", &barrier->transform());
  pivot->transform().SetLocalPosition({0, 1.0f, 0});
  Part("BarreraCylinder", Share(Primitives::Box({4.2f, 0.14f, 0.14f})), barrierPaint, {2.2f, 0, 0},
       &pivot->transform());
  auto clip = std::make_shared<AnimationClip>();
  // The track carries the name of the hinge object under the barrier, so rename both together. The
  // arm rises to 75 degrees by 3 s, holds until 4.5, is down at 7.5 and rests until 9; equal first
  // and last keys let the clip repeat without a jump.
  clip->AddTrack("Arm")
      .AddRotation(0.0f, {0, 0, 0})
      .AddRotation(3.0f, {0, 0, 75})
      .AddRotation(4.5f, {0, 0, 75})
      .AddRotation(7.5f, {0, 0, 0})
      .AddRotation(9.0f, {0, 0, 0});
  barrier->AddComponent<Animator>(clip);
  s.barrierArm = pivot;

  // A street lamp with a spot light.
  GameObject* post = GameObject::Create("Street lamp");
  post->transform().SetPosition({4.0f, 0, -5.5f});
  Part("Pole", Share(Primitives::Cylinder(0.09f, 0.12f, 4.6f, 12)), steel, {0, 2.3f, 0}, &post->transform());
  Part("Lamp arm", Share(Primitives::Box({0.1f, 0.1f, 1.3f})), steel, {0, 4.55f, 0.6f}, &post->transform());
  Part("Lamp head", Share(Primitives::RoundedBox({0.5f, 0.16f, 0.7f}, 0.06f)), lampGlow, {0, 4.5f, 1.2f},
       &post->transform());
  GameObject* lampLight = GameObject::Create("Lamp light", &post->transform());
  // The lamp head's underside is at 4.5 - 0.08 = 4.42, so the light sits just below it, and -90
  // degrees about x points it straight down.
  lampLight->transform().SetLocalPosition({0, 4.35f, 1.2f});
  lampLight->transform().SetLocalEulerAngles({-90, 0, 0});
  s.lampSpot = lampLight->AddComponent<Light>(LightType::Spot);
  s.lampSpot->color = {1.0f, 0.9f, 0.7f};
  s.lampSpot->intensity = 2.5f;
  s.lampSpot->range = 9.0f;
  s.lampSpot->spotAngle = 80.0f;
  s.lampSpot->innerSpotAngle = 45.0f;

  // A paint spray from the lamp post, additive so it glows.
  GameObject* sprayer = GameObject::Create("Spray");
  sprayer->transform().SetPosition({-5.4f, 0.4f, 2.0f});
  sprayer->transform().SetEulerAngles({-60, 0, 0});
  auto* spray = sprayer->AddComponent<ParticleSystem>();
  spray->maxParticles = 120;
  spray->emissionRate = 80.0f;
  spray->startLifetime = {0.6f, 0.9f};
  spray->startSpeed = {2.5f, 3.5f};
  spray->startSize = {0.14f, 0.22f};
  spray->endSizeMultiplier = 2.0f;
  spray->startColor = {0.3f, 0.8f, 1.0f, 0.9f};
  spray->endColor = {0.9f, 0.3f, 1.0f, 0.0f};
  spray->gravity = {0, -4.0f, 0};
  spray->coneAngle = 30.0f;
  spray->blend = BlendMode::Additive;
  spray->seed = 7;

  // The sun.
  GameObject* sunObj = GameObject::Create("DirectionalLight");
  sunObj->transform().SetPosition({0, 10, 0});
  // LookAt takes a point, not a direction, so the sun's own position is added to the direction
  // wanted. Change the position in both lines or the light turns.
  sunObj->transform().LookAt(glm::vec3(0, 10, 0) + glm::vec3(0.55f, -1.0f, -0.45f));
  s.sun = sunObj->AddComponent<Light>(LightType::Directional);
  s.sun->color = {1.0f, 0.96f, 0.88f};
  s.sun->intensity = 1.0f;
  s.sun->shadows = true;

  // Cameras: the main view, and the minimap from straight above into a texture.
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0.5f, 6.2f, 14.5f});
  // The render demo's orbit looks at this same point; if the two differ, the view jumps on its
  // first frame.
  camObj->transform().LookAt({0.5f, 0.6f, 0.0f});
  s.camera = camObj->AddComponent<Camera>();
  s.camera->fieldOfView = 55.0f;

  s.minimapTexture = Texture::CreateRenderTarget(256, 256, "minimap");
  GameObject* mapObj = GameObject::Create("Minimap Camera");
  mapObj->transform().SetPosition({0, 40, 0});
  // The view runs straight down, parallel to a y up vector, which would leave the roll undefined.
  // Using -z as up settles it and puts -z at the top of the map.
  mapObj->transform().LookAt({0, 0, 0}, {0, 0, -1});
  s.minimapCamera = mapObj->AddComponent<Camera>();
  s.minimapCamera->orthographic = true;
  s.minimapCamera->orthographicSize = 11.0f;
  s.minimapCamera->clearFlags = CameraClear::SolidColor;
  s.minimapCamera->backgroundColor = {0.1f, 0.12f, 0.16f, 1};
  // Shadows and local lights are left out to keep this second view cheap. With unlit drawing and a
  // plain background, the map also does not depend on the sky and sun that SetNight changes.
  s.minimapCamera->renderShadows = false;
  s.minimapCamera->localLights = false;
  s.minimapCamera->unlit = true;
  s.minimapCamera->targetTexture = s.minimapTexture;

  auto sprites = std::make_shared<HudSprites>();
  sprites->wheel = Sprite::FromTexture(SteeringWheelTexture());
  sprites->badge = BadgeSprite();
  // Wraps the render target itself, not a snapshot, so the HUD shows what the minimap camera last
  // drew.
  sprites->minimap = Sprite::FromTexture(s.minimapTexture);
  sprites->pause = Sprite::Icon(icons::Pause, "pause");
  sprites->cog = Sprite::Icon(icons::Cog, "settings");
  sprites->bulb = Sprite::Icon(icons::Lightbulb, "head lights");
  sprites->car = Sprite::Icon(icons::Car, "car");
  s.sprites = sprites;

  GameObject* hud = GameObject::Create("HUD");
  // The copy is taken last, when the fields above are set; anything assigned to s after this line
  // would be missing from the HUD.
  hud->AddComponent<ShowcaseHud>()->showcase = s;
  return s;
}

// Needs a struct filled by Build, as the sun pointer is used unchecked. The lamp and head lights
// are not touched and burn by day too. The day intensity of 1.0 repeats the value set in Build, so
// change them together.
void RenderShowcase::SetNight(bool night) {
  RenderSettings::Get().skybox = night ? nightSky : daySky;
  sun->intensity = night ? 0.0f : 1.0f;
}

// Reads only the struct and the size, and changes neither. Items are added from back to front: a
// panel goes in before its icon or label, which would otherwise be covered.
UiDrawList RenderShowcase::BuildHud(glm::vec2 size) const {
  UiDrawList ui;
  // A struct that Build has not filled has no sprites and gives an empty list.
  if (!sprites) return ui;
  const glm::vec4 panel(0.07f, 0.09f, 0.13f, 0.82f), white(1.0f), orange(1.0f, 0.6f, 0.12f, 1.0f);
  UiShadow soft;

  // Title panel.
  UiRect title = TitlePanelRect(size);
  ui.AddPanel(title, panel, 16, soft);
  UiRectDraw carIcon;
  carIcon.rect = {title.x + 18, title.y + 20, 44, 36};
  carIcon.sprite = sprites->car;
  carIcon.color = orange;
  ui.AddRect(carIcon);
  ui.AddLabel({title.x + 74, title.y + 14, 290, 44}, "Render demo", 30, white, TextAlignH::Left, TextAlignV::Middle,
              FontId::Bold);
  UiTextDraw sub;
  sub.rect = {title.x + 20, title.y + 62, 345, 44};
  sub.text = "Lit, unlit, emissive and transparent materials; sun, lamp and head lights.";
  sub.size = 15;
  sub.color = {0.8f, 0.84f, 0.9f, 1};
  sub.wrap = true;
  ui.AddText(sub);

  // Round buttons: normal, pressed (darker tint) and not interactable (dimmed).
  const glm::vec4 tints[3] = {{1, 1, 1, 1}, {0.72f, 0.72f, 0.72f, 1}, {0.78f, 0.78f, 0.78f, 0.45f}};
  const SpritePtr faces[3] = {sprites->pause, sprites->cog, sprites->bulb};
  UiRect b = PauseButtonRect(size);
  for (int i = 0; i < 3; ++i) {
    // Further buttons go to the left, 64 px wide with a 16 px gap: at a width of 1280 they start
    // at 1192, 1112 and 1032.
    UiRect r{b.x - i * 80.0f, b.y, b.w, b.h};
    UiRectDraw bg;
    bg.rect = r;
    // Half the width as corner radius turns the square into a circle; the ring, track and slider
    // use the same trick.
    bg.cornerRadius = r.w * 0.5f;
    bg.color = orange * tints[i];
    bg.shadow = soft;
    ui.AddRect(bg);
    UiRectDraw face;
    face.rect = {r.x + 16, r.y + 16, r.w - 32, r.h - 32};
    face.sprite = faces[i];
    face.color = white * tints[i];
    ui.AddRect(face);
  }

  // A 9-sliced badge stretched wide with a label.
  UiRect badge{size.x * 0.5f - 110, 24, 220, 52};
  UiRectDraw badgeDraw;
  badgeDraw.rect = badge;
  // With 16 px borders, the 220x52 badge keeps its corners and stretches only the 188x20 middle
  // and the edges between.
  badgeDraw.sprite = sprites->badge;
  badgeDraw.color = {0.25f, 0.8f, 0.4f, 1};
  ui.AddRect(badgeDraw);
  ui.AddLabel(badge, "PARKED!", 24, white, TextAlignH::Center, TextAlignV::Middle, FontId::Bold);

  // The loading ring: a faint track and the radial fill on top, clockwise from the top.
  UiRect ring = RingRect(size);
  ui.AddPanel({ring.x - 12, ring.y - 12, ring.w + 24, ring.h + 24}, panel, (ring.w + 24) * 0.5f, soft);
  UiRectDraw track;
  track.rect = ring;
  track.cornerRadius = ring.w * 0.5f;
  // A clear inside with a 14 px outline leaves just a ring.
  track.color = glm::vec4(0.0f);
  track.outlineWidth = 14;
  track.outlineColor = {1, 1, 1, 0.18f};
  ui.AddRect(track);
  // Copied from the track so that both rings have the same shape, then cut by angle: a ringFill of
  // 0.6 covers 216 degrees.
  UiRectDraw fill = track;
  fill.outlineColor = orange;
  fill.fill = {UiFillMethod::Radial360, UiFillOrigin::RadialTop, true, ringFill};
  ui.AddRect(fill);
  // Rounded, not cut off, so 0.996 reads 100% rather than 99%.
  ui.AddLabel(ring, std::to_string(int(std::lround(ringFill * 100))) + "%", 34, white, TextAlignH::Center,
              TextAlignV::Middle, FontId::Bold);

  // The code-drawn steering wheel, turned a little.
  UiRectDraw wheel;
  // The 20 px offset centres the 120 px wheel on the height of the 160 px ring.
  wheel.rect = {ring.x + ring.w + 40, ring.y + 20, 120, 120};
  wheel.sprite = sprites->wheel;
  wheel.rotation = -25.0f;
  ui.AddRect(wheel);

  // A slider: track, filled part, handle, and its label.
  UiRect sl = SliderRect(size);
  ui.AddLabel({sl.x, sl.y - 34, sl.w, 24}, "Volume", 18, white, TextAlignH::Center, TextAlignV::Middle);
  ui.AddPanel(sl, {1, 1, 1, 0.3f}, sl.h * 0.5f);
  UiRectDraw part;
  part.rect = sl;
  part.cornerRadius = sl.h * 0.5f;
  part.color = orange;
  part.fill = {UiFillMethod::Horizontal, UiFillOrigin::Left, true, sliderValue};
  ui.AddRect(part);
  // The handle uses the same value as the fill above, so its centre stays on the fill's end: 0.6
  // at a width of 1280 gives 440 + 240 = 680. The value is not clamped here, so keep it within 0
  // to 1.
  float hx = sl.x + sl.w * sliderValue;
  UiRectDraw handle;
  handle.rect = {hx - 14, sl.y + sl.h * 0.5f - 14, 28, 28};
  handle.cornerRadius = 14;
  handle.color = white;
  handle.outlineWidth = 2;
  handle.outlineColor = orange;
  handle.shadow = UiShadow{{0, 0, 0, 0.4f}, {0, 2}, 6, 0};
  ui.AddRect(handle);

  // The minimap in a rounded frame, with its title clipped to the frame.
  UiRect map = MinimapRect(size);
  ui.AddPanel(map, panel, 14, soft);
  UiRectDraw mapImage;
  // The 8 px inset leaves 204x204, square like the 256x256 texture, so the map is not distorted.
  mapImage.rect = {map.x + 8, map.y + 8, map.w - 16, map.h - 16};
  mapImage.sprite = sprites->minimap;
  mapImage.cornerRadius = 10;
  ui.AddRect(mapImage);
  // The strip is 30 px high, which is where the label ends (8 + 22). The PopClip below must stay
  // paired with this, or anything added later would be clipped to the strip as well.
  ui.PushClip({map.x, map.y, map.w, 30});
  ui.AddLabel({map.x, map.y + 8, map.w, 22}, "MINIMAP", 14, {1, 1, 1, 0.85f}, TextAlignH::Center, TextAlignV::Middle,
              FontId::Bold);
  ui.PopClip();
  return ui;
}

}  // namespace showcase
