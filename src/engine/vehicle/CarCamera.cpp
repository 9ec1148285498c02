/*
 * Computes a camera pose from the followed car and writes it to this object's transform, along
 * with the view's field of view. SetTarget measures the car's box, which sizes the chase views and
 * the estimated mounts. LateUpdate then picks one pose method by view. The chase and top-down
 * poses share one smoothed yaw; snap_ makes them start from the car's present heading instead of
 * easing from an old one.
 */
#include "engine/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Uses only the x and z of the rotated forward axis, so pitch does not count as turning. Facing -X
// gives atan2(1, 0), a quarter turn left.
float YawOf(const glm::quat& rotation) {
  const glm::vec3 f = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
  return std::atan2(-f.x, -f.z);
}

glm::vec3 ForwardOfYaw(float yaw) { return {-std::sin(yaw), 0.0f, -std::cos(yaw)}; }

// The shortest signed turn from a to b, in (-pi, pi].
float AngleBetween(float a, float b) {
  // fmod keeps the sign of its first argument, so a negative remainder is lifted by a full turn.
  // From 170 to -170 degrees: -160 becomes 200, less 180 gives 20, the short way round.
  float d = std::fmod(b - a + kPi, 2.0f * kPi);
  if (d < 0.0f) d += 2.0f * kPi;
  return d - kPi;
}

// The share of the way to close this frame when easing at `rate` per second.
float EaseShare(float rate, float dt) { return 1.0f - std::exp(-rate * std::max(0.0f, dt)); }

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
  const glm::vec3 dir = glm::normalize(direction);
  // A view direction parallel to `up` leaves the sideways axis undefined, so -Z stands in for it.
  const glm::vec3 upv = std::fabs(glm::dot(dir, up)) > 0.999f ? glm::vec3(0.0f, 0.0f, -1.0f) : up;
  return glm::quatLookAtRH(dir, upv);
}

}  // namespace

const char* CarCameraViewName(CarCameraView view) {
  switch (view) {
    case CarCameraView::Chase: return "Chase";
    case CarCameraView::Hood: return "Hood";
    case CarCameraView::FarChase: return "FarChase";
    case CarCameraView::Driver: return "Driver";
    case CarCameraView::TopDown: return "TopDown";
  }
  return "Chase";
}

// playerCar must be set before MeasureTarget, which reads it. A null car brings back the default
// box and leaves LateUpdate idle.
void CarCamera::SetTarget(Transform* car) {
  playerCar = car;
  targetBody_ = car ? car->gameObject()->GetComponent<Rigidbody>() : nullptr;
  MeasureTarget();
  snap_ = true;
}

// The range check comes before the cast, so view_ always holds a named view. Picking the current
// view again also snaps.
bool CarCamera::SetView(int number) {
  if (number < 0 || number >= kCarCameraViewCount) return false;
  view_ = static_cast<CarCameraView>(number);
  snap_ = true;
  return true;
}

void CarCamera::Snap() {
  snap_ = true;
  LateUpdate();
}

// The box is measured once per SetTarget; meshes added later do not change it. Without any usable
// mesh it stays 1.8 wide, 1.5 high and 4.5 long.
void CarCamera::MeasureTarget() {
  Transform* car = playerCar.get();
  bounds_ = Bounds{{-0.9f, 0.0f, -2.25f}, {0.9f, 1.5f, 2.25f}};
  if (!car) return;
  const glm::mat4 toCar = car->worldToLocalMatrix();
  bool any = false;
  Bounds b;
  for (MeshRenderer* r : car->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->mesh || r->mesh->vertices.empty()) continue;
    // Goes from mesh space through the world into the car's frame, so the result does not depend
    // on where the car stands.
    const Bounds part = r->mesh->bounds().Transformed(toCar * r->transform().localToWorldMatrix());
    if (!any) {
      b = part;
      any = true;
    } else {
      b.min = glm::min(b.min, part.min);
      b.max = glm::max(b.max, part.max);
    }
  }
  if (any) bounds_ = b;
}

glm::vec3 CarCamera::FlatForward() const { return ForwardOfYaw(YawOf(playerCar->rotation())); }

float CarCamera::FieldOfViewFor(CarCameraView view) const {
  switch (view) {
    case CarCameraView::Chase: return chaseFieldOfView;
    case CarCameraView::Hood: return hoodFieldOfView;
    case CarCameraView::FarChase: return farChaseFieldOfView;
    case CarCameraView::Driver: return driverFieldOfView;
    case CarCameraView::TopDown: return topDownFieldOfView;
  }
  return chaseFieldOfView;
}

glm::vec3 CarCamera::KeepOutOfWalls(const glm::vec3& pivot, const glm::vec3& wanted) const {
  PhysicsSystem* physics = Engine::Get().FindService<PhysicsSystem>();
  const glm::vec3 offset = wanted - pivot;
  const float distance = glm::length(offset);
  // Also keeps the division below away from zero length.
  if (!physics || distance < 1e-3f) return wanted;
  const glm::vec3 dir = offset / distance;
  // The ray runs wallMargin past the wanted spot, so a wall just behind it counts too. With 6 m
  // wanted, a 0.3 m margin and a hit at 6.2 m, the camera sits at 5.9 m; a hit nearer than the
  // margin leaves it on the pivot.
  auto hit = physics->Raycast(pivot, dir, distance + wallMargin, false, targetBody_.get());
  if (!hit) return wanted;
  return pivot + dir * std::clamp(hit->distance - wallMargin, 0.0f, distance);
}

