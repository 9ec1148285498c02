/*
 * Paints the shared textures from hashed noise, builds the shared meshes and materials, and
 * assembles them into scenery objects. The kit holds what is shared; the builder functions fetch
 * it or are handed materials made from its textures, and most objects go through Prop, which
 * places a mesh and gives it a renderer. Meshes are modelled with their foot at y = 0, so a
 * position means the point on the ground. Colliders are added just for buildings and the kerb;
 * trees, lamps and masts have none.
 */
#include "content/levels/EnvironmentParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace content::environment {

namespace {

using engine::GameObject;
using engine::Image;
using engine::Mesh;
using engine::Primitives;

// Mixes the cell coordinates and seed into repeatable bits. Unsigned overflow wraps by definition,
// so the large products are well defined; signed integers would not allow this.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps 24 bits, as many as a float holds exactly. The result covers 0 to 1 with both ends
// included.
float Random01(uint32_t x, uint32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / float(0xffffff); }

// Smooth value noise that wraps every `period` cells, so the texture tiles without seams.
float Noise(float x, float y, int period, uint32_t seed) {
  // floor rather than a plain cast, which would round negative coordinates towards zero and break
  // the cell there.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  // Wraps a lattice index into 0..period-1, negatives too: with period 8, -1 becomes 7 and 8
  // becomes 0. The period must be above zero.
  auto at = [&](int i, int j) {
    return Random01(static_cast<uint32_t>(((i % period) + period) % period),
                    static_cast<uint32_t>(((j % period) + period) % period), seed);
  };
  // Smoothstep weights have zero slope at both ends of a cell, so no creases show along the
  // lattice. For example 0.25 becomes 0.15625.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Two octaves of noise plus fine grain around `base`.
Image Grainy(int size, const glm::vec4& base, float coarse, float grain, uint32_t seed) {
  // The size should be a multiple of 32, and at least 32, so both octaves fit a whole number of
  // cells and the edges match.
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // At size 256 the octaves have 8 and 32 cells a side. The weights add up to 1, so n stays
      // within 0 to 1.
      const float n =
          Noise(x / 32.0f, y / 32.0f, size / 32, seed) * 0.6f + Noise(x / 8.0f, y / 8.0f, size / 8, seed + 1) * 0.4f;
      const float g = Random01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 2);
      // Both terms are centred on zero, so the base colour stays the middle value. Grass, with
      // 0.35 and 0.25, varies from 0.7 to 1.3 times its base.
      const float k = 1.0f + (n - 0.5f) * coarse + (g - 0.5f) * grain;
      img.SetPixel(x, y, glm::vec4(glm::vec3(base) * k, 1.0f));
    }
  return img;
}

// Joints are two pixels wide at the start of each 64 pixel slab and absent at the far edge, so a
// repeated texture shows one joint at the seam, not a double one.
Image PavingImage() {
  Image img = Grainy(256, {0.72f, 0.7f, 0.66f, 1.0f}, 0.15f, 0.1f, 41);
  // Slabs of a quarter of the texture with dark joints.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if (x % 64 < 2 || y % 64 < 2) img.SetPixel(x, y, img.GetPixel(x, y) * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
  return img;
}

