/*
 * Plans a drive over the running level's route and carries it out stage by stage. The static entry
 * point checks the selection, plans the stages and finds the arms they wait for; Engage then
 * resets the state and takes the first step at once. After that Update alternates between holding
 * a stage until its arms allow it and handing that stage's route to the Autopilot on the same
 * object. waiting_ tells the two states apart, and stage_ is the stage being held or driven. The
 * route curve serves progress reports and does not steer.
 */
#include "content/levels/RouteToDriveAutopilot.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseKit.h"
#include "content/scenes/PlayScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SelectedVehicle.h"

namespace content {

namespace {

// The arm of the gate whose support the course builder made for obstacle `index`.
engine::Animator* ArmOf(const BuiltCourse& built, int index) {
  if (index < 0 || index >= static_cast<int>(built.obstacles.size()) || !built.obstacles[static_cast<size_t>(index)])
    return nullptr;
  engine::Transform* gate = built.obstacles[static_cast<size_t>(index)]->transform().parent();
  // The obstacle's object is the gate's support, so the arm is reached through their shared
  // parent. It is taken by position as child 1, hence the demand for at least two children;
  // changing the order of a gate's children would break this.
  if (!gate || gate->childCount() < 2) return nullptr;
  return gate->GetChild(1)->gameObject()->GetComponent<engine::Animator>();
}

}  // namespace

// Every check comes before the car is touched, so a refusal leaves a drive already under way as it
// was.
RouteToDriveAutopilot* RouteToDriveAutopilot::EngageOnSelectedVehicle(std::string& error) {
  engine::GameObject* car = game::SelectedVehicle::Object();
  if (!game::LevelManager::Instance() || !car) {
    error = "no level is being played";
    return nullptr;
  }
  const int level = game::PreferenceManager::LevelsSelected();
  const int number = game::PreferenceManager::VehicleSelected();
  if (level < 1 || level > kLevelCount) {
    error = "LEVEL_SELECTED is " + std::to_string(level) + ", not a level";
    return nullptr;
  }
  const std::vector<VehicleDimensions>& vehicles = CourseKit::Get().Vehicles();
  if (number < 1 || number > static_cast<int>(vehicles.size())) {
    error = "VEHICLE_SELECTED is " + std::to_string(number) + ", not a vehicle";
    return nullptr;
  }
  const Course& course = CourseCatalogue::Get().Level(level);
  const VehicleDimensions& dims = vehicles[static_cast<size_t>(number - 1)];
  CourseDrive drive = RouteToDrive(course, dims, GateCrossingsFor(course, vehicles));

  const LevelWorld& world = CurrentLevelWorld();
  // Runs parallel to drive.stages: a stage without gates still gets an empty list, so the same
  // index serves both.
  std::vector<std::vector<engine::Ref<engine::Animator>>> arms;
  for (const CourseDriveStage& stage : drive.stages) {
    arms.emplace_back();
    for (const GateWait& gate : stage.waitFor) {
      engine::Animator* arm = static_cast<size_t>(level) <= world.courses.size()
                                  ? ArmOf(world.courses[static_cast<size_t>(level - 1)], gate.obstacle)
                                  : nullptr;
      // Without its arm the wait could not be judged, so one missing arm refuses the whole drive.
      if (!arm) {
        error = "level " + std::to_string(level) + ": the arm of gate obstacles[" + std::to_string(gate.obstacle) +
                "] is not in the scene";
        return nullptr;
      }
      arms.back().push_back(arm);
    }
  }

  auto* pilot = car->GetComponent<RouteToDriveAutopilot>();
  if (!pilot) pilot = car->AddComponent<RouteToDriveAutopilot>();
  pilot->Engage(std::move(drive), RouteCurve::Build(course.route, dims.RearAxleOffset(), course.source),
                std::move(arms));
  return pilot;
}

engine::Autopilot* RouteToDriveAutopilot::Pilot() {
  auto* pilot = gameObject()->GetComponent<engine::Autopilot>();
  return pilot ? pilot : gameObject()->AddComponent<engine::Autopilot>();
}

// Update runs at the end so that a stage with nothing to wait for sets off within this call. The
// progress must be back at 0 by then, since Update searches the curve from it. A drive without
// stages leaves the component disengaged.
void RouteToDriveAutopilot::Engage(CourseDrive drive, RouteCurve curve,
                                   std::vector<std::vector<engine::Ref<engine::Animator>>> arms) {
  drive_ = std::move(drive);
  curve_ = std::move(curve);
  arms_ = std::move(arms);
  stage_ = 0;
  waited_ = 0.0;
  stageWait_ = 0.0;
  notes_.clear();
  lastS_ = 0.0;
  engaged_ = !drive_.stages.empty();
  waiting_ = engaged_;
  if (engaged_) Update();
}

void RouteToDriveAutopilot::Disengage() {
  if (!engaged_) return;
  engaged_ = false;
  waiting_ = false;
  // Looks the component up directly instead of through Pilot(), which would add an Autopilot just
  // to stop it.
  if (auto* pilot = gameObject()->GetComponent<engine::Autopilot>()) pilot->Disengage();
}

void RouteToDriveAutopilot::OnDisable() { Disengage(); }

// While a stage is held, the Autopilot may still report the end of the previous one, so waiting_
// rules that out. With three stages only stage_ 2 gets past the last test.
bool RouteToDriveAutopilot::arrived() const {
  if (!engaged_ || waiting_ || stage_ + 1 < stageCount()) return false;
  const auto* pilot = gameObject()->GetComponent<engine::Autopilot>();
  return pilot && pilot->arrived();
}

// Hands MayGo the present clip time of each arm, in waitFor order. An arm that no longer exists
// counts as time 0.
bool RouteToDriveAutopilot::MayStart(int stage) const {
  const CourseDriveStage& s = drive_.stages[static_cast<size_t>(stage)];
  std::vector<double> clips;
  for (const auto& arm : arms_[static_cast<size_t>(stage)]) clips.push_back(arm ? arm->time : 0.0);
  return s.MayGo(clips);
}

void RouteToDriveAutopilot::Update() {
  if (!engaged_) return;
  // The result is dropped, but the call keeps lastS_ close to the car; the next search covers just
  // a short window around it.
  ProgressS();
  engine::Autopilot* pilot = Pilot();
  if (!waiting_) {
    // On to the next stage once this one has been driven to its end.
    if (!pilot->arrived() || stage_ + 1 >= stageCount()) return;
    ++stage_;
    waiting_ = true;
  }
  // A stage just reached is tested in the same frame, so the car gets its next route without a
  // pause when the arms already allow it.
  if (!MayStart(stage_)) {
    waited_ += engine::Time::deltaTime();
    stageWait_ += engine::Time::deltaTime();
    return;
  }
  waiting_ = false;
  const CourseDriveStage& stage = drive_.stages[static_cast<size_t>(stage_)];
  // The note describes the first gate of the stage, even when it waited for several.
  if (!stage.waitFor.empty()) {
    char note[160];
    std::snprintf(note, sizeof note,
                  "set off at %.1f m after %.1f s before gate obstacles[%d], its arm falling in %.1f s", stage.fromS,
                  stageWait_, stage.waitFor.front().obstacle,
                  stage.waitFor.front().UntilFalling(arms_[static_cast<size_t>(stage_)].front()->time));
    notes_.push_back(note);
  }
  // Cleared for the next stage, while waited_ keeps the total over the whole drive.
  stageWait_ = 0.0;
  pilot->Drive(stage.route);
}

double RouteToDriveAutopilot::ProgressS() {
  const glm::vec3 p = transform().position();
  const glm::vec3 f = transform().forward();
  // A car pointing straight up or down has no heading on the ground, and normalising a zero vector
  // would give NaN; -z, which is yaw 0, stands in.
  const glm::vec2 heading =
      glm::length(glm::vec2(f.x, f.z)) > 1e-6f ? glm::normalize(glm::vec2(f.x, f.z)) : glm::vec2(0, -1);
  const double offset = curve_.RearAxleOffset();
  const Vec2 axle{p.x - offset * heading.x, p.z - offset * heading.y};
  // Near where it was last: a route may pass close by an earlier stretch of itself.
  lastS_ = curve_.ClosestS(axle, std::max(0.0, lastS_ - 3.0), std::min(curve_.Length(), lastS_ + 8.0));
  return lastS_;
}

// Yaw is 0 facing -z and 90 facing -x. The distance off the route is measured from the car's own
// position to the sample's centre, not from the rear axle that gave s. Calling this also moves
// lastS_ on.
std::string RouteToDriveAutopilot::Where() {
  const glm::vec3 p = transform().position();
  const glm::vec3 f = transform().forward();
  const double yaw = glm::degrees(std::atan2(-f.x, -f.z));
  const double s = ProgressS();
  const RouteSample on = curve_.At(s);
  const double off = std::hypot(p.x - on.centre.x, p.z - on.centre.z);
  double speed = 0.0;
  if (auto* controller = gameObject()->GetComponent<engine::VehicleController>()) speed = controller->speedKmh() / 3.6;
  char text[256];
  std::snprintf(text, sizeof text,
                "at x %.2f z %.2f yaw %.1f, %.1f of %.1f m along the route (leg %d of %d, stage %d of %d%s), "
                "%.2f m off it, %.2f m/s",
                p.x, p.z, yaw, s, curve_.Length(), on.leg + 1, curve_.LegCount(), stage_ + 1, stageCount(),
                waiting_ ? ", waiting for a gate" : "", off, speed);
  return text;
}

}  // namespace content
