/*
 * Builds Bullet collision shapes from a ShapeDef and, separately, works out volume, centroid and
 * inertia per kilogram for the same definition. CreateShape and ComputeShapeMass share no state,
 * but both pass radii, heights and box sizes through Size and Axis, so the mass describes the
 * dimensions that collide. The definition's position and rotation go into neither result, which
 * leaves placing the shape and combining several masses to the caller.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsAssert.h"

namespace engine::physics_detail {
namespace {

constexpr float kMinSize = 1e-3f;
// Bullet grows hulls by their margin; a smaller one keeps cones close to their drawn size.
constexpr float kHullMargin = 0.02f;

// Takes -0.5 as 0.5 and raises 0 to 0.001, so volumes computed from it stay above zero.
float Size(float v) { return std::max(std::fabs(v), kMinSize); }
glm::vec3 Size(const glm::vec3& v) { return {Size(v.x), Size(v.y), Size(v.z)}; }
// Keeps the axis a valid vector index for AlongAxis: -1 becomes 0 and 7 becomes 2.
int Axis(int axis) { return std::clamp(axis, 0, 2); }

void AssertFinite(const ShapeDef& def) {
  PHYSICS_ASSERT_FINITE(def.halfExtents);
  PHYSICS_ASSERT_FINITE(def.radius);
  PHYSICS_ASSERT_FINITE(def.height);
  PHYSICS_ASSERT_FINITE(def.position);
  PHYSICS_ASSERT_FINITE(def.rotation);
  for (const glm::vec3& p : def.points) PHYSICS_ASSERT_FINITE(p);
}

// Radial/axial moments per kilogram of a solid cylinder.
glm::vec2 CylinderMoments(float r, float h) { return {(3.0f * r * r + h * h) / 12.0f, 0.5f * r * r}; }

// Needs axis in 0 to 2. Axis 0 with axial 2 and radial 0.5 gives (2, 0.5, 0.5).
glm::vec3 AlongAxis(int axis, float axial, float radial) {
  glm::vec3 v(radial);
  v[axis] = axial;
  return v;
}

}  // namespace

std::unique_ptr<btCollisionShape> CreateShape(const ShapeDef& def) {
  AssertFinite(def);
  const float r = Size(def.radius);
  const int axis = Axis(def.axis);
  switch (def.type) {
    case ShapeType::Box: return std::make_unique<btBoxShape>(ToBt(Size(def.halfExtents)));
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(r);
    case ShapeType::Capsule: {
      // The height includes both caps, while Bullet wants only the straight part: height 2 with
      // radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere of the full
      // radius.
      const float cylinder = std::max(Size(def.height) - 2.0f * r, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ShapeType::Cylinder: {
      // Bullet takes half extents here, so the height is halved while the radius goes in whole.
      const btVector3 half = ToBt(AlongAxis(axis, 0.5f * Size(def.height), r));
      if (axis == 0) return std::make_unique<btCylinderShapeX>(half);
      if (axis == 2) return std::make_unique<btCylinderShapeZ>(half);
      return std::make_unique<btCylinderShape>(half);
    }
    case ShapeType::ConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false puts off the bounds update, which recalcLocalAabb then does once for all
      // points.
      for (const glm::vec3& p : def.points) hull->addPoint(ToBt(p), false);
      // A hull without points gets one at the origin, so that it has a vertex to compute bounds
      // from.
      if (def.points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
      hull->recalcLocalAabb();
      hull->setMargin(kHullMargin);
      return hull;
    }
  }
  return std::make_unique<btSphereShape>(r);
}

ShapeMass ComputeShapeMass(const ShapeDef& def) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float r = Size(def.radius);
  const int axis = Axis(def.axis);
  ShapeMass m;
  switch (def.type) {
    case ShapeType::Box: {
      const glm::vec3 e = Size(def.halfExtents);
      m.volume = 8.0f * e.x * e.y * e.z;
      // The usual 1/12 for full side lengths becomes 1/3 with half extents, as each squared length
      // is four times smaller.
      m.inertiaPerKg = glm::vec3(e.y * e.y + e.z * e.z, e.x * e.x + e.z * e.z, e.x * e.x + e.y * e.y) / 3.0f;
      break;
    }
    case ShapeType::Sphere:
      m.volume = 4.0f / 3.0f * pi * r * r * r;
      m.inertiaPerKg = glm::vec3(0.4f * r * r);
      break;
    case ShapeType::Cylinder: {
      const float h = Size(def.height);
      m.volume = pi * r * r * h;
      const glm::vec2 moments = CylinderMoments(r, h);
      // CylinderMoments returns the radial moment first, AlongAxis takes the axial one first.
      m.inertiaPerKg = AlongAxis(axis, moments.y, moments.x);
      break;
    }
    case ShapeType::Capsule: {
      // A cylinder plus two hemispheres, each hemisphere's moment carried to its cap.
      const float hc = std::max(Size(def.height) - 2.0f * r, 0.0f);
      // The two volumes stand in for masses at unit density. Dividing the summed moments by the
      // total volume below gives the values per kilogram. With hc at 0 both reduce to the sphere's
      // 0.4 * r * r.
      const float vc = pi * r * r * hc;
      const float vs = 4.0f / 3.0f * pi * r * r * r;
      m.volume = vc + vs;
      const float axial = vc * 0.5f * r * r + vs * 0.4f * r * r;
      const float radial =
          vc * (r * r / 4.0f + hc * hc / 12.0f) + vs * (0.4f * r * r + hc * hc / 4.0f + 3.0f * hc * r / 8.0f);
      m.inertiaPerKg = AlongAxis(axis, axial / m.volume, radial / m.volume);
      break;
    }
    case ShapeType::ConvexHull: {
      // Vertex mean and the box around it: close enough for props like cones.
      if (def.points.empty()) {
        // Keeps the volume above zero; centroid and inertia stay at zero.
        m.volume = kMinSize * kMinSize * kMinSize;
        break;
      }
      glm::vec3 sum(0.0f);
      for (const glm::vec3& p : def.points) sum += p;
      m.centroid = sum / static_cast<float>(def.points.size());
      // Starting from the floor gives flat hulls some thickness. Extents are measured from the
      // mean, so the box is symmetric about it: x values 0, 0 and 3 have mean 1 and half extent 2.
      glm::vec3 e(kMinSize);
      for (const glm::vec3& p : def.points) e = glm::max(e, glm::abs(p - m.centroid));
      m.volume = 4.0f * e.x * e.y * e.z;  // about half the box around it
      m.inertiaPerKg = glm::vec3(e.y * e.y + e.z * e.z, e.x * e.x + e.z * e.z, e.x * e.x + e.y * e.y) / 3.0f;
      break;
    }
  }
  return m;
}

}  // namespace engine::physics_detail