// A 4 x 4 bay facade: wall, window frames and glass; by night some windows are lit.
Image FacadeImage(const glm::vec4& wall, bool night, uint32_t seed) {
  const int size = 256, cell = size / 4;
  Image img = Grainy(size, wall, 0.08f, 0.06f, seed);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // The first bay spans 14..50 across and 12..48 down, a 36 pixel square pane in a 64 pixel
      // cell.
      const glm::vec2 min{i * cell + 14.0f, j * cell + 12.0f}, max{(i + 1) * cell - 14.0f, (j + 1) * cell - 16.0f};
      // The frame is 3 pixels larger all round and is filled first; the glass then covers its
      // middle.
      img.FillRoundedRect(min - glm::vec2(3.0f), max + glm::vec2(3.0f), 2.0f, glm::vec4(glm::vec3(wall) * 0.55f, 1.0f));
      glm::vec4 glass{0.2f, 0.28f, 0.38f, 1.0f};
      if (night) {
        // One value per bay both picks the lit windows, those below 0.45, and varies their
        // brightness from 0.75 to about 0.86.
        const float r = Random01(static_cast<uint32_t>(i), static_cast<uint32_t>(j), seed);
        glass =
            r < 0.45f ? glm::vec4(1.0f, 0.82f, 0.5f, 1.0f) * (0.75f + 0.25f * r) : glm::vec4(0.05f, 0.07f, 0.12f, 1.0f);
        // The brightness factor above scales alpha as well, so it is set back to opaque.
        glass.a = 1.0f;
      }
      img.FillRoundedRect(min, max, 1.5f, glass);
      if (!night)
        img.FillRoundedRect(min + glm::vec2(4.0f), {min.x + 14.0f, max.y - 4.0f}, 1.0f, {0.5f, 0.6f, 0.7f, 1.0f});
    }
  return img;
}

// Corrugated cladding for warehouses: vertical ribs and a dark band of high windows.
Image WarehouseImage() {
  Image img(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // Sixteen whole waves fit the width, so the ribs join up when the texture repeats;
      // brightness swings between 0.7 and 1.
      const float rib = 0.85f + 0.15f * std::cos(x / 256.0f * 6.2831853f * 16.0f);
      glm::vec4 c{0.55f * rib, 0.58f * rib, 0.6f * rib, 1.0f};
      if (y > 30 && y < 60) c = {0.12f, 0.15f, 0.2f, 1.0f};
      img.SetPixel(x, y, c);
    }
  return img;
}

// Every kit picture is 256 pixels a side. Headless (no renderer) none is painted until read.
engine::TexturePtr Tex(bool lazy, std::function<Image()> paint, const char* name) {
  // The size is promised before any pixel exists, so each painter must return a 256 x 256 image.
  if (lazy) return engine::Texture::Painted(256, 256, name, std::move(paint));
  // The painter is passed without std::move: argument evaluation order is unspecified, and paint()
  // needs it intact.
  return engine::Texture::FromImage(paint(), name, paint);
}

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

}  // namespace

EnvironmentKit& EnvironmentKit::Get() { return engine::Engine::Get().Service<EnvironmentKit>(); }

// The presence of a renderer picks the mode, so a headless run doesn't pay for painting at start.
EnvironmentKit::EnvironmentKit() : EnvironmentKit(engine::Renderer::Find() ? Painting::Now : Painting::OnFirstRead) {}

