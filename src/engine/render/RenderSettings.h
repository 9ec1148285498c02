#pragma once
// RenderSettings: the look of the whole scene: the global sky material, the ambient light and
// the fog, plus the shadow range. A service, so each fresh engine starts from the defaults.
//
//   RenderSettings::Get().skybox = nightSky;     // a Material::Sky(...) asset, no copy
//
// Ambient light comes from the sky by default (sky colour from above, ground colour from
// below), so a night sky darkens the scene along with the background. The fog takes the sky's
// horizon colour unless fogColorFromSky is off, so distant objects melt into the horizon.
// Orthographic cameras (maps, overviews) see no fog.
#include <glm/vec3.hpp>

#include "engine/core/System.h"
#include "engine/render/Material.h"

namespace engine {

enum class AmbientMode { Skybox, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public System {
 public:
  static RenderSettings& Get();

  MaterialPtr skybox;  // the global sky material; none: the cameras' background colour
  AmbientMode ambientMode = AmbientMode::Skybox;
  glm::vec3 ambientLight{0.45f, 0.47f, 0.5f};  // Flat mode
  float ambientIntensity = 1.0f;

  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  bool fogColorFromSky = true;
  glm::vec3 fogColor{0.7f, 0.78f, 0.88f};
  float fogDensity = 0.008f;
  float fogStartDistance = 40.0f;
  float fogEndDistance = 250.0f;

  // The 3D view is drawn at this fraction of the window's pixels and stretched to fill it; the
  // UI stays sharp at full resolution. Below 1 it buys speed on a software renderer.
  float renderScale = 1.0f;

  float shadowDistance = 35.0f;  // shadows are drawn this far from the camera
  // Off: no shadow map is drawn at all (the cheapest look, for slow machines).
  bool shadows = true;
  // Texels of the shadow map a side. On a software renderer the map's memory traffic is most of
  // the cost of shadows: 1024 keeps them soft and cheap; 2048 sharpens them.
  int shadowResolution = 1024;

  // What the shaders get: ambient from above and from below, and the fog colour.
  glm::vec3 AmbientSky() const;
  glm::vec3 AmbientGround() const;
  glm::vec3 EffectiveFogColor() const;
  // The range the cameras draw shadows to: shadowDistance, or 0 with shadows off.
  float EffectiveShadowDistance() const { return shadows ? shadowDistance : 0.0f; }
};

}  // namespace engine
