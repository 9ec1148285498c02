// The coach's step machine, fed frame by frame: which step shows after each event, what ends a
// lesson, and what a retry keeps. Its words for each device, with the player's own keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/Settings.h"
#include "game/coach/CoachSteps.h"
#include "game/coach/CoachWords.h"
#include "game/core/KeyBindings.h"
#include "game/core/PreferenceManager.h"

namespace {

using game::CoachStep;
using game::CoachSteps;
using game::CoachView;

// One frame: what the coach sees, and the step it must show then (nullptr: none).
struct Frame {
  // Used as the trace text, so a failure names the moment in the story and not just a row.
  const char* what;
  CoachView view;
  const char* shows;
};

// Turns a step into text, with "none" for no step, so a failed comparison prints readable names on
// both sides.
std::string Name(std::optional<CoachStep> step) { return step ? game::CoachStepName(*step) : "none"; }

// Feeds the frames to the machine in order. The machine is passed by reference and keeps its
// progress, so a later Play() call carries on where the last one stopped.
void Play(CoachSteps& steps, const std::vector<Frame>& frames) {
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    EXPECT_EQ(Name(steps.Update(f.view)), f.shows ? f.shows : "none");
  }
}

// Fields left out keep their defaults, so a view of {} means the engine is off and nothing is
// happening.
CoachView Engine() { return {.engineOn = true}; }
CoachView Driving() { return {.engineOn = true, .moving = true}; }

TEST(CoachStepsTest, TheFirstDriveTeachesEachStepInTurnAsThePlayerDoesIt) {
  CoachSteps steps;
  steps.Begin(/*firstDrive=*/true, /*reverse=*/false);
  // Each step stays until its own event is seen: the engine running, then the car moving, then the
  // view changing. The spot step differs, as it shows only while the car is in the bay and returns
  // on re-entry until the ring fills.
  Play(steps, {
                  {"the level starts", {}, "engine"},
                  {"the engine is still off", {}, "engine"},
                  {"the engine starts", Engine(), "drive"},
                  {"standing with the engine on", Engine(), "drive"},
                  {"the car moves", Driving(), "camera"},
                  {"the view changes", {.engineOn = true, .cameraChanged = true}, nullptr},
                  {"on the way to the bay", Driving(), nullptr},
                  {"in the bay, short of the spot", {.engineOn = true, .inBay = true}, "spot"},
                  {"out of the bay again", Engine(), nullptr},
                  {"back in the bay", {.engineOn = true, .inBay = true}, "spot"},
              });
  // Nothing showing does not mean the lesson is over: on the way to the bay the spot is still to
  // be learnt.
  EXPECT_FALSE(steps.firstDriveOver());
  Play(steps, {{"on the spot: the ring fills", {.engineOn = true, .inBay = true, .filling = true}, nullptr}});
  EXPECT_TRUE(steps.firstDriveOver());
  // The reverse lesson was not asked for in Begin(), so it does not count as over either.
  EXPECT_FALSE(steps.reverseOver());
  Play(steps, {{"after the lesson", {.engineOn = true, .inBay = true}, nullptr}});
}

TEST(CoachStepsTest, AStepDoneAheadOfItsTurnNeverShowsAndTheSpotComesBeforeTheCamera) {
  CoachSteps steps;
  steps.Begin(true, false);
  // The view changes on the first frame, while the engine step is showing. The machine remembers
  // it, so once the car moves there is no camera step left to show.
  Play(steps, {
                  {"the view changed before the engine", {.cameraChanged = true}, "engine"},
                  {"the engine starts", Engine(), "drive"},
                  {"the car moves: no camera step", Driving(), nullptr},
              });
  CoachSteps other;
  other.Begin(true, false);
  // The car enters the bay on the very frame it first moves, when both the camera and the spot are
  // open. The spot wins; the filling ring completes it, and the camera step then comes up, which
  // is why the lesson is not over.
  Play(other, {
                  {"the engine starts", Engine(), "drive"},
                  {"straight into the bay", {.engineOn = true, .moving = true, .inBay = true}, "spot"},
                  {"stopped in the bay", {.engineOn = true, .inBay = true}, "spot"},
                  {"the ring fills: the camera is still to learn",
                   {.engineOn = true, .inBay = true, .filling = true},
                   "camera"},
              });
  EXPECT_FALSE(other.firstDriveOver());
}

TEST(CoachStepsTest, APassedLevelOrASkipEndsTheLessonsAndARetryKeepsWhatWasDoneTillThen) {
  CoachSteps passed;
  passed.Begin(true, false);
  // A pass ends the lesson even though only the engine step had been shown.
  Play(passed, {{"start", {}, "engine"}, {"the level passes", {.passed = true}, nullptr}, {"after", {}, nullptr}});
  EXPECT_TRUE(passed.firstDriveOver());
  // Asked for again (its stored key cleared), an ended lesson starts from its first step.
  passed.Begin(true, false);
  // Begin() on a finished lesson clears its progress, unlike the retry further down, where the
  // unfinished lesson keeps it.
  Play(passed, {{"taught afresh", {}, "engine"}});

  CoachSteps skipped;
  skipped.Begin(true, true);
  Play(skipped, {{"start", {}, "engine"}});
  // Both lessons were asked for and one skip ends both. current() reports no step straight away,
  // without waiting for another Update().
  skipped.Skip();
  EXPECT_EQ(Name(skipped.current()), "none");
  EXPECT_TRUE(skipped.firstDriveOver());
  EXPECT_TRUE(skipped.reverseOver());
  Play(skipped, {{"after the skip", {.atReverseLeg = true}, nullptr}});

  // A crash before the lesson is over: the retry starts where the player had got to.
  CoachSteps retried;
  retried.Begin(true, false);
  Play(retried, {{"start", {}, "engine"}, {"the engine starts", Engine(), "drive"}});
  // The engine step was done before the retry, so the coach shows "drive" even though the engine
  // is off again.
  retried.Begin(true, false);
  Play(retried, {{"the retry starts, engine off", {}, "drive"}});
  EXPECT_FALSE(retried.firstDriveOver());
}

