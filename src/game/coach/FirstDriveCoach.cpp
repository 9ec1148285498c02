/*
 * Runs the lessons of a level from the gameplay screen. Enabling only marks the level as not
 * begun; the next Update with the coach switched on reads the selected level and the stored keys
 * and begins the lessons. From then on each frame goes one way: Look gathers the scene into a
 * CoachView, the step machine picks a step, Store records finished lessons and Show brings the
 * prompts in line. Show also remembers the step and device last shown, which the next frame
 * compares against.
 */
#include "game/coach/FirstDriveCoach.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/VehicleController.h"
#include "game/coach/CoachSwitch.h"
#include "game/coach/CoachWords.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/LevelManager.h"
#include "game/levels/ParkingAreaController.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

constexpr engine::Key kSkipKey = engine::Key::Backspace;

// Touches the object only on a real change, so calling this every frame is cheap; an unset
// reference is ignored.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

// The running level's parking area shows its "taken" marker while a car stands in it.
bool CarInBay(int level) {
  // Levels count from 1 and the list from 0, so level 3 reads entry 2; level 0 or one past the end
  // counts as not in the bay.
  auto levels = LevelManager::Instance();
  if (!levels || level < 1 || level > static_cast<int>(levels->levels.size())) return false;
  const engine::Ref<engine::GameObject>& course = levels->levels[static_cast<size_t>(level - 1)].levelEnvironment;
  if (!course || !course->activeInHierarchy()) return false;
  auto* area = course->GetComponentInChildren<ParkingAreaController>();
  return area && area->afterParkingArea && area->afterParkingArea->activeSelf();
}

// The driving camera's view counter, or -1 before its first view is applied.
int ViewCounter() {
  engine::Camera* main = engine::Camera::main();
  auto* switcher = main ? main->gameObject()->GetComponent<engine::CameraSwitcher>() : nullptr;
  return switcher && switcher->viewApplied() ? switcher->viewCounter() : -1;
}

bool OnTop() {
  auto ui = UIManager::Instance();
  return ui && ui->TopmostScreen() == GameScreens::GamePlayScreen;
}

}  // namespace

void FirstDriveCoach::OnEnable() {
  // Each showing of the gameplay screen is a level (re)starting.
  begun_ = false;
  Show(std::nullopt);
}

// Showing nothing also brings back any HUD piece a prompt was covering.
void FirstDriveCoach::OnDisable() { Show(std::nullopt); }

void FirstDriveCoach::BeginLevel() {
  begun_ = true;
  // A retry of the same level keeps the steps learnt; another level starts its lessons afresh.
  const int level = PreferenceManager::LevelsSelected();
  if (level != level_) steps_ = CoachSteps{};
  level_ = level;
  // An unset std::function throws when called, hence the test; without a start point the reverse
  // lesson is not begun.
  reverseAt_ = reverseLegStart ? reverseLegStart(level_) : std::nullopt;
  const bool firstLevel = level_ == 1 || CoachSwitch::Get().everyLevel;
  const bool firstDrive = firstLevel && PreferenceManager::CoachFirstDrive() == 0;
  const bool reverse = reverseAt_.has_value() && PreferenceManager::CoachReverse() == 0;
  steps_.Begin(firstDrive, reverse);
  // The view the level starts in is the baseline, so it does not count as a change by the player.
  lastViewCounter_ = ViewCounter();
}

CoachView FirstDriveCoach::Look() {
  CoachView v;
  engine::VehicleController* car = SelectedVehicle::Controller();
  v.engineOn = hud && hud->EngineOn();
  if (car) {
    // Rolling with the engine off does not finish the drive step; fabs lets reversing count as
    // well.
    v.moving = v.engineOn && std::fabs(car->speedKmh()) > kMovingKmh;
    v.reverseGear = car->gear() < 0;
    if (reverseAt_) {
      const glm::vec3 p = car->transform().position();
      // Height is left out. An offset of 3 and 4 metres is 5 away and within reach; 4 and 5 is
      // about 6.4 and is not.
      v.atReverseLeg = std::hypot(p.x - reverseAt_->x, p.z - reverseAt_->z) < kReverseLegReach;
    }
  }
  const int counter = ViewCounter();
  // A counter of -1 on either side means no view to compare with, so the first view applied is not
  // taken for a change.
  v.cameraChanged = lastViewCounter_ >= 0 && counter >= 0 && counter != lastViewCounter_;
  if (counter >= 0) lastViewCounter_ = counter;
  v.inBay = CarInBay(level_);
  v.filling = hud && hud->IsDisplayLoading();
  v.passed = hud && hud->IsLevelPassed();
  return v;
}

void FirstDriveCoach::Update() {
  if (!CoachSwitch::Get().enabled) {
    // Switching the coach on again later begins the level anew, with its stored keys read afresh.
    begun_ = false;
    Show(std::nullopt);
    return;
  }
  if (!begun_) BeginLevel();
  engine::VehicleController* car = SelectedVehicle::Controller();
  // Returning before Look keeps the autopilot's driving from finishing steps for the player.
  if (!steps_.teaching() || !car || car->inputs().autopilotEngaged()) {
    Show(std::nullopt);
    return;
  }
  const bool onTop = OnTop();
  // Skipping comes before the step machine's update, so the prompt goes and the lesson is stored
  // in this same frame.
  if (onTop && showing_ && engine::Input::GetKeyDown(kSkipKey)) steps_.Skip();
  const std::optional<CoachStep> step = steps_.Update(Look());
  Store();
  // Behind another screen the steps still advance and are stored; only the prompt is held back.
  Show(onTop ? step : std::nullopt);
}

void FirstDriveCoach::OnCoachSkipButtonClick() {
  steps_.Skip();
  Store();
  Show(std::nullopt);
}

void FirstDriveCoach::Store() {
  // A lesson stays over on later frames, so the test for 0 limits this to one write.
  if (steps_.firstDriveOver() && PreferenceManager::CoachFirstDrive() == 0) PreferenceManager::SetCoachFirstDrive(1);
  if (steps_.reverseOver() && PreferenceManager::CoachReverse() == 0) PreferenceManager::SetCoachReverse(1);
}

void FirstDriveCoach::Show(std::optional<CoachStep> step) {
  // A finger or button held may be pressing SKIP: the prompt keeps its words and layout until
  // it is let go, so the button does not move from under it.
  const bool held = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
  const engine::InputDevice device =
      held && showing_ && showing_ == step ? shownFor_ : engine::Input::Service().lastDevice();
  for (size_t i = 0; i < prompts.size(); ++i) {
    const bool on = step && static_cast<size_t>(*step) == i;
    SetActive(prompts[i].root, on);
    // Words and layout are redone only when the step or the device differs from what was last
    // shown.
    if (!on || (showing_ == step && shownFor_ == device)) continue;
    const CoachWords words = WordsFor(*step, device);
    if (prompts[i].fit) prompts[i].fit(words.line);
    SetText(prompts[i].line, words.line);
    SetText(prompts[i].capText, words.cap);
    SetActive(prompts[i].keyCap, !words.cap.empty());
    SetActive(prompts[i].icon, words.cap.empty());
  }
  const engine::GameObject* covered = step ? prompts[static_cast<size_t>(*step)].covers.get() : nullptr;
  // Compares objects, not prompt indices: if two prompts cover the same piece, the one not showing
  // must not turn it back on.
  for (const Prompt& prompt : prompts)
    if (prompt.covers) SetActive(prompt.covers, prompt.covers.get() != covered);
  // Set last, because the loop above still needs the previous step and device.
  showing_ = step;
  shownFor_ = device;
}

}  // namespace game
