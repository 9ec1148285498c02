// CarCamera: the driving camera. It sits on the object of the scene's main camera and follows
// one car through five numbered views.
//
// How to use it
// - Put it next to a Camera and set the followed car with SetTarget(carRoot); until then it
//   leaves the camera alone. A new target, or a new view, jumps there at once; afterwards the
//   chase views ease after the car.
// - SetView(n) picks view n (CarCameraView below); other numbers leave the view as it is.
//   CameraSwitcher steps through them the way the player does.
// - The chase views never end up inside a wall: a ray from the car's roof to the wanted spot
//   (past the car's own body) brings the camera in front of whatever it hits.
// - The car's size comes from its renderers, measured in its own frame when it is set; a child
//   of the car named "DriverView" (or "HoodView") places those views exactly, otherwise they
//   are estimated from that size.
// - Runs in LateUpdate on game time, after the physics has placed the car: a paused game
//   holds the picture still.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Rigidbody;
class Transform;

// The views, by number.
enum class CarCameraView : int {
  Chase = 0,     // behind and above, easing after the car
  Hood = 1,      // on the bonnet, looking ahead
  FarChase = 2,  // further back and higher: more of the course in view
  Driver = 3,    // from the driver's seat
  TopDown = 4,   // straight down from high above, the car's nose up the screen
};
inline constexpr int kCarCameraViewCount = 5;
const char* CarCameraViewName(CarCameraView view);

class CarCamera : public Behaviour {
 public:
  // --- Tuning ----------------------------------------------------------------------------
  // Chase views: distance behind the car and height above its roof, in car lengths and
  // metres; how fast the camera eases after the car (1/s).
  float chaseDistance = 1.45f;
  float chaseHeight = 1.5f;
  float farChaseDistance = 2.3f;
  float farChaseHeight = 3.6f;
  float followRate = 6.0f;
  float turnRate = 4.0f;
  // Kept between the camera and a wall it would otherwise be inside.
  float wallMargin = 0.3f;
  float topDownHeight = 19.0f;
  float chaseFieldOfView = 55.0f;
  float farChaseFieldOfView = 55.0f;
  float hoodFieldOfView = 65.0f;
  float driverFieldOfView = 70.0f;
  float topDownFieldOfView = 50.0f;

  // The followed car's root object, set with SetTarget.
  Ref<Transform> playerCar;

  void SetTarget(Transform* car);
  Transform* target() const { return playerCar.get(); }
  CarCameraView view() const { return view_; }
  // Picks view `number` (0..4); false, changing nothing, for any other number.
  bool SetView(int number);
  // Places the camera for the current view at once, without easing.
  void Snap();

  // The followed car's outer box in its own frame (from its renderers).
  const Bounds& targetBounds() const { return bounds_; }

  void LateUpdate() override;

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  void MeasureTarget();
  Pose ChasePose(float dt, float distanceInLengths, float height);
  Pose MountedPose(const char* anchorName, const glm::vec3& estimate) const;
  Pose TopDownPose(float dt);
  glm::vec3 KeepOutOfWalls(const glm::vec3& pivot, const glm::vec3& wanted) const;
  float FieldOfViewFor(CarCameraView view) const;
  // The car's heading, flattened onto the ground.
  glm::vec3 FlatForward() const;

  CarCameraView view_ = CarCameraView::Chase;
  Bounds bounds_;
  Ref<Rigidbody> targetBody_;
  bool snap_ = true;
  float smoothedYaw_ = 0.0f;  // radians, 0 facing -Z, positive turning left
  glm::vec3 smoothedPosition_{0.0f};
};

}  // namespace engine
