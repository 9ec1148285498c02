/*
 * Assembles the menu hall and the lot outside it from primitive meshes, materials and lights.
 * BuildShowroom sets the sky and shadow range, creates the hall object and passes it to the
 * builders, which hang their parts on it through Prop; the lot and the sun are separate root
 * objects. Podiums, wall bars, ceiling panels and spots all take their places from ShowroomMarks,
 * so they move together when the marks do. Many heights are worked out so that surfaces just touch
 * or sit slightly apart, so a changed thickness usually needs a changed position too.
 */
#include "content/menu/Showroom.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/ui/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace content::menu {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::Primitives;

// Takes the mesh by value and moves it into shared ownership, so one mesh can serve many props. A
// named mesh is passed with std::move and must not be used afterwards.
MeshPtr Share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

// The position is a world position even when there is a parent, since it is set after parenting
// with SetPosition. That is why parts of a podium or chest repeat its x and z instead of giving
// offsets. A null parent makes a root object.
GameObject* Prop(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr material, glm::vec3 position,
                 glm::vec3 euler = glm::vec3(0.0f), bool castShadows = true) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  auto* r = go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = castShadows;
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles(euler);
  return go;
}

// The result is shared by pointer, so changing it later changes each prop that uses it. The last
// two arguments range here from dull concrete (0.08, 8) to polished tile (0.9, 120).
MaterialPtr Lit(glm::vec4 colour, const char* name, float specular = 0.25f, float shininess = 32.0f) {
  MaterialPtr m = Material::Lit(colour, name);
  m->specular = specular;
  m->shininess = shininess;
  return m;
}

// The rotation is multiplied in after the translation, so it acts on the mesh first: the mesh
// turns about its own origin and is then moved to p.
glm::mat4 At(glm::vec3 p, float yawDegrees = 0.0f) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

// The podium colours follow the vehicle buttons of the garage screen.
glm::vec4 PodiumGlow(int index) {
  // The order is that of the marks, so index 0 colours podium 1. The modulo wraps large indices (5
  // gives the first swatch again), but the index must not be negative.
  const ui::Swatch swatches[] = {ui::palette::Warm, ui::palette::Primary, ui::palette::Go, ui::palette::Violet,
                                 ui::palette::Stop};
  return swatches[index % 5].face;
}

void BuildFloor(GameObject* hall) {
  // Polished tiles in two tones over a dark slab whose gaps read as grout.
  const float tile = 2.5f, gap = 0.05f;
  // The tiles are gathered into one mesh, so the whole pattern is a single prop rather than
  // hundreds.
  Mesh tiles;
  const Mesh one = Primitives::Box({tile - gap, 0.02f, tile - gap});
  // 60 / 2.5 gives 24 tiles across and 25 / 2.5 gives 10 deep. The casts drop fractions, so a hall
  // size that is not a multiple of the tile leaves a bare strip at the right or the front.
  const int nx = static_cast<int>(2.0f * kHalfWidth / tile), nz = static_cast<int>((kFrontZ - kBackZ) / tile);
  for (int ix = 0; ix < nx; ++ix)
    for (int iz = 0; iz < nz; ++iz) {
      // The half steps centre each tile in its cell: x runs from -28.75 to 28.75. At y = -0.01 a
      // tile 0.02 thick has its top exactly at floor level, 0.
      const glm::vec3 c{-kHalfWidth + tile * (ix + 0.5f), -0.01f, kBackZ + tile * (iz + 0.5f)};
      const bool light = (ix + iz) % 2 == 0;
      // The tone goes in with each appended tile, so one white material serves both tones.
      tiles.Append(one, At(c), light ? glm::vec4(0.27f, 0.29f, 0.34f, 1) : glm::vec4(0.21f, 0.22f, 0.27f, 1));
    }
  // Done once after the last append, so that the bounds take in all the tiles.
  tiles.RecalculateBounds();
  Prop("FloorTiles", hall, Share(std::move(tiles)), Lit({1, 1, 1, 1}, "PolishedTile", 0.9f, 120.0f), {0, 0, 0}, {},
       false);
  // The slab's top is at -0.07 + 0.05 = -0.02, level with the undersides of the tiles, so the gaps
  // are 0.02 deep. It reaches 0.3 past the hall on each side.
  Prop("FloorSlab", hall, Share(Primitives::Box({2 * kHalfWidth + 0.6f, 0.1f, kFrontZ - kBackZ + 0.6f})),
       Lit({0.09f, 0.1f, 0.12f, 1}, "Grout"), {0, -0.07f, (kFrontZ + kBackZ) * 0.5f}, {}, false);
}