EnvironmentKit::EnvironmentKit(Painting painting) {
  const bool lazy = painting == Painting::OnFirstRead;
  grass = Tex(
      lazy,
      [] {
        return Grainy(256, {0.36f, 0.58f, 0.25f, 1.0f}, 0.35f, 0.25f, 7);
      },
      "Grass");
  asphalt = Tex(
      lazy,
      [] {
        return Grainy(256, {0.27f, 0.28f, 0.3f, 1.0f}, 0.18f, 0.3f, 11);
      },
      "Asphalt");
  concrete = Tex(
      lazy,
      [] {
        return Grainy(256, {0.62f, 0.61f, 0.58f, 1.0f}, 0.2f, 0.12f, 23);
      },
      "Concrete");
  paving = Tex(lazy, PavingImage, "Paving");
  water = Tex(
      lazy,
      [] {
        return Grainy(256, {0.12f, 0.22f, 0.32f, 1.0f}, 0.4f, 0.1f, 31);
      },
      "Water");
  facadeDay = Tex(
      lazy,
      [] {
        return FacadeImage({0.86f, 0.82f, 0.74f, 1.0f}, false, 3);
      },
      "FacadeDay");
  facadeNight = Tex(
      lazy,
      [] {
        return FacadeImage({0.2f, 0.19f, 0.22f, 1.0f}, true, 5);
      },
      "FacadeNight");
  facadeWarehouse = Tex(lazy, WarehouseImage, "Warehouse");

  // Primitives are centred on their origin; each one here is raised by half its height to stand on
  // the ground.
  treeTrunk = std::make_shared<Mesh>(Primitives::Cylinder(0.18f, 0.14f, 2.2f, 10));
  treeTrunk->Transform(At({0.0f, 1.1f, 0.0f}));
  Mesh crown = Primitives::Sphere(1.6f, 14, 10);
  // The matrix scales first and lifts second. The crown spans 1.4 to 5.4 m and so swallows the
  // trunk's top at 2.2 m.
  crown.Transform(glm::scale(At({0.0f, 3.4f, 0.0f}), glm::vec3(1.0f, 1.25f, 1.0f)));
  crown.Append(Primitives::Sphere(1.1f, 12, 8), At({0.7f, 2.9f, 0.5f}));
  // Done after Append so that both spheres are treated alike.
  crown.Flatten();
  treeCrown = std::make_shared<Mesh>(std::move(crown));
  Mesh post = Primitives::Cylinder(0.1f, 0.07f, 7.0f, 10);
  post.Transform(At({0.0f, 3.5f, 0.0f}));
  Mesh arm = Primitives::Cylinder(0.05f, 1.6f, 8);
  // The turn lays the upright arm along x, from the post at 0 to its tip at 1.6. StreetLamp relies
  // on this +x direction and length.
  post.Append(arm, glm::rotate(At({0.8f, 7.0f, 0.0f}), glm::radians(90.0f), glm::vec3(0, 0, 1)));
  lampPost = std::make_shared<Mesh>(std::move(post));
  lampHead = std::make_shared<Mesh>(Primitives::RoundedBox({0.8f, 0.18f, 0.36f}, 0.06f));
  Mesh seat = Primitives::Box({1.8f, 0.08f, 0.5f});
  seat.Transform(At({0.0f, 0.45f, 0.0f}));
  // The backrest is on the +z side, so an unturned bench faces -z.
  seat.Append(Primitives::Box({1.8f, 0.5f, 0.08f}), At({0.0f, 0.75f, 0.22f}));
  bench = std::make_shared<Mesh>(std::move(seat));

  bark = engine::Material::Lit({0.4f, 0.28f, 0.18f, 1.0f}, "Bark");
  leaves = engine::Material::Lit({0.24f, 0.52f, 0.2f, 1.0f}, "Leaves");
  leaves->specular = 0.05f;
  lampMetal = engine::Material::Lit({0.26f, 0.28f, 0.31f, 1.0f}, "LampMetal");
  lampGlow = engine::Material::Emissive({1.0f, 0.93f, 0.78f, 1.0f}, {2.4f, 2.1f, 1.6f}, "LampGlow");
}

// Gives each face texture coordinates in metres divided by the tile size, so boxes of different
// sizes show windows or grain at one scale. A 44 m wall with a 12 m tile repeats about 3.67 times.
Mesh TiledBox(const glm::vec3& size, float tile) {
  Mesh box = Primitives::Box(size);
  for (engine::Vertex& v : box.vertices) {
    const glm::vec3 n = glm::abs(v.normal);
    // Measures from the box's corner instead of its centre. This holds just while the box is still
    // centred, so the lift to its foot comes after the loop.
    const glm::vec3 p = v.position + size * 0.5f;
    if (n.x > 0.5f)
      v.uv = {p.z / tile, 1.0f - p.y / tile};
    else if (n.z > 0.5f)
      v.uv = {p.x / tile, 1.0f - p.y / tile};
    else
      v.uv = {p.x / tile, p.z / tile};
  }
  box.Transform(At({0.0f, size.y * 0.5f, 0.0f}));
  return box;
}

// The yaw is in degrees about the vertical axis. The mesh and material are handed over as shared
// pointers, so many props can use the same ones.
GameObject* Prop(const std::string& name, engine::Transform* parent, const engine::MeshPtr& mesh,
                 const engine::MaterialPtr& material, const glm::vec3& position, float yaw) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles({0.0f, yaw, 0.0f});
  go->AddComponent<engine::MeshRenderer>(mesh, material);
  return go;
}

