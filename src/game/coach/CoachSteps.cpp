/*
 * Keeps one pending flag per step and turns each frame's observations into at most one step to
 * show. Update first clears the flags of goals already met and only then chooses, so a step
 * finished this frame is not picked in it. Flags clear even for a lesson that was not begun, while
 * the choice and the two "over" queries also need the lesson switched on by Begin.
 */
#include "game/coach/CoachSteps.h"

namespace game {

const char* CoachStepName(CoachStep step) {
  switch (step) {
    case CoachStep::Engine: return "engine";
    case CoachStep::Drive: return "drive";
    case CoachStep::Camera: return "camera";
    case CoachStep::Spot: return "spot";
    case CoachStep::Reverse: return "reverse";
  }
  return "engine";
}

void CoachSteps::Begin(bool firstDrive, bool reverse) {
  // A lesson asked for again once it was over (its stored key cleared) starts afresh.
  if (firstDrive && firstDriveStepsDone())
    for (CoachStep s : {CoachStep::Engine, CoachStep::Drive, CoachStep::Camera, CoachStep::Spot}) Pending(s) = true;
  if (reverse && !pending(CoachStep::Reverse)) Pending(CoachStep::Reverse) = true;
  firstDrive_ = firstDrive;
  reverse_ = reverse;
  // A retry has to reach the reverse leg again, even though the steps already done stay done.
  reverseDue_ = false;
  current_.reset();
}

std::optional<CoachStep> CoachSteps::Update(const CoachView& v) {
  if (v.engineOn) Pending(CoachStep::Engine) = false;
  if (v.moving) Pending(CoachStep::Drive) = false;
  if (v.cameraChanged) Pending(CoachStep::Camera) = false;
  if (v.filling) Pending(CoachStep::Spot) = false;
  if (v.reverseGear) Pending(CoachStep::Reverse) = false;
  if (v.passed) Skip();
  // Latched until the next Begin: driving away from the leg's start does not take the reverse step
  // back.
  if (v.atReverseLeg) reverseDue_ = true;

  current_.reset();
  // The first match wins. With only Spot and Camera pending, a car in the bay that is not filling
  // gets Spot; outside the bay it gets Camera.
  if (firstDrive_ && pending(CoachStep::Engine))
    current_ = CoachStep::Engine;
  else if (firstDrive_ && pending(CoachStep::Drive))
    current_ = CoachStep::Drive;
  else if (reverse_ && pending(CoachStep::Reverse) && reverseDue_)
    current_ = CoachStep::Reverse;
  else if (firstDrive_ && pending(CoachStep::Spot) && v.inBay && !v.filling)
    current_ = CoachStep::Spot;
  else if (firstDrive_ && pending(CoachStep::Camera))
    current_ = CoachStep::Camera;
  return current_;
}

void CoachSteps::Skip() {
  if (firstDrive_)
    for (CoachStep s : {CoachStep::Engine, CoachStep::Drive, CoachStep::Camera, CoachStep::Spot}) Pending(s) = false;
  if (reverse_) Pending(CoachStep::Reverse) = false;
  current_.reset();
}

bool CoachSteps::firstDriveOver() const { return firstDrive_ && firstDriveStepsDone(); }

bool CoachSteps::firstDriveStepsDone() const {
  return !pending(CoachStep::Engine) && !pending(CoachStep::Drive) && !pending(CoachStep::Camera) &&
         !pending(CoachStep::Spot);
}

bool CoachSteps::reverseOver() const { return reverse_ && !pending(CoachStep::Reverse); }

}  // namespace game