// Walls and ceiling stand just outside the hall's measures, so their inner faces lie on the limits
// themselves: the back wall, 0.4 thick, is centred 0.2 behind kBackZ. The extra 0.8 in width and
// depth is two wall thicknesses, which closes the corners.
void BuildShell(GameObject* hall) {
  const MaterialPtr concrete = Lit({0.56f, 0.6f, 0.67f, 1}, "Concrete", 0.08f, 8.0f);
  const MaterialPtr skirting = Lit({0.17f, 0.19f, 0.24f, 1}, "Skirting", 0.3f);
  const MaterialPtr steel = Lit({0.32f, 0.34f, 0.39f, 1}, "Steel", 0.5f, 48.0f);
  const MaterialPtr accent = Lit(ui::palette::Violet.face, "AccentBand", 0.3f);
  const float depth = kFrontZ - kBackZ, midZ = (kFrontZ + kBackZ) * 0.5f;

  // The back wall and its trim face the sun: they throw no shadow anything could show.
  Prop("BackWall", hall, Share(Primitives::Box({2 * kHalfWidth + 0.8f, kCeiling, 0.4f})), concrete,
       {0, kCeiling * 0.5f, kBackZ - 0.2f}, {}, false);
  // Trim is centred half its thickness in from the wall, so its back touches the wall and its full
  // 0.08 stands out into the hall.
  Prop("BackSkirting", hall, Share(Primitives::Box({2 * kHalfWidth, 0.5f, 0.08f})), skirting,
       {0, 0.25f, kBackZ + 0.04f}, {}, false);
  Prop("BackBand", hall, Share(Primitives::Box({2 * kHalfWidth, 0.45f, 0.06f})), accent, {0, 5.6f, kBackZ + 0.03f}, {},
       false);
  // The sign mirrors each part: the walls are centred at -30.2 and 30.2, with inner faces at -30
  // and 30.
  for (float side : {-1.0f, 1.0f}) {
    Prop("SideWall", hall, Share(Primitives::Box({0.4f, kCeiling, depth + 0.8f})), concrete,
         {side * (kHalfWidth + 0.2f), kCeiling * 0.5f, midZ});
    Prop("SideSkirting", hall, Share(Primitives::Box({0.08f, 0.5f, depth})), skirting,
         {side * (kHalfWidth - 0.04f), 0.25f, midZ}, {}, false);
    Prop("SideBand", hall, Share(Primitives::Box({0.06f, 0.45f, depth})), accent,
         {side * (kHalfWidth - 0.03f), 5.6f, midZ}, {}, false);
  }
  // The roof casts no shadow: the sun comes in as through skylights, so the hall stays bright.
  Prop("Ceiling", hall, Share(Primitives::Box({2 * kHalfWidth + 0.8f, 0.3f, depth + 0.8f})),
       Lit({0.2f, 0.21f, 0.25f, 1}, "Ceiling", 0.05f), {0, kCeiling + 0.15f, midZ}, {}, false);
  const MeshPtr beam = Share(Primitives::Box({0.35f, 0.55f, depth}));
  // Gives six beams, at x = -25, -15, -5, 5, 15 and 25. These fall halfway between the marks,
  // which keeps them clear of the ceiling panels above the vehicles.
  for (float x = -kHalfWidth + 5.0f; x < kHalfWidth; x += 10.0f)
    Prop("Beam", hall, beam, steel, {x, kCeiling - 0.28f, midZ}, {}, false);
  // Hangs from the ceiling down to 8 - 1.1 = 6.9, the clear height of the open front. It has the
  // columns' depth and z, so their faces line up.
  Prop("FrontHeader", hall, Share(Primitives::Box({2 * kHalfWidth + 0.8f, 1.1f, 0.9f})), concrete,
       {0, kCeiling - 0.55f, kFrontZ - 0.45f}, {}, false);
  const MeshPtr column = Share(Primitives::Box({0.9f, kCeiling, 0.9f}));
  // The outer columns are set in by half their 0.9 width, which puts their outer faces against the
  // side walls.
  for (float x : {-kHalfWidth + 0.45f, -15.0f, 15.0f, kHalfWidth - 0.45f})
    Prop("Column", hall, column, concrete, {x, kCeiling * 0.5f, kFrontZ - 0.45f});
}