GameObject* Ground(const std::string& name, engine::Transform* parent, float size, float y,
                   const engine::MaterialPtr& material, float tile) {
  // The repeat count is size over tile: 900 m with a 6 m tile gives 150.
  auto mesh = std::make_shared<Mesh>(Primitives::Plane({size, size}, 8, glm::vec2(size / tile)));
  GameObject* go = Prop(name, parent, mesh, material, {0.0f, y, 0.0f});
  go->GetComponent<engine::MeshRenderer>()->castShadows = false;
  return go;
}

GameObject* Slab(const std::string& name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size, float y,
                 const engine::MaterialPtr& material, float tile) {
  auto mesh = std::make_shared<Mesh>(Primitives::Plane(size, 4, size / tile));
  // The second component of the 2D centre is the world's z, not its height.
  GameObject* go = Prop(name, parent, mesh, material, {centre.x, y, centre.y});
  go->GetComponent<engine::MeshRenderer>()->castShadows = false;
  return go;
}

GameObject* Building(engine::Transform* parent, const glm::vec3& position, const glm::vec3& size,
                     const engine::MaterialPtr& facade, float yaw) {
  // The facade picture holds 4 x 4 bays and covers 12 m, so one window bay is 3 m wide and high
  // whatever the building's size.
  GameObject* go = Prop("Building", parent, std::make_shared<Mesh>(TiledBox(size, 12.0f)), facade, position, yaw);
  auto* c = go->AddComponent<engine::BoxCollider>();
  c->SetSize(size);
  // The mesh stands on its foot while a collider is centred, so it is raised by half the height to
  // match.
  c->SetCenter({0.0f, size.y * 0.5f, 0.0f});
  return go;
}

GameObject* Tree(engine::Transform* parent, const glm::vec3& position, float scale) {
  EnvironmentKit& kit = EnvironmentKit::Get();
  GameObject* tree = GameObject::Create("Tree", parent);
  tree->transform().SetPosition(position);
  tree->transform().SetLocalScale(glm::vec3(scale));
  // Deriving the yaw from the position turns neighbouring trees differently, yet the same way on
  // each run.
  tree->transform().SetEulerAngles({0.0f, position.x * 37.0f + position.z * 11.0f, 0.0f});
  GameObject::Create("Trunk", &tree->transform())->AddComponent<engine::MeshRenderer>(kit.treeTrunk, kit.bark);
  GameObject::Create("Crown", &tree->transform())->AddComponent<engine::MeshRenderer>(kit.treeCrown, kit.leaves);
  return tree;
}

engine::Light* StreetLamp(engine::Transform* parent, const glm::vec3& position, const glm::vec3& towards,
                          float intensity, float range, const glm::vec3& colour) {
  EnvironmentKit& kit = EnvironmentKit::Get();
  const glm::vec3 d = towards - position;
  // A turn by yaw takes +x to (cos, -sin) in x and z, hence the minus. A lamp at z = -67.2 aiming
  // at z = -53.76 gets -90 degrees. Just the direction of the target counts, not its distance.
  const float yaw = glm::degrees(std::atan2(-d.z, d.x));  // the arm (+x) reaches towards it
  GameObject* lamp = Prop("StreetLamp", parent, kit.lampPost, kit.lampMetal, position, yaw);
  GameObject* head = Prop("LampHead", &lamp->transform(), kit.lampHead, kit.lampGlow, position, yaw);
  // Moves the head from the post's foot, where Prop put it, to the tip of the arm; it must follow
  // the Prop call.
  head->transform().SetLocalPosition({1.6f, 6.95f, 0.0f});
  head->GetComponent<engine::MeshRenderer>()->castShadows = false;
  GameObject* bulb = GameObject::Create("LampLight", &head->transform());
  // The head is 0.18 m thick, so 0.12 below its centre puts the light 0.03 m under its lower face.
  bulb->transform().SetLocalPosition({0.0f, -0.12f, 0.0f});
  bulb->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // straight down
  auto* light = bulb->AddComponent<engine::Light>(engine::LightType::Spot);
  light->color = colour;
  light->intensity = intensity;
  light->range = range;
  light->spotAngle = 125.0f;
  light->innerSpotAngle = 70.0f;
  return light;
}

