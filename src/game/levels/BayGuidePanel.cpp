/*
 * Polls once a frame for the vehicle in the running level's bay and redraws a small map of it.
 * Update gets the guide through a cached lookup, decides whether the panel shows, and passes one
 * reading to Draw, which scales the bay, the spot and the vehicle into the drawing area. The way
 * round is picked only on the frame the panel opens and kept in flip_ until it closes, so the
 * picture does not turn over while the vehicle manoeuvres.
 */
#include "game/levels/BayGuidePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/ParkingSensors.h"

namespace game {

// An offset of 0.84 and an angle of 3.6 give "0.8 m · 4°": one decimal for metres, whole degrees
// rounded to nearest.
std::string BayGuidePanel::Format(const BayGuide::Reading& reading) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f m \u00b7 %d\u00b0", static_cast<double>(reading.offset),
                static_cast<int>(std::lround(reading.angle)));
  return text;
}

namespace {

engine::GameObject* RunningCourse() {
  auto levels = LevelManager::Instance();
  if (!levels) return nullptr;
  // Level numbers count from 1 and the list from 0; a number of 0 or past the end means no course.
  const int number = PreferenceManager::LevelsSelected();
  if (number < 1 || number > static_cast<int>(levels->levels.size())) return nullptr;
  return levels->levels[static_cast<size_t>(number - 1)].levelEnvironment.get();
}

}  // namespace

BayGuide* BayGuidePanel::Current() {
  engine::GameObject* course = RunningCourse();
  return course ? course->GetComponentInChildren<BayGuide>() : nullptr;
}

BayGuide* BayGuidePanel::Guide() {
  engine::GameObject* course = RunningCourse();
  // Searches the children again when the course changes, and also while a running course has
  // yielded no guide yet.
  if (course != course_.get() || (course && !guide_)) {
    course_ = course;
    guide_ = course ? course->GetComponentInChildren<BayGuide>() : nullptr;
  }
  return guide_.get();
}

void BayGuidePanel::OnEnable() { Show(false); }

void BayGuidePanel::Update() {
  BayGuide* guide = Guide();
  const bool failed = GameManager::Instance() && GameManager::Instance()->isLevelFailed;
  const bool show = guide && guide->inBay() && !failed;
  if (!show) {
    if (showing_) Show(false);
    return;
  }
  const BayGuide::Reading reading = guide->Read();
  // Chosen as the vehicle comes in: it then points up the panel.
  if (!showing_) flip_ = std::abs(reading.heading) <= 90.0f ? 1.0f : -1.0f;
  // Must follow the choice of flip_, because Show sets showing_ and that flag marks the opening
  // frame.
  Show(true);
  Draw(*guide, reading);
}

void BayGuidePanel::Show(bool show) {
  showing_ = show;
  if (panel && panel->activeSelf() != show) panel->SetActive(show);
}

void BayGuidePanel::Draw(const BayGuide& guide, const BayGuide::Reading& reading) {
  if (readout) readout->text = Format(reading);
  if (!drawing || guide.baySize.x <= 0.0f || guide.baySize.y <= 0.0f) return;
  // The tighter direction sets one scale for both axes. A 2.5 by 5 m bay in a 200 by 240 area
  // gives min(200 / 5.5, 240 / 8) = 30 units a metre.
  const glm::vec2 room = drawing->rect().size;
  // Room round the bay for a vehicle half out of it.
  const float scale = std::min(room.x / (guide.baySize.x * 2.2f), room.y / (guide.baySize.y * 1.6f));
  // The bay's -z points up the panel, hence the negated y: at scale 30, (1, -2) lands at (30, 60),
  // or at (-30, -60) when flipped. The clamp holds centres at the area's edge.
  auto place = [&](const glm::vec2& bayLocal) {
    const glm::vec2 p = flip_ * glm::vec2(bayLocal.x, -bayLocal.y) * scale;
    return glm::clamp(p, -room * 0.5f, room * 0.5f);
  };
  if (bayOutline) {
    bayOutline->SetSizeDelta(guide.baySize * scale);
    bayOutline->SetAnchoredPosition(glm::vec3(0.0f));
  }
  if (spot && guide.passingSpot) {
    const glm::vec3 local = guide.transform().InverseTransformPoint(guide.passingSpot->transform().position());
    spot->SetAnchoredPosition(glm::vec3(place({local.x, local.z}), 0.0f));
  }
  if (vehicleShape) {
    engine::GameObject* vehicle = guide.vehicle();
    // The footprint is measured only when a different vehicle comes in; without one the size is
    // zero and the shape keeps its current size.
    if (vehicle && vehicle != vehicle_.get()) {
      vehicle_ = vehicle;
      const auto footprint = ParkingSensors::FootprintOf(*vehicle);
      vehicleSize_ = footprint ? glm::vec2(footprint->max.x - footprint->min.x, footprint->max.z - footprint->min.z)
                               : glm::vec2(0.0f);
    }
    if (vehicleSize_.x > 0.0f) vehicleShape->SetSizeDelta(vehicleSize_ * scale);
    vehicleShape->SetAnchoredPosition(glm::vec3(place(reading.local), 0.0f));
    // Heading grows towards +x, rightwards on the panel, so it is negated. For a flipped picture a
    // heading of 170 becomes a turn of 10, nearly upright.
    const float turn = flip_ > 0.0f ? -reading.heading : 180.0f - reading.heading;
    vehicleShape->transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
  }
}

}  // namespace game
