/*
 * Builds materials and sky presets by starting from the header's defaults and changing only what
 * differs. Every constructed material, copies included, draws its id from one atomic counter, so
 * materials made on several threads still get distinct ids.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextMaterialId{1};
}

SkyParams SkyParams::Day() { return SkyParams{}; }

SkyParams SkyParams::Dusk() {
  SkyParams s;
  s.topColor = {0.18f, 0.22f, 0.45f};
  s.horizonColor = {0.95f, 0.6f, 0.4f};
  s.groundColor = {0.2f, 0.18f, 0.2f};
  // The small y puts the sun low, about 4.6 degrees above the horizontal.
  s.sunDirection = {0.6f, 0.08f, -0.8f};
  s.sunColor = {1.0f, 0.7f, 0.4f};
  s.sunSize = 3.5f;
  s.stars = 0.15f;
  return s;
}

SkyParams SkyParams::Night() {
  SkyParams s;
  s.topColor = {0.01f, 0.02f, 0.06f};
  s.horizonColor = {0.07f, 0.09f, 0.17f};
  s.groundColor = {0.03f, 0.03f, 0.04f};
  s.exponent = 0.45f;
  // With the disc off, the sun's direction, colour and size simply keep their defaults.
  s.sun = false;
  s.stars = 0.8f;
  return s;
}

Material::Material() : id_(nextMaterialId++) {}

// Written out because a defaulted copy would duplicate id_. A new field must be added to this list
// too, or copies, including those from Clone(), would silently get its default value.
Material::Material(const Material& o)
    : name(o.name),
      shader(o.shader),
      blend(o.blend),
      color(o.color),
      texture(o.texture),
      textureScale(o.textureScale),
      textureOffset(o.textureOffset),
      emission(o.emission),
      specular(o.specular),
      shininess(o.shininess),
      reflection(o.reflection),
      doubleSided(o.doubleSided),
      castShadows(o.castShadows),
      sky(o.sky),
      id_(nextMaterialId++) {}

std::shared_ptr<Material> Material::Lit(const glm::vec4& color, const std::string& name) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = color;
  return m;
}

std::shared_ptr<Material> Material::Unlit(const glm::vec4& color, const std::string& name) {
  auto m = Lit(color, name);
  m->shader = ShaderKind::Unlit;
  m->castShadows = false;
  return m;
}

std::shared_ptr<Material> Material::Emissive(const glm::vec4& color, const glm::vec3& emission,
                                             const std::string& name) {
  auto m = Lit(color, name);
  m->emission = emission;
  return m;
}

std::shared_ptr<Material> Material::Transparent(const glm::vec4& color, const std::string& name) {
  auto m = Lit(color, name);
  // The blend mode alone makes transparent() true, so a colour with alpha 1 still counts as
  // transparent.
  m->blend = BlendMode::Transparent;
  m->castShadows = false;
  return m;
}

std::shared_ptr<Material> Material::Sky(const SkyParams& sky, const std::string& name) {
  // The base colour stays at its default white; the gradient's colours travel in sky.
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shader = ShaderKind::Sky;
  m->castShadows = false;
  m->sky = sky;
  return m;
}

}  // namespace engine