engine::Light* FloodMast(engine::Transform* parent, const glm::vec3& position, const glm::vec3& target, float intensity,
                         float range) {
  EnvironmentKit& kit = EnvironmentKit::Get();
  const float height = 18.0f;
  auto mast = std::make_shared<Mesh>(Primitives::Cylinder(0.3f, 0.18f, height, 10));
  mast->Transform(At({0.0f, height * 0.5f, 0.0f}));
  mast->Append(Primitives::Box({2.4f, 0.2f, 0.3f}), At({0.0f, height, 0.0f}));
  GameObject* go = Prop("FloodMast", parent, mast, kit.lampMetal, position);
  GameObject* head =
      Prop("FloodHead", &go->transform(), kit.lampHead, kit.lampGlow, position + glm::vec3(0, height, 0));
  head->transform().SetPosition(position + glm::vec3(0.0f, height + 0.3f, 0.0f));
  // Aims after the final position is set, since the direction depends on it. The light is on the
  // head itself and so takes the same aim.
  head->transform().LookAt(target);
  auto* light = head->AddComponent<engine::Light>(engine::LightType::Spot);
  light->color = {0.95f, 0.97f, 1.0f};
  light->intensity = intensity;
  light->range = range;
  light->spotAngle = 95.0f;
  light->innerSpotAngle = 55.0f;
  return light;
}

void EdgeKerb(engine::Transform* parent, const engine::MaterialPtr& material) {
  // The extra 0.6 is one kerb thickness: each strip reaches 66.3, the outer face of its
  // neighbours, so the corners have no gap.
  const float len = kPadHalf * 2.0f + 0.6f;
  auto along = std::make_shared<Mesh>(TiledBox({len, 0.3f, 0.6f}, 2.0f));
  auto across = std::make_shared<Mesh>(TiledBox({0.6f, 0.3f, len}, 2.0f));
  const struct {
    glm::vec3 at;
    bool alongX;
  } sides[] = {{{0.0f, 0.0f, -kPadHalf}, true},
               {{0.0f, 0.0f, kPadHalf}, true},
               {{-kPadHalf, 0.0f, 0.0f}, false},
               {{kPadHalf, 0.0f, 0.0f}, false}};
  for (const auto& side : sides) {
    GameObject* kerb = Prop("EdgeKerb", parent, side.alongX ? along : across, material, side.at);
    // Taller than it looks, so no car body rides over it.
    auto* c = kerb->AddComponent<engine::BoxCollider>();
    c->SetSize(side.alongX ? glm::vec3(len, 1.2f, 0.6f) : glm::vec3(0.6f, 1.2f, len));
    // Half of the 1.2 m collider height, so it rests on the ground; the visible kerb is 0.3 m
    // high.
    c->SetCenter({0.0f, 0.6f, 0.0f});
  }
}

// The night variant is unlit, so the painted windows keep their brightness however dark the scene
// is.
engine::MaterialPtr Facade(const engine::TexturePtr& texture, const glm::vec4& tint, bool night,
                           const std::string& name) {
  engine::MaterialPtr m = night ? engine::Material::Unlit(tint, name) : engine::Material::Lit(tint, name);
  m->texture = texture;
  m->specular = 0.15f;
  return m;
}

// Makes a new material per call, so levels can tint one shared texture differently without
// affecting each other.
engine::MaterialPtr Textured(const engine::TexturePtr& texture, const glm::vec4& tint, const std::string& name,
                             float specular) {
  engine::MaterialPtr m = engine::Material::Lit(tint, name);
  m->texture = texture;
  m->specular = specular;
  return m;
}

}  // namespace content::environment
