#pragma once
// CoachSteps: the first-drive coach's step machine, free of the scene so it can be driven by a
// table. Two lessons: the first drive (engine, drive, camera, spot) on the first level of a
// fresh game, and the reverse gear on the first level whose route ends in reverse.
//
// - Begin() names the lessons this level teaches; a lesson begun again (a retry after a crash)
//   keeps the steps already done, unless it was over: then it starts afresh.
// - Update() takes what the coach sees this frame and returns the one step to show, if any.
//   A step is done the moment its goal is met, even before it shows (a player who changes the
//   view while still learning the engine never sees the camera step).
// - The spot step shows only while the car is in the bay but not yet on the spot, and comes
//   before the camera step there, because it is the one that matters at that moment. The
//   reverse step shows once the car has reached the start of the reverse leg.
// - A passed level ends its lessons (what it taught is learnt); Skip() ends them too.
#include <optional>

namespace game {

enum class CoachStep { Engine, Drive, Camera, Spot, Reverse };

// "engine", "drive", "camera", "spot", "reverse": the names scripts read in `coach.step`.
const char* CoachStepName(CoachStep step);

// What the coach sees in one frame.
struct CoachView {
  bool engineOn = false;
  bool moving = false;         // the car rolls under its own power
  bool cameraChanged = false;  // the view changed this frame
  bool inBay = false;          // some part of the car stands in the parking area
  bool filling = false;        // the passing ring fills: the centre is on the spot
  bool reverseGear = false;
  bool atReverseLeg = false;  // near where the route's reverse leg begins
  bool passed = false;
};

class CoachSteps {
 public:
  void Begin(bool firstDrive, bool reverse);
  std::optional<CoachStep> Update(const CoachView& view);
  // Ends every lesson of this level.
  void Skip();

  std::optional<CoachStep> current() const { return current_; }
  // Whether the lessons begun are over (taught, passed or skipped), for the store.
  bool firstDriveOver() const;
  bool reverseOver() const;
  bool teaching() const { return firstDrive_ || reverse_; }

 private:
  bool& Pending(CoachStep step) { return pending_[static_cast<int>(step)]; }
  bool pending(CoachStep step) const { return pending_[static_cast<int>(step)]; }
  bool firstDriveStepsDone() const;

  bool pending_[5] = {true, true, true, true, true};
  bool firstDrive_ = false;
  bool reverse_ = false;
  bool reverseDue_ = false;
  std::optional<CoachStep> current_;
};

}  // namespace game
