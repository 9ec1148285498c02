#pragma once
// VehicleLamps: what the player's car's lamps do beyond the controller's switches.
// - Tail lights: a dim red glow while the headlights are on; the brake lights, brighter, cover
//   them while braking.
// - The lamps cast light (the head lights' beams, the brake and reverse lights' glow on the
//   ground) only where it is dark: by day their lenses still light up but the lights cost the
//   renderer nothing.
// It reads the controller's switches every frame, after the controller has applied them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Light;
class RenderSettings;
class VehicleController;
}  // namespace engine

namespace content {

// Dark enough for a car's lamps to light the ground: the sky overhead (the ambient light the
// scene is lit by) is dusky or darker.
bool SkyIsDark(const engine::RenderSettings& settings);

class VehicleLamps : public engine::Behaviour {
 public:
  engine::Ref<engine::VehicleController> controller;
  std::vector<engine::Ref<engine::GameObject>> tailLights;
  // The lights that only shine where it is dark, with the intensity each has then.
  std::vector<engine::Ref<engine::Light>> nightLights;

  void LateUpdate() override;

 private:
  std::vector<float> nightIntensity_;
};

}  // namespace content
