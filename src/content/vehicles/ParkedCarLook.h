#pragma once
// ParkedCarLook: the parked cars of the courses wear the bodies the vehicle builder makes for the
// player's five, in the course's colours. Only what is drawn: the obstacle keeps its own box
// collider, so a course's checks and its drives see exactly the box they always did.
//
// - ParkedCarModel picks, per obstacle, one of the bodies whose proportions suit its box,
//   from its place on the course: the same course always shows the same cars.
// - BuildParkedCarLook scales that body to fill the box: the painted body on `car` itself
//   (where its Blinking recolours it), glass, trim, chrome and wheels on children. Meshes of a
//   model are shared by every car wearing it, so they draw instanced.

#include <glm/vec3.hpp>

#include "content/vehicles/VehicleDesign.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

namespace content {

// `box`: width, height, length of the obstacle; (x, z) its place on the course.
VehicleModel ParkedCarModel(const glm::vec3& box, double x, double z);

// The scale from the model's own size to the box, per axis.
glm::vec3 ParkedCarScale(VehicleModel model, const glm::vec3& box);

// Adds the look to `car` (standing on its origin, facing -z), its body in `paint`.
void BuildParkedCarLook(engine::GameObject* car, const glm::vec3& box, VehicleModel model,
                        const engine::MaterialPtr& paint);

}  // namespace content
