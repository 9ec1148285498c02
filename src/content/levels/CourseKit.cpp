/*
 * Makes the shared meshes and materials of the courses. The constructor builds the fixed ones from
 * small helpers, which shape each part round its own middle and then lift it into place; meshes
 * that depend on a size and paints that depend on a colour are made on first request and kept in
 * two maps. What is handed out is shared, so changing a material through one object changes it for
 * every object that uses it.
 */
#include "content/levels/CourseKit.h"

#include <cstdio>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/ObstacleGeometry.h"
#include "engine/core/Engine.h"
#include "engine/render/Primitives.h"

namespace content {

namespace {

using engine::Mesh;
using engine::Primitives;

constexpr glm::vec4 kWhite{1.0f};

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

engine::MeshPtr Share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

// Works on its own copy of the mesh, so a caller that passes a named mesh keeps it unmoved.
Mesh Moved(Mesh mesh, const glm::vec3& by) {
  mesh.Transform(At(by));
  return mesh;
}

// Radius of the cone's body at height y above the ground.
constexpr float kConeFoot = 0.04f;
constexpr float kConeBottomRadius = 0.17f;
constexpr float kConeTopRadius = 0.025f;
// Runs in a straight line from the bottom radius at the top of the foot to the top radius at
// kConeHeight. It must use the same figures as the cone body in the constructor, or the stripes
// would no longer follow the slope.
float ConeRadiusAt(float y) {
  const float h = static_cast<float>(kConeHeight) - kConeFoot;
  return kConeBottomRadius + (kConeTopRadius - kConeBottomRadius) * (y - kConeFoot) / h;
}

Mesh ConeStripes() {
  Mesh out;
  for (auto [from, to] : {std::pair{0.30f, 0.40f}, std::pair{0.50f, 0.58f}}) {
    // The 4 mm added to both radii keeps the band off the body's surface; two surfaces in the same
    // place would flicker. The first band is 0.10 m tall with its middle at 0.35 m.
    Mesh band = Primitives::Cylinder(ConeRadiusAt(from) + 0.004f, ConeRadiusAt(to) + 0.004f, to - from, 24, false);
    out.Append(band, At({0.0f, (from + to) * 0.5f, 0.0f}));
  }
  return out;
}

Mesh TyreStack() {
  Mesh out;
  const float r = static_cast<float>(kTyreStackRadius);
  // Each tyre gets a quarter of the stack's height, and the half step in the loop puts the middles
  // at 1/8, 3/8, 5/8 and 7/8 of it, so the stack starts on the ground and ends exactly at
  // kTyreStackHeight.
  const float w = static_cast<float>(kTyreStackHeight) / 4.0f;
  const Mesh tyre = Primitives::Tyre(r, w, r * 0.55f, 28);
  for (int i = 0; i < 4; ++i) {
    glm::mat4 m = At({0.0f, w * (i + 0.5f), 0.0f});
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1));  // the tyre's axle stands upright
    out.Append(tyre, m);
  }
  return out;
}

Mesh Bollard() {
  // The post is 1 cm slimmer than kBollardRadius and the band made in the constructor only 5 mm
  // slimmer, so the band stands 5 mm out from the post.
  const float r = static_cast<float>(kBollardRadius) - 0.01f;
  const float h = static_cast<float>(kBollardHeight);
  Mesh out = Moved(Primitives::Cylinder(r, h - r, 20), {0.0f, (h - r) * 0.5f, 0.0f});
  // The ball's middle sits on the cylinder's top edge, so its upper half forms the dome and the
  // whole height comes to h - r + r, which is kBollardHeight.
  out.Append(Primitives::Sphere(r, 20, 10), At({0.0f, h - r, 0.0f}));
  return out;
}

Mesh LampPost() {
  // A 6 m post with an arm reaching out 1.4 m along +x; the head hangs at the arm's end.
  Mesh out = Moved(Primitives::Cylinder(0.09f, 0.07f, 6.0f, 12), {0.0f, 3.0f, 0.0f});
  out.Append(Primitives::Cylinder(0.16f, 0.16f, 0.5f, 12), At({0.0f, 0.25f, 0.0f}));
  Mesh arm = Primitives::Cylinder(0.05f, 1.4f, 8);
  // The quarter turn lays the upright cylinder along x. With its middle at 0.7, the 1.4 m arm
  // starts on the post's axis and ends at x = 1.4.
  out.Append(arm, glm::rotate(At({0.7f, 6.0f, 0.0f}), glm::radians(90.0f), glm::vec3(0, 0, 1)));
  return out;
}