// These parts only glow: no Light is attached here, and the lamps that go with them are made in
// BuildLights.
void BuildLightFittings(GameObject* hall) {
  const MaterialPtr bar = Material::Emissive({1, 1, 1, 1}, {2.4f, 2.5f, 2.8f}, "LightBar");
  const MaterialPtr panel = Material::Emissive({1, 0.98f, 0.94f, 1}, {2.2f, 2.1f, 1.9f}, "LightPanel");
  const MeshPtr wallBar = Share(Primitives::Box({0.22f, 4.2f, 0.06f}));
  const MeshPtr ceilingPanel = Share(Primitives::Box({3.4f, 0.06f, 1.1f}));
  for (const ShowroomMark& m : ShowroomMarks()) {
    // With marks 10 apart, bars 3.6 to either side leave 2.8 between one vehicle's bar and the
    // next one's.
    for (float dx : {-3.6f, 3.6f})
      Prop("WallLightBar", hall, wallBar, bar, {m.position.x + dx, 3.0f, kBackZ + 0.04f}, {}, false);
    for (float z : {-2.5f, 5.5f})
      Prop("CeilingPanel", hall, ceilingPanel, panel, {m.position.x, kCeiling - 0.05f, z}, {}, false);
  }
}

void BuildPodiums(GameObject* hall) {
  const MeshPtr base = Share(Primitives::Cylinder(kPodiumRadius, kPodiumRadius + 0.12f, kPodiumHeight, 64));
  const MeshPtr top = Share(Primitives::Cylinder(kPodiumRadius - 0.25f, 0.02f, 64));
  // The inner radius equals the deck's, so the glow starts right at the deck's edge and ends 0.06
  // short of the podium's rim.
  const MeshPtr ring = Share(Primitives::Ring(kPodiumRadius - 0.25f, kPodiumRadius - 0.06f, 64));
  // A ring is built lying flat, so the wall badge made from it is pitched by 90 degrees to stand
  // against the wall.
  const MeshPtr wallRing = Share(Primitives::Ring(0.42f, 0.6f, 48));
  const MaterialPtr metal = Lit({0.84f, 0.86f, 0.9f, 1}, "PodiumMetal", 0.7f, 64.0f);
  const MaterialPtr deck = Lit({0.13f, 0.14f, 0.17f, 1}, "PodiumDeck", 0.8f, 96.0f);
  const std::vector<ShowroomMark> marks = ShowroomMarks();
  for (size_t i = 0; i < marks.size(); ++i) {
    const glm::vec3 p = marks[i].position;
    const glm::vec4 glow = PodiumGlow(static_cast<int>(i));
    // Made anew for each podium because the colour differs; the metal and the deck are shared by
    // all of them.
    const MaterialPtr light = Material::Emissive(glow, glm::vec3(glow) * 1.1f, "PodiumGlow");
    GameObject* podium = Prop("Podium" + std::to_string(i + 1), hall, base, metal, {p.x, kPodiumHeight * 0.5f, p.z});
    // The deck spans 0.22 to 0.24, and 0.24 is the height ShowroomMarks gives the vehicles. Change
    // one and the other must follow, or the wheels sink or float.
    Prop("Deck", podium, top, deck, {p.x, kPodiumHeight + 0.01f, p.z});
    // Its height of 0.245 is slightly above the deck's top, so the two surfaces do not coincide.
    Prop("GlowRing", podium, ring, light, {p.x, kPodiumHeight + 0.025f, p.z}, {}, false);
    // The vehicle's colour again on the back wall, between its light bars.
    Prop("WallBadge", podium, wallRing, light, {p.x, 3.6f, kBackZ + 0.05f}, {90, 0, 0}, false);
  }
}

