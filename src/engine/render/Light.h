#pragma once
// Light: a directional light (the sun or the moon: one per scene casts shadows), a point light
// (a lamp) or a spot light (head lights, street lamps). Lights shine along their object's
// forward (-z). An intensity of 0 switches the light off, as does disabling it or
// deactivating its object (brake and reverse lights are switched that way).
//
// The renderer uses the brightest directional light as the main light and up to
// kMaxLocalLights point and spot lights, chosen nearest the camera among those in view.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
 public:
  static constexpr int kMaxLocalLights = 8;

  Light() = default;
  explicit Light(LightType t) : type(t) {}

  LightType type = LightType::Point;
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;           // point and spot: the light fades to nothing at this distance
  float spotAngle = 40.0f;       // spot: full cone angle in degrees
  float innerSpotAngle = 25.0f;  // spot: full angle of the fully lit core
  bool shadows = false;          // directional only
  float shadowStrength = 1.0f;

  bool isOn() const { return intensity > 0.0f && isActiveAndEnabled(); }
};

}  // namespace engine