// Only yaw and height are eased; the horizontal place follows the car directly. At turnRate 4 and
// a 0.02 s frame, about 7.7 percent of the remaining turn is closed.
CarCamera::Pose CarCamera::ChasePose(float dt, float distanceInLengths, float height) {
  Transform& car = *playerCar;
  const float carYaw = YawOf(car.rotation());
  if (snap_)
    smoothedYaw_ = carYaw;
  else
    smoothedYaw_ += AngleBetween(smoothedYaw_, carYaw) * EaseShare(turnRate, dt);

  const float length = bounds_.max.z - bounds_.min.z;
  const glm::vec3 centre = car.TransformPoint({bounds_.center().x, 0.0f, bounds_.center().z});
  const glm::vec3 pivot = centre + kUp * (bounds_.max.y * 0.85f);
  const glm::vec3 ahead = ForwardOfYaw(smoothedYaw_);
  // With the default box and chase tuning this is 1.45 * 4.5 = 6.525 m behind the pivot and 1.5 m
  // above it.
  glm::vec3 wanted = pivot - ahead * (distanceInLengths * length) + kUp * height;
  // The height eases on its own, so a bump in the road does not shake the picture.
  if (snap_)
    smoothedPosition_ = wanted;
  else
    smoothedPosition_.y += (wanted.y - smoothedPosition_.y) * EaseShare(followRate, dt);
  wanted.y = smoothedPosition_.y;

  Pose pose;
  // Tested after the easing, on the height really used. The pulled-in position is not stored, so a
  // wall does not disturb the smoothed height.
  pose.position = KeepOutOfWalls(pivot, wanted);
  pose.rotation = LookRotation(pivot + ahead * (0.35f * length) - pose.position, kUp);
  return pose;
}

// A named anchor gives both position and rotation; otherwise `estimate` is a point in the car's
// frame. Nothing is eased here, so the view moves rigidly with its mount.
CarCamera::Pose CarCamera::MountedPose(const char* anchorName, const glm::vec3& estimate) const {
  Transform& car = *playerCar;
  Pose pose;
  if (Transform* anchor = car.Find(anchorName)) {
    pose.position = anchor->position();
    pose.rotation = anchor->rotation();
  } else {
    pose.position = car.TransformPoint(estimate);
    // A little nose-down, as a driver looks at the road rather than the horizon.
    pose.rotation = car.rotation() * glm::angleAxis(glm::radians(-4.0f), glm::vec3(1, 0, 0));
  }
  return pose;
}

CarCamera::Pose CarCamera::TopDownPose(float dt) {
  Transform& car = *playerCar;
  const float carYaw = YawOf(car.rotation());
  if (snap_)
    smoothedYaw_ = carYaw;
  else
    smoothedYaw_ += AngleBetween(smoothedYaw_, carYaw) * EaseShare(turnRate, dt);
  Pose pose;
  pose.position = car.TransformPoint({bounds_.center().x, 0.0f, bounds_.center().z}) + kUp * topDownHeight;
  // Looking straight down, the heading serves as the up vector, which keeps the car's nose towards
  // the top of the picture.
  pose.rotation = LookRotation(-kUp, ForwardOfYaw(smoothedYaw_));
  return pose;
}

void CarCamera::LateUpdate() {
  Transform* car = playerCar.get();
  if (!car) return;
  // Retried while the body is missing, because KeepOutOfWalls passes it to the ray to leave out
  // the car itself.
  if (!targetBody_) targetBody_ = car->gameObject()->GetComponent<Rigidbody>();
  const float dt = Time::deltaTime();
  const glm::vec3 size = bounds_.max - bounds_.min;
  Pose pose;
  switch (view_) {
    case CarCameraView::Chase: pose = ChasePose(dt, chaseDistance, chaseHeight); break;
    case CarCameraView::FarChase: pose = ChasePose(dt, farChaseDistance, farChaseHeight); break;
    case CarCameraView::Hood:
      // The car faces -Z, so min.z is its nose: the default box puts this at z = -2.25 + 0.99 =
      // -1.26, at a height of 1.08.
      pose = MountedPose("HoodView", {0.0f, bounds_.max.y * 0.72f, bounds_.min.z + size.z * 0.22f});
      break;
    case CarCameraView::Driver:
      // The driver sits on the left, a little behind the middle of the car.
      pose = MountedPose("DriverView", {bounds_.center().x - size.x * 0.2f, bounds_.max.y * 0.8f,
                                        bounds_.center().z + size.z * 0.04f});
      break;
    case CarCameraView::TopDown: pose = TopDownPose(dt); break;
  }
  // Cleared only after the pose is made, since the pose methods read it. Without a car the early
  // return keeps it set for later.
  snap_ = false;
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  if (Camera* cam = gameObject()->GetComponent<Camera>()) cam->fieldOfView = FieldOfViewFor(view_);
}

}  // namespace engine