void BuildDressing(GameObject* hall) {
  const MaterialPtr rubber = Lit({0.07f, 0.07f, 0.08f, 1}, "TyreRubber", 0.15f);
  const MaterialPtr red = Lit({0.82f, 0.16f, 0.14f, 1}, "ToolChest", 0.5f, 48.0f);
  const MaterialPtr drawer = Lit({0.62f, 0.1f, 0.1f, 1}, "ToolDrawer", 0.5f, 48.0f);
  const MaterialPtr chrome = Lit({0.85f, 0.86f, 0.9f, 1}, "Handle", 0.9f, 128.0f);
  const MaterialPtr drum = Lit({0.12f, 0.36f, 0.78f, 1}, "OilDrum", 0.45f, 40.0f);
  const MaterialPtr orange = Lit({1.0f, 0.45f, 0.1f, 1}, "ConeOrange");
  const MaterialPtr white = Lit({0.95f, 0.95f, 0.95f, 1}, "ConeStripe");
  const MaterialPtr wood = Lit({0.55f, 0.38f, 0.22f, 1}, "Workbench", 0.15f);

  // Tyre stacks in the corners.
  const MeshPtr tyre = Share(Primitives::Torus(0.34f, 0.13f, 32, 14));
  const glm::vec3 stacks[] = {{-27.0f, 0, -10.5f}, {-25.6f, 0, -11.2f}, {27.0f, 0, -10.5f}, {26.8f, 0, 8.5f}};
  // Matched to the stacks by index: both arrays and the loop's limit of 4 have to change together.
  const int heights[] = {4, 2, 5, 3};
  // Each tyre is 0.26 thick, twice the tube radius of 0.13, so centres at 0.13, 0.39, 0.65 and so
  // on make them rest on one another. The turn of 20 degrees a tyre keeps the stack from looking
  // like one piece.
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < heights[s]; ++k)
      Prop("Tyre", hall, tyre, rubber, stacks[s] + glm::vec3(0, 0.13f + 0.26f * k, 0), {0, 20.0f * k, 0});

  // Tool chests against the back wall, in the gaps between podiums.
  const MeshPtr chest = Share(Primitives::RoundedBox({1.3f, 1.05f, 0.6f}, 0.04f));
  const MeshPtr drawerFront = Share(Primitives::Box({1.16f, 0.16f, 0.03f}));
  const MeshPtr handle = Share(Primitives::Box({0.5f, 0.03f, 0.03f}));
  for (float x : {-5.0f, 15.0f}) {
    GameObject* c = Prop("ToolChest", hall, chest, red, {x, 0.53f, kBackZ + 0.35f});
    // Drawers sit at 0.2, 0.39, 0.58, 0.77 and 0.96. Being 0.16 high, they leave gaps of 0.03, and
    // the top one ends at 1.04, just under the chest's top.
    for (int d = 0; d < 5; ++d) {
      const float y = 0.2f + 0.19f * d;
      Prop("Drawer", c, drawerFront, drawer, {x, y, kBackZ + 0.66f});
      Prop("Handle", c, handle, chrome, {x, y + 0.03f, kBackZ + 0.69f});
    }
  }
  // Oil drums.
  const MeshPtr drumMesh = Share(Primitives::Cylinder(0.3f, 0.88f, 24));
  for (glm::vec3 p :
       {glm::vec3(24.4f, 0.44f, -11.4f), glm::vec3(25.1f, 0.44f, -10.8f), glm::vec3(-24.0f, 0.44f, -11.6f)})
    Prop("OilDrum", hall, drumMesh, drum, p);
  // A workbench along the left wall.
  Prop("Workbench", hall, Share(Primitives::Box({0.9f, 0.08f, 3.2f})), wood, {-kHalfWidth + 0.6f, 0.92f, 2.0f});
  const MeshPtr leg = Share(Primitives::Box({0.08f, 0.9f, 0.08f}));
  for (float dz : {-1.5f, 1.5f})
    for (float dx : {-0.38f, 0.38f}) Prop("BenchLeg", hall, leg, wood, {-kHalfWidth + 0.6f + dx, 0.45f, 2.0f + dz});
  // Cones by the open front.
  const MeshPtr cone = Share(Primitives::Cone(0.22f, 0.7f));
  const MeshPtr stripe = Share(Primitives::Cylinder(0.14f, 0.11f, 0.1f, 24));
  // Two cones on each side, just inside the inner columns at -15 and 15, leave the middle of the
  // opening free.
  for (float x : {-13.0f, -12.2f, 12.2f, 13.0f}) {
    GameObject* c = Prop("Cone", hall, cone, orange, {x, 0.35f, kFrontZ - 1.6f});
    Prop("ConeStripe", c, stripe, white, {x, 0.42f, kFrontZ - 1.6f});
  }
}