Mesh MarkerArrow() {
  // Tip down at the origin: a cone under a shaft.
  Mesh out = Moved(Primitives::Cylinder(0.0f, 0.45f, 0.55f, 24), {0.0f, 0.275f, 0.0f});
  // The shaft covers 0.55 to 1.15 m, starting where the cone ends.
  out.Append(Primitives::Cylinder(0.16f, 0.16f, 0.6f, 16), At({0.0f, 0.85f, 0.0f}));
  return out;
}

engine::MaterialPtr Lit(const glm::vec4& c, const char* name, float specular = 0.25f) {
  auto m = engine::Material::Lit(c, name);
  m->specular = specular;
  return m;
}

}  // namespace

glm::vec4 ParseHexColour(const std::string& hex) {
  unsigned rgb = 0;
  if (hex.size() != 7 || hex[0] != '#' || std::sscanf(hex.c_str() + 1, "%6x", &rgb) != 1) return kWhite;
  // For "#ff8000" the shifts give 255, 128 and 0, so the colour is 1.0, about 0.5 and 0.0, with
  // full alpha.
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

CourseKit& CourseKit::Get() { return engine::Engine::Get().Service<CourseKit>(); }

CourseKit::CourseKit() {
  // Lifted by half its height so that scaling the object makes the box grow upwards from the
  // ground instead of sinking into it.
  unitBox = Share(Moved(Primitives::Box(glm::vec3(1.0f)), {0.0f, 0.5f, 0.0f}));
  const float base = 0.28f;  // fits in the cone's outline circle
  coneBase = Share(Moved(Primitives::RoundedBox({base, kConeFoot, base}, 0.015f, 1), {0.0f, kConeFoot * 0.5f, 0.0f}));
  const float bodyHeight = static_cast<float>(kConeHeight) - kConeFoot;
  coneBody = Share(Moved(Primitives::Cylinder(kConeBottomRadius, kConeTopRadius, bodyHeight, 24),
                         {0.0f, kConeFoot + bodyHeight * 0.5f, 0.0f}));
  coneStripes = Share(ConeStripes());
  bollard = Share(Bollard());
  {
    const float r = static_cast<float>(kBollardRadius) - 0.005f;
    bollardBand = Share(Moved(Primitives::Cylinder(r, r, 0.1f, 20, false), {0.0f, 0.72f, 0.0f}));
  }
  tyreStack = Share(TyreStack());
  gateSupport = Share(
      Moved(Primitives::RoundedBox({static_cast<float>(kGateSupportSize.x), static_cast<float>(kGateSupportSize.y),
                                    static_cast<float>(kGateSupportSize.z)},
                                   0.04f),
            {0.0f, static_cast<float>(kGateSupportSize.y) * 0.5f, 0.0f}));
  lampPost = Share(LampPost());
  // This mesh and cubeGlow are not lifted: both stay centred on their origin, so an object that
  // uses them is placed by its middle and not by its foot.
  lampHead = Share(Primitives::RoundedBox({0.7f, 0.16f, 0.34f}, 0.06f));
  markerArrow = Share(MarkerArrow());
  cubeGlow = Share(Primitives::Box(glm::vec3(1.0f)));

  struck = engine::Material::Emissive({1.0f, 0.25f, 0.2f, 1.0f}, {1.6f, 0.25f, 0.15f}, "Struck");
  coneOrange = Lit({1.0f, 0.42f, 0.06f, 1.0f}, "ConeOrange", 0.35f);
  reflective = engine::Material::Emissive({0.95f, 0.95f, 0.95f, 1.0f}, {0.25f, 0.25f, 0.25f}, "Reflective");
  bollardYellow = Lit({1.0f, 0.78f, 0.1f, 1.0f}, "BollardYellow", 0.4f);
  rubber = Lit({0.12f, 0.12f, 0.13f, 1.0f}, "Rubber", 0.1f);
  barrierFrame = Lit({0.35f, 0.37f, 0.4f, 1.0f}, "BarrierFrame", 0.5f);
  barrierStripes = Lit(kWhite, "BarrierStripes", 0.3f);
  concrete = Lit({0.68f, 0.67f, 0.64f, 1.0f}, "Concrete", 0.1f);
  brick = Lit({0.62f, 0.3f, 0.22f, 1.0f}, "Brick", 0.1f);
  kerbPaint = Lit(kWhite, "KerbPaint", 0.15f);
  wood = Lit({0.66f, 0.48f, 0.28f, 1.0f}, "Crate", 0.1f);
  gatePost = Lit({0.95f, 0.8f, 0.15f, 1.0f}, "GatePost", 0.4f);
  gateArm = Lit(kWhite, "GateArm", 0.4f);
  bayPaint = engine::Material::Lit({0.96f, 0.96f, 0.92f, 1.0f}, "BayPaint");
  markerBefore = engine::Material::Emissive({1.0f, 0.8f, 0.1f, 1.0f}, {0.9f, 0.65f, 0.05f}, "MarkerBefore");
  markerAfter = engine::Material::Emissive({0.2f, 0.95f, 0.35f, 1.0f}, {0.15f, 0.9f, 0.3f}, "MarkerAfter");
  // The spot glows yellow, apart from the bay's green once the car is in it.
  cubeGlowMaterial = engine::Material::Transparent({1.0f, 0.85f, 0.15f, 0.4f}, "PassingCube");
  cubeGlowMaterial->emission = {0.9f, 0.7f, 0.1f};
  cubeGlowMaterial->castShadows = false;
  lampMetal = Lit({0.28f, 0.3f, 0.33f, 1.0f}, "LampMetal", 0.5f);
  lampGlow = engine::Material::Emissive({1.0f, 0.92f, 0.75f, 1.0f}, {2.2f, 1.9f, 1.4f}, "LampGlow");
  garageRoof = engine::Material::Transparent({0.78f, 0.86f, 0.92f, 0.22f}, "GarageRoof");
  // A shadow from a clear sheet would darken the inside as if the roof were solid.
  garageRoof->castShadows = false;
  garageDoor = Lit(kWhite, "GarageDoor", 0.45f);
  garageFloor = Lit(kWhite, "GarageFloor", 0.05f);
}

// Sizes enter the key with two decimals, so 1.201 and 1.204 share the mesh made for whichever came
// first. The function is not part of the key: each `make` needs a `key` text of its own, or it
// would get another function's mesh.
engine::MeshPtr CourseKit::Cached(const std::string& key, Mesh (*make)(const glm::vec3&), const glm::vec3& size) {
  char sizeKey[64];
  std::snprintf(sizeKey, sizeof sizeKey, "/%.2f/%.2f/%.2f", size.x, size.y, size.z);
  const std::string full = key + sizeKey;
  auto it = meshes_.find(full);
  if (it != meshes_.end()) return it->second;
  return meshes_[full] = Share(make(size));
}

// Stored under the text as given, so "#FF0000" and "#ff0000" make two materials of one colour.
engine::MaterialPtr CourseKit::Paint(const std::string& hex) {
  auto it = paints_.find(hex);
  if (it != paints_.end()) return it->second;
  auto m = Lit(ParseHexColour(hex), ("Paint" + hex).c_str(), 0.7f);
  m->shininess = 64.0f;
  return paints_[hex] = m;
}

engine::MaterialPtr CourseKit::ContainerPaint(int index) {
  static const char* const kColours[] = {"#1f5fa8", "#b3261e", "#2e7d32", "#e07b00", "#6a4c93", "#00838f"};
  // The prefix keeps these apart from Paint's entries in the same map, which are glossier for the
  // same colour. Index 7 takes the second colour; the index must not be negative, as the remainder
  // would be negative too.
  const std::string key = std::string("container") + kColours[index % 6];
  auto it = paints_.find(key);
  if (it != paints_.end()) return it->second;
  return paints_[key] = Lit(ParseHexColour(kColours[index % 6]), key.c_str(), 0.2f);
}

const std::vector<VehicleDimensions>& CourseKit::Vehicles() {
  // An empty list means "not read yet". If loading throws, nothing is stored and the next call
  // tries again.
  if (vehicles_.empty()) vehicles_ = LoadVehicleDimensions(VehicleDimensionsPath());
  return vehicles_;
}

}  // namespace content
