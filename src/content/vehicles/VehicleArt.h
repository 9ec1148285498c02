#pragma once
// VehicleArt: the pictures and paints of the vehicles, made in code from their designs.
// - Paint: a glossy lit material per colour, named "<vehicle> <colour name>".
// - Swatch: a disc of the colour with a white rim and a soft highlight, for the garage's
//   colour buttons.
// - Steering wheel: the on-screen wheel of each vehicle: its rim colour, spoke count, an accent
//   mark at the top and the hub badge; sports wheels have a flat bottom. Drawn in white-free
//   colours on a clear background so it reads over any course.
// - Swatches and steering wheels are drawn once per engine and shared by every later build of
//   the roster (it is built with each scene).
#include <string>

#include "content/vehicles/VehicleDesign.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content {

engine::MaterialPtr PaintMaterial(const std::string& vehicleName, const PaintSpec& paint);
engine::SpritePtr PaintSwatch(const std::string& vehicleName, const PaintSpec& paint);
engine::TexturePtr SteeringWheelTexture(const std::string& vehicleName, const SteeringWheelSpec& design);

}  // namespace content