TEST(CoachStepsTest, TheReverseStepWaitsForTheReverseLegAndStaysUntilReverseEngages) {
  CoachSteps steps;
  steps.Begin(/*firstDrive=*/false, /*reverse=*/true);
  // One frame at the start of the reverse leg is enough to raise the step. Rolling away does not
  // take it down; only reverse gear does.
  Play(steps, {
                  {"the level starts", {}, nullptr},
                  {"the forward leg", Driving(), nullptr},
                  {"the start of the reverse leg", {.engineOn = true, .atReverseLeg = true}, "reverse"},
                  {"rolled away from it", Engine(), "reverse"},
                  {"reverse engaged", {.engineOn = true, .reverseGear = true}, nullptr},
              });
  EXPECT_TRUE(steps.reverseOver());
  EXPECT_FALSE(steps.firstDriveOver());

  CoachSteps none;
  none.Begin(false, false);
  EXPECT_FALSE(none.teaching());
  // The view would raise the spot and reverse steps in a lesson, so an empty result shows that
  // nothing is taught unless asked for.
  Play(none, {{"a level with nothing to teach", {.inBay = true, .atReverseLeg = true}, nullptr}});
}

TEST(CoachStepsTest, TheWordsFollowTheDeviceAndThePlayersOwnKeys) {
  engine::SetSettings(nullptr);
  using engine::InputDevice;
  struct Row {
    CoachStep step;
    InputDevice device;
    const char* cap;
    const char* line;
  };
  // The keyboard rows expect the keys before any remapping, so the remaps have to come after this
  // table. The cap is empty where there is no key or button to name, as with touch, and a device
  // of None gets the keyboard's words.
  const Row rows[] = {
      {CoachStep::Engine, InputDevice::Keyboard, "E", "Start the engine"},
      {CoachStep::Engine, InputDevice::Gamepad, "Y", "Start the engine"},
      {CoachStep::Engine, InputDevice::Touch, "", "Tap ENGINE to start"},
      {CoachStep::Drive, InputDevice::Keyboard, "W", "Hold W or Up to drive"},
      {CoachStep::Drive, InputDevice::None, "W", "Hold W or Up to drive"},
      {CoachStep::Drive, InputDevice::Gamepad, "RT", "Hold the right trigger to drive"},
      {CoachStep::Drive, InputDevice::Pointer, "", "Hold the green pedal to drive"},
      {CoachStep::Camera, InputDevice::Keyboard, "C", "Press C for the view from above"},
      {CoachStep::Camera, InputDevice::Gamepad, "RB", "Press RB for the view from above"},
      {CoachStep::Reverse, InputDevice::Keyboard, "S", "Hold S or Down at a stop to reverse"},
      {CoachStep::Reverse, InputDevice::Gamepad, "LT", "Hold the left trigger at a stop to reverse"},
      {CoachStep::Reverse, InputDevice::Touch, "", "Hold the red pedal at a stop to reverse"},
      {CoachStep::Spot, InputDevice::Gamepad, "", "Stop with the car's centre on the yellow spot"},
  };
  for (const Row& r : rows) {
    const game::CoachWords words = game::WordsFor(r.step, r.device);
    EXPECT_EQ(words.cap, r.cap) << r.line;
    EXPECT_EQ(words.line, r.line);
  }
  // Rebound keys: the player's key and the arrow, or the arrow alone when it is the one bound.
  ASSERT_FALSE(game::KeyBindings::Remap(game::DrivingAction::Throttle, engine::Key::I));
  EXPECT_EQ(game::WordsFor(CoachStep::Drive, InputDevice::Keyboard).line, "Hold I or Up to drive");
  EXPECT_EQ(game::WordsFor(CoachStep::Drive, InputDevice::Keyboard).cap, "I");
  // Remap() tests false when the key is accepted; a refusal yields the reason as text, as the
  // Backspace check below shows.
  ASSERT_FALSE(game::KeyBindings::Remap(game::DrivingAction::Brake, engine::Key::Down));
  EXPECT_EQ(game::WordsFor(CoachStep::Reverse, InputDevice::Keyboard).line, "Hold Down at a stop to reverse");
  // The coach's skip key is kept from the driving keys.
  EXPECT_EQ(game::KeyBindings::Remap(game::DrivingAction::Left, engine::Key::Backspace),
            "Backspace is kept for skipping a tip");
  engine::SetSettings(nullptr);
}

}  // namespace