// The ground is layered to avoid surfaces at equal height: grass at -0.06, asphalt up to -0.02,
// painted lines from there to 0. Within the hall the grass runs inside the floor slab and stays
// hidden.
void BuildLot() {
  // Outside the open front: a sunny lot with painted bays, grass, trees and lamp posts.
  GameObject* lot = GameObject::Create("Lot");
  Prop("Grass", lot, Share(Primitives::Plane({400.0f, 400.0f})), Lit({0.42f, 0.66f, 0.32f, 1}, "Grass", 0.05f),
       {0, -0.06f, 0}, {}, false);
  Prop("Asphalt", lot, Share(Primitives::Box({2 * kHalfWidth + 20.0f, 0.05f, 34.0f})),
       Lit({0.24f, 0.26f, 0.3f, 1}, "Asphalt", 0.1f), {0, -0.045f, kFrontZ + 17.0f}, {}, false);
  const MaterialPtr paint = Lit({0.95f, 0.95f, 0.92f, 1}, "LinePaint");
  const MeshPtr bayLine = Share(Primitives::Box({0.15f, 0.02f, 5.0f}));
  // Both ends count: 13 lines from x = -18 to 18 mark out 12 bays.
  for (int i = 0; i <= 12; ++i)
    Prop("BayLine", lot, bayLine, paint, {-18.0f + 3.0f * i, -0.01f, kFrontZ + 13.0f}, {}, false);
  // Covers z = 12 to 12.3, the strip where the floor slab runs on under the front and its top is
  // level with the asphalt's.
  Prop("Kerb", lot, Share(Primitives::Box({2 * kHalfWidth + 1.0f, 0.14f, 0.3f})), Lit({0.72f, 0.72f, 0.7f, 1}, "Kerb"),
       {0, 0.03f, kFrontZ + 0.15f});
  const MeshPtr trunk = Share(Primitives::Cylinder(0.18f, 0.24f, 2.4f, 10));
  Mesh crownMesh = Primitives::Sphere(1.6f, 12, 8);
  // Flatten works on the mesh in place, so it has to come before the mesh is moved into Share.
  crownMesh.Flatten();
  const MeshPtr crown = Share(std::move(crownMesh));
  const MaterialPtr bark = Lit({0.42f, 0.3f, 0.2f, 1}, "Bark", 0.05f);
  const MaterialPtr leaves = Lit({0.25f, 0.56f, 0.24f, 1}, "Leaves", 0.05f);
  for (float x : {-34.0f, -22.0f, -8.0f, 8.0f, 22.0f, 34.0f}) {
    // The remainder staggers the row: 34, 22 and 8 add 4, 2 and 3, so the trees stand at z = 50,
    // 48 and 49, beyond the asphalt's end at 46.
    const glm::vec3 base{x, 0, kFrontZ + 34.0f + std::fmod(std::fabs(x), 5.0f)};
    Prop("Trunk", lot, trunk, bark, base + glm::vec3(0, 1.2f, 0));
    Prop("Crown", lot, crown, leaves, base + glm::vec3(0, 3.3f, 0));
  }
  const MeshPtr pole = Share(Primitives::Cylinder(0.08f, 5.0f, 10));
  const MeshPtr lampHead = Share(Primitives::Box({0.9f, 0.12f, 0.3f}));
  const MaterialPtr poleMat = Lit({0.35f, 0.37f, 0.4f, 1}, "LampPole", 0.4f);
  const MaterialPtr lampMat = Material::Emissive({1, 0.97f, 0.9f, 1}, {1.5f, 1.45f, 1.3f}, "LampGlow");
  // The head is shifted by 0.35, so it still covers the pole while most of it reaches out to the
  // right.
  for (float x : {-20.0f, 0.0f, 20.0f}) {
    Prop("LampPole", lot, pole, poleMat, {x, 2.5f, kFrontZ + 22.0f});
    Prop("LampHead", lot, lampHead, lampMat, {x + 0.35f, 5.0f, kFrontZ + 22.0f});
  }
}

