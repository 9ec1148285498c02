#include "content/vehicles/VehicleLamps.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/VehicleController.h"

namespace content {

bool SkyIsDark(const engine::RenderSettings& settings) {
  const glm::vec3 sky = settings.AmbientSky();
  // The dusk downtown is about 0.35, the night courses under 0.1, the day 0.5 and up.
  return 0.2126f * sky.r + 0.7152f * sky.g + 0.0722f * sky.b < 0.45f;
}

void VehicleLamps::LateUpdate() {
  // The intensities as the scene made them are the lamps' at night.
  for (size_t i = nightIntensity_.size(); i < nightLights.size(); ++i)
    nightIntensity_.push_back(nightLights[i] ? nightLights[i]->intensity : 0.0f);
  engine::VehicleController* car = controller.get();
  if (!car) return;
  const bool tail = car->headLightsOn;
  for (const engine::Ref<engine::GameObject>& lamp : tailLights)
    if (engine::GameObject* go = lamp.get())
      for (engine::MeshRenderer* renderer : go->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->enabled = tail;
  const bool dark = SkyIsDark(engine::RenderSettings::Get());
  for (size_t i = 0; i < nightLights.size() && i < nightIntensity_.size(); ++i)
    if (engine::Light* light = nightLights[i].get()) light->intensity = dark ? nightIntensity_[i] : 0.0f;
}

}  // namespace content
