/*
 * Picks between the sky material and the flat fields for ambient and fog colours. The sky counts
 * only when the mode or flag asks for it, a skybox is set and it uses the Sky shader; any other
 * case falls back to the flat colour.
 */
#include "engine/render/RenderSettings.h"

#include <glm/common.hpp>

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Get() { return Engine::Get().Service<RenderSettings>(); }

glm::vec3 RenderSettings::AmbientSky() const {
  if (ambientMode == AmbientMode::Skybox && skybox && skybox->shader == ShaderKind::Sky)
    return glm::mix(skybox->sky.horizonColor, skybox->sky.topColor, 0.4f) * (0.75f * ambientIntensity);
  return ambientLight * ambientIntensity;
}

glm::vec3 RenderSettings::AmbientGround() const {
  if (ambientMode == AmbientMode::Skybox && skybox && skybox->shader == ShaderKind::Sky)
    return glm::mix(skybox->sky.groundColor, skybox->sky.horizonColor, 0.5f) * (0.75f * ambientIntensity);
  // Red 0.45 at intensity 1 gives 0.27 from below.
  return ambientLight * 0.6f * ambientIntensity;
}

glm::vec3 RenderSettings::EffectiveFogColor() const {
  if (fogColorFromSky && skybox && skybox->shader == ShaderKind::Sky) return skybox->sky.horizonColor;
  return fogColor;
}

}  // namespace engine