void BuildLights(GameObject* hall) {
  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<engine::Light>(engine::LightType::Directional);
  light->intensity = 1.0f;
  light->shadows = true;
  light->shadowStrength = 0.75f;
  // From the open front, a little from the right: the podiums throw their shadows inwards.
  sun->transform().SetEulerAngles({-48.0f, 18.0f, 0.0f});

  // Each spot hangs 3 in front of its mark and about 7.2 from its aim point, well within the range
  // of 14. The position is set before LookAt, because the direction is worked out from where the
  // light stands.
  for (const ShowroomMark& m : ShowroomMarks()) {
    GameObject* spot = GameObject::Create("PodiumSpot", &hall->transform());
    auto* l = spot->AddComponent<engine::Light>(engine::LightType::Spot);
    l->color = {1.0f, 0.95f, 0.86f};
    l->intensity = 2.0f;
    l->range = 14.0f;
    l->spotAngle = 64.0f;
    l->innerSpotAngle = 38.0f;
    spot->transform().SetPosition({m.position.x, kCeiling - 0.6f, m.position.z + 3.0f});
    spot->transform().LookAt(m.position + glm::vec3(0, 0.6f, 0));
  }
  // Cool fill along the back wall.
  for (float x : {-15.0f, 15.0f}) {
    // The two fills are 30 apart and reach 16 each, so they just meet in the middle.
    GameObject* fill = GameObject::Create("BackFill", &hall->transform());
    auto* l = fill->AddComponent<engine::Light>(engine::LightType::Point);
    l->color = {0.75f, 0.82f, 1.0f};
    l->intensity = 1.2f;
    l->range = 16.0f;
    fill->transform().SetPosition({x, 5.0f, kBackZ + 3.0f});
  }
}

}  // namespace

// For i = 0, 2 and 4 this gives x = -20, 0 and 20 with yaws of 198, 180 and 162. The list is built
// afresh on each call with the same values, which the builders rely on to line up their parts.
std::vector<ShowroomMark> ShowroomMarks() {
  // A row across the hall, the outer vehicles turned a little towards the middle.
  std::vector<ShowroomMark> marks;
  for (int i = 0; i < 5; ++i)
    marks.push_back({{kMarkSpacing * static_cast<float>(i - 2), kPodiumHeight + 0.02f, 0.0f},
                     180.0f + 9.0f * static_cast<float>(2 - i)});
  return marks;
}

// Writes to the global render settings as well as the scene. It does not look for an existing
// hall, so call it once per scene.
void BuildShowroom() {
  engine::RenderSettings& look = engine::RenderSettings::Get();
  look.skybox = Material::Sky(engine::SkyParams::Day(), "DaySky");
  // The tour sees the hall from a few metres; a tighter shadow range keeps shadows crisp.
  look.shadowDistance = 32.0f;
  GameObject* hall = GameObject::Create("Showroom");
  BuildFloor(hall);
  BuildShell(hall);
  BuildLightFittings(hall);
  BuildPodiums(hall);
  BuildDressing(hall);
  BuildLights(hall);
  BuildLot();
}

}  // namespace content::menu
