#pragma once
// Primitives: generators of the meshes a course and a vehicle are built from. Every generator
// returns a fresh mesh centred on its origin, y up, with smooth normals where the surface is
// curved and hard edges where it is not; call Flatten() on the result for a faceted look and
// SetColor() to paint it. Share the result between renderers instead of generating it twice.
//
//   auto cone = std::make_shared<Mesh>(Primitives::Cone(0.25f, 0.7f));
//   auto kerb = std::make_shared<Mesh>(Primitives::RoundedBox({2, 0.2f, 0.4f}, 0.05f));
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
 public:
  // Axis-aligned box, one quad per face.
  static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
  // Box with edges and corners rounded to `radius` (clamped to half the smallest side).
  static Mesh RoundedBox(const glm::vec3& size, float radius, int segments = 3);
  // Along y from -height/2 to +height/2; radii may differ (a frustum), 0 on top makes a cone.
  static Mesh Cylinder(float radiusBottom, float radiusTop, float height, int segments = 24, bool caps = true);
  static Mesh Cylinder(float radius, float height, int segments = 24) {
    return Cylinder(radius, radius, height, segments);
  }
  static Mesh Cone(float radius, float height, int segments = 24) { return Cylinder(radius, 0.0f, height, segments); }
  // Horizontal plane facing +y, `size` along x and z; uvs tile `uvScale` times.
  static Mesh Plane(const glm::vec2& size, int subdivisions = 1, const glm::vec2& uvScale = glm::vec2(1.0f));
  // Vertical quad facing +z.
  static Mesh Quad(const glm::vec2& size);
  // Flat ring facing +y (inner radius 0 makes a disc).
  static Mesh Ring(float innerRadius, float outerRadius, int segments = 32);
  static Mesh Sphere(float radius, int segments = 24, int rings = 16);
  // Ring about the y axis.
  static Mesh Torus(float majorRadius, float minorRadius, int segments = 32, int sides = 12);
  // A tyre rolling about the x axis: flat tread with rounded shoulders, open at the rim.
  static Mesh Tyre(float radius, float width, float rimRadius, int segments = 32);
  // Surface of revolution about y of a profile of (radius, y) points, bottom to top.
  static Mesh Lathe(const std::vector<glm::vec2>& profile, int segments = 32);
  // A polygon outline in the xy plane (either winding, no self-crossings) extruded along z
  // from -depth/2 to +depth/2, with both ends capped.
  static Mesh Extrude(const std::vector<glm::vec2>& outline, float depth);

  // Triangulates a simple polygon by ear clipping; indices into `outline`, counter-clockwise.
  static std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& outline);
};

}  // namespace engine
