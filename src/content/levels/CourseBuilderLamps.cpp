// Street lamps beside a course's route. Candidates are tried every few metres along the route,
// on either side and at growing distances; a lamp stands where its post keeps clear of every
// vehicle's swept body along the whole route, of every obstacle, and of the other lamps.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/CourseBuilderParts.h"
#include "content/levels/CourseKit.h"
#include "content/levels/CourseLoader.h"
#include "content/levels/ObstacleGeometry.h"
#include "content/levels/PlanGeometry.h"
#include "content/levels/RouteCurve.h"
#include "content/levels/VehicleDimensions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content::course_parts {

namespace {

using engine::GameObject;

constexpr double kPostRadius = 0.16;
constexpr double kBodyClearance = 1.2;  // from any vehicle's body, anywhere on the route
constexpr double kObstacleClearance = 0.4;
constexpr double kLampSpacing = 13.0;   // least distance between two lamps
constexpr double kCandidateStep = 4.0;  // along the route
constexpr double kArmReach = 1.4;       // the head hangs this far out from the post
constexpr double kAreaLimit = kCourseAreaHalfSize - 1.0;

// Every vehicle's body along the route, filed by the grid cells its reach touches, so a
// candidate is checked only against the bodies near it.
class SweptBodies {
 public:
  static constexpr double kCell = 4.0;

  SweptBodies(const Course& course, const std::vector<VehicleDimensions>& vehicles) {
    for (const VehicleDimensions& v : vehicles) {
      const RouteCurve curve = RouteCurve::Build(course.route, v.RearAxleOffset(), course.source);
      for (double s = 0.0;; s += 0.4) {
        const RouteSample at = curve.At(std::min(s, curve.Length()));
        File(MakeObb({at.centre.x, at.centre.z}, at.centre.yaw, v.width, v.length));
        if (s >= curve.Length()) break;
      }
    }
  }

  // Whether a circle keeps `clearance` from every body.
  bool Clear(const Circle2& circle, double clearance) const {
    auto it = cells_.find(Key(Cell(circle.centre.x), Cell(circle.centre.z)));
    if (it == cells_.end()) return true;
    for (size_t i : it->second)
      if (SignedDistance(bodies_[i], circle) < clearance) return false;
    return true;
  }

 private:
  static int Cell(double v) { return static_cast<int>(std::floor(v / kCell)); }
  static long long Key(int x, int z) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z); }
  void File(const Obb2& body) {
    // Reach far enough that any circle within the clearance of the body finds it.
    const double reach = BoundingRadius(body) + kPostRadius + kBodyClearance;
    const size_t index = bodies_.size();
    bodies_.push_back(body);
    for (int x = Cell(body.centre.x - reach); x <= Cell(body.centre.x + reach); ++x)
      for (int z = Cell(body.centre.z - reach); z <= Cell(body.centre.z + reach); ++z)
        cells_[Key(x, z)].push_back(index);
  }

  std::vector<Obb2> bodies_;
  std::unordered_map<long long, std::vector<size_t>> cells_;
};

bool Clear(Vec2 p, const Course& course, const SweptBodies& bodies, const std::vector<Vec2>& lamps) {
  if (std::abs(p.x) > kAreaLimit || std::abs(p.z) > kAreaLimit) return false;
  const Circle2 post{p, kPostRadius};
  for (Vec2 other : lamps)
    if (Length(other - p) < kLampSpacing) return false;
  if (!bodies.Clear(post, kBodyClearance)) return false;
  for (const Obstacle& o : course.obstacles) {
    const PlanShape shape = StaticPlanShape(o);
    if (Length(Centre(shape) - p) > BoundingRadius(shape) + kPostRadius + kObstacleClearance + 8.0) continue;
    const Obb2 probe = MakeObb(p, 0.0, 2.0 * kPostRadius, 2.0 * kPostRadius);
    if (SignedDistance(probe, shape) < kObstacleClearance) return false;
    if (o.type == ObstacleType::BarrierGate && SignedDistance(probe, PlanShape{false, {}, GateArmDownShape(o)}) < 1.0)
      return false;
  }
  const Obb2 bay = MakeObb({course.parking.x, course.parking.z}, course.parking.yaw, course.parking.width + 2.0,
                           course.parking.length + 2.0);
  return SignedDistance(bay, post) >= 0.0;
}

GameObject* Lamp(Vec2 at, Vec2 towards, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* lamp = GameObject::Create("StreetLamp", parent);
  lamp->transform().SetPosition({static_cast<float>(at.x), 0.0f, static_cast<float>(at.z)});
  // The arm (the lamp's own +x) reaches out over the lane.
  const Vec2 d = towards - at;
  const float yaw = static_cast<float>(Degrees(std::atan2(-d.z, d.x)));
  lamp->transform().SetEulerAngles({0.0f, yaw, 0.0f});
  lamp->AddComponent<engine::MeshRenderer>(kit.lampPost, kit.lampMetal);
  // Solid but no obstacle: a lamp post is not part of the course's rules.
  auto* post = lamp->AddComponent<engine::CylinderCollider>();
  post->SetRadius(static_cast<float>(kPostRadius));
  post->SetHeight(6.0f);
  post->SetCenter({0.0f, 3.0f, 0.0f});

  GameObject* head = GameObject::Create("LampHead", &lamp->transform());
  head->transform().SetLocalPosition({static_cast<float>(kArmReach), 5.95f, 0.0f});
  head->AddComponent<engine::MeshRenderer>(kit.lampHead, kit.lampGlow)->castShadows = false;
  GameObject* bulb = GameObject::Create("LampLight", &head->transform());
  bulb->transform().SetLocalPosition({0.0f, -0.1f, 0.0f});
  bulb->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // shining straight down
  auto* light = bulb->AddComponent<engine::Light>(engine::LightType::Spot);
  light->color = {1.0f, 0.86f, 0.62f};
  light->intensity = 2.6f;
  light->range = 17.0f;
  light->spotAngle = 125.0f;
  light->innerSpotAngle = 70.0f;
  return lamp;
}

}  // namespace

std::vector<GameObject*> BuildLamps(const Course& course, engine::Transform* parent) {
  const std::vector<VehicleDimensions>& vehicles = CourseKit::Get().Vehicles();
  const SweptBodies bodies(course, vehicles);
  // The longest vehicle's centre line is where the lamps look.
  const VehicleDimensions& longest = *std::max_element(
      vehicles.begin(), vehicles.end(), [](const auto& a, const auto& b) { return a.length < b.length; });
  const RouteCurve curve = RouteCurve::Build(course.route, longest.RearAxleOffset(), course.source);
  std::vector<Vec2> placed;
  std::vector<GameObject*> lamps;
  GameObject* group = GameObject::Create("Lamps", parent);
  for (double s = 2.0; s < curve.Length(); s += kCandidateStep) {
    const RouteSample at = curve.At(s);
    const Vec2 centre{at.centre.x, at.centre.z};
    const Vec2 side = Right(at.centre.yaw);
    bool done = false;
    for (double offset : {3.6, 4.6, 5.8, 7.2}) {
      for (double sign : {1.0, -1.0}) {
        const Vec2 p = centre + side * (offset * sign);
        if (!Clear(p, course, bodies, placed)) continue;
        placed.push_back(p);
        lamps.push_back(Lamp(p, centre, &group->transform()));
        done = true;
        break;
      }
      if (done) break;
    }
  }
  return lamps;
}

}  // namespace content::course_parts
