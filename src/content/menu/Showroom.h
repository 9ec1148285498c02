#pragma once
// Showroom: the menu scene's hall, where the five vehicles stand on their podiums. A long,
// open-fronted hall on polished tiles: a back wall with light bands, side walls, a ceiling with
// beams and light panels, a spot over every podium, and outside the open front a sunny lot.
// Dressed with tyre stacks, tool chests, oil drums and cones so the tour has things to pass.
//
// The marks (where the vehicles stand) and the hall's size are fixed here, so the camera rig's
// paths (MenuCameraRig) can be laid out around them.
#include <vector>

#include <glm/vec3.hpp>

namespace content::menu {

struct ShowroomMark {
  glm::vec3 position{0.0f};  // on the podium's top, under the vehicle's centre
  float yaw = 0.0f;          // degrees; 180 faces the open front (+z)
};

// The hall's inside, metres: x from -kHalfWidth to kHalfWidth, z from kBackZ to kFrontZ.
inline constexpr float kHalfWidth = 30.0f;
inline constexpr float kBackZ = -13.0f;
inline constexpr float kFrontZ = 12.0f;
inline constexpr float kCeiling = 8.0f;
inline constexpr float kPodiumRadius = 3.2f;
inline constexpr float kPodiumHeight = 0.22f;
inline constexpr float kMarkSpacing = 10.0f;

// The five marks in vehicle-number order, left to right seen from the front.
std::vector<ShowroomMark> ShowroomMarks();

// Builds the hall, its lights and the sky in the active scene.
void BuildShowroom();

}  // namespace content::menu
