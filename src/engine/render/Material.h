#pragma once
// Material: how a surface is shaded. Materials are assets shared by renderers
// (std::shared_ptr<Material>); changing a shared material changes every renderer that uses it,
// which is what a blinking obstacle or a paint colour wants. A renderer's own copy comes from
// MeshRenderer::material().
//
//   auto paint = Material::Lit({0.8f, 0.1f, 0.1f, 1});   // Blinn-Phong, casts and takes shadows
//   auto lamp  = Material::Emissive({1, 0.9f, 0.7f, 1}, {3, 2.7f, 2}); // glows in the dark
//   auto glass = Material::Transparent({0.6f, 0.8f, 1, 0.35f});
//   auto sky   = Material::Sky(SkyParams::Day());          // for RenderSettings::skybox
//
// Colours are ordinary (sRGB) colours; emission is a colour times a brightness (may exceed 1).
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Sky };
enum class BlendMode { Opaque, Transparent, Additive };

// A gradient sky: zenith to horizon above, horizon to ground below, an optional sun disc with
// a glow, and optional stars that fade out towards the horizon.
struct SkyParams {
  glm::vec3 topColor{0.25f, 0.5f, 0.9f};
  glm::vec3 horizonColor{0.75f, 0.85f, 0.95f};
  glm::vec3 groundColor{0.35f, 0.35f, 0.38f};
  float exponent = 0.6f;  // how quickly the sky turns from horizon to zenith colour
  bool sun = true;
  glm::vec3 sunDirection{0.4f, 0.6f, 0.3f};  // towards the sun; the main light's, when one is on
  glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
  float sunSize = 2.5f;  // angular radius in degrees
  float stars = 0.0f;    // 0 none .. 1 a dense field

  static SkyParams Day();
  static SkyParams Dusk();
  static SkyParams Night();
};

class Material {
 public:
  Material();
  Material(const Material& other);  // a copy is a new asset with its own identity
  Material& operator=(const Material&) = delete;

  static std::shared_ptr<Material> Lit(const glm::vec4& color, const std::string& name = {});
  static std::shared_ptr<Material> Unlit(const glm::vec4& color, const std::string& name = {});
  static std::shared_ptr<Material> Emissive(const glm::vec4& color, const glm::vec3& emission,
                                            const std::string& name = {});
  static std::shared_ptr<Material> Transparent(const glm::vec4& color, const std::string& name = {});
  static std::shared_ptr<Material> Sky(const SkyParams& sky, const std::string& name = {});
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  BlendMode blend = BlendMode::Opaque;
  glm::vec4 color{1.0f};
  TexturePtr texture;  // multiplied with colour and vertex colour
  glm::vec2 textureScale{1.0f};
  glm::vec2 textureOffset{0.0f};
  glm::vec3 emission{0.0f};  // added on top of the lit colour
  float specular = 0.25f;    // strength of the highlight; 0 spares its cost (matt ground)
  float shininess = 32.0f;   // Blinn-Phong exponent
  // How much of the sky the surface mirrors seen head-on, rising towards grazing angles (glass,
  // with a glint of the nearby lamps); 0 spares its cost.
  float reflection = 0.0f;
  bool doubleSided = false;
  bool castShadows = true;
  SkyParams sky;  // ShaderKind::Sky only

  bool transparent() const { return blend != BlendMode::Opaque; }
  uint64_t id() const { return id_; }

 private:
  uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
