#pragma once
// Vehicle: one car of the roster as the scene gives it: its name, its root and painted body,
// the picture of its on-screen steering wheel, and its seven colours (swatch and paint).
// Colour number c (1..7) is vehicleColors[c - 1], shown by vehicleColorsSprites[c - 1].
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace game {

class Vehicle {
 public:
  // Only the suffix of the vehicle's colour key: the five names differ.
  std::string vehicleName;
  // The root object: the vehicle controller, what is shown and hidden, placed and followed.
  engine::Ref<engine::GameObject> vehcile;
  // The painted body: its renderer takes the paint material.
  engine::Ref<engine::GameObject> vehcileBody;
  engine::TexturePtr steeringWheelTexture;
  std::vector<engine::SpritePtr> vehicleColorsSprites;
  std::vector<engine::MaterialPtr> vehicleColors;

  // The stored colour number (1 when never chosen); the setter writes it at once, unchecked.
  int VehicleColorSelected() const;
  void SetVehicleColorSelected(int value) const;

  // The paint of colour number `colorNumber`; a number outside the vehicle's colours falls
  // back to colour 1, and nullptr only when the vehicle has no colours at all.
  const engine::MaterialPtr* ColorMaterial(int colorNumber) const;
  // Puts the paint of `colorNumber` on the body's renderer (the material itself, no copy).
  void Paint(int colorNumber) const;
};

}  // namespace game
