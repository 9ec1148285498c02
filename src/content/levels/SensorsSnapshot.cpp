/*
 * Turns the parking sensors and the bay guide into two JSON values and registers the functions
 * that build them under fixed names. Each function looks its component up afresh on the gameplay
 * screen, so no pointer is kept from one level to the next. A missing component makes the whole
 * value null, and a missing reading makes just its own field null, which keeps it distinct from a
 * real zero.
 */
#include "content/levels/SensorsSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/device/StateRegistry.h"
#include "game/levels/BayGuidePanel.h"
#include "game/levels/LevelManager.h"
#include "game/levels/ParkingSensors.h"
#include "game/screens/UIManager.h"

namespace content {

namespace {

using nlohmann::json;

// Null when either manager, the screen or the component is absent, so callers need a single test.
template <typename T>
T* OnGamePlayScreen() {
  if (!game::LevelManager::Instance() || !game::UIManager::Instance()) return nullptr;
  game::GameScreen* screen = game::UIManager::Instance()->Screen(game::GameScreens::GamePlayScreen);
  return screen ? screen->gameObject()->GetComponent<T>() : nullptr;
}

json Optional(const std::optional<float>& value) { return value ? json(*value) : json(); }

// A null result stands for no named bumper; Sensors turns it into JSON null, since a string must
// not be built from a null pointer.
const char* BumpersName(game::ParkingSensors::Bumpers b) {
  switch (b) {
    case game::ParkingSensors::Bumpers::Front: return "front";
    case game::ParkingSensors::Bumpers::Rear: return "rear";
    case game::ParkingSensors::Bumpers::Both: return "both";
    default: return nullptr;
  }
}

// The bar's colour band, by the names a player would give it.
json Zone(const std::optional<float>& distance) {
  // Each limit belongs to the farther band: a distance of exactly kNearMetres is amber, and
  // exactly kMiddleMetres is green.
  if (!distance) return nullptr;
  if (*distance < game::ParkingSensors::kNearMetres) return "red";
  return *distance < game::ParkingSensors::kMiddleMetres ? "amber" : "green";
}

json Sensors() {
  auto* sensors = OnGamePlayScreen<game::ParkingSensors>();
  if (!sensors) return nullptr;
  const char* bumpers = BumpersName(sensors->bumpers());
  return {{"active", sensors->active()},
          {"bumpers", bumpers ? json(bumpers) : json()},
          {"distance", Optional(sensors->distance())},
          {"beepInterval", Optional(sensors->beepInterval())},
          {"zone", Zone(sensors->distance())},
          {"beeps", sensors->beeps()},
          {"barShowing", sensors->bar && sensors->bar->activeSelf()}};
}

json BayGuideState() {
  auto* panel = OnGamePlayScreen<game::BayGuidePanel>();
  if (!panel) return nullptr;
  game::BayGuide* guide = game::BayGuidePanel::Current();
  const bool inBay = guide && guide->inBay();
  // The guide is read just once and only inside a bay, so offset, angle and text come from the
  // same reading. Outside a bay the default reading is a filler that never reaches the output.
  const game::BayGuide::Reading r = inBay ? guide->Read() : game::BayGuide::Reading{};
  return {{"inBay", inBay},
          {"offset", inBay ? json(r.offset) : json()},
          {"angle", inBay ? json(r.angle) : json()},
          {"text", inBay ? json(game::BayGuidePanel::Format(r)) : json()},
          {"showing", panel->showing()}};
}

}  // namespace

void RegisterSensorsSnapshot() {
  engine::StateRegistry::Get().Register("sensors", Sensors);
  engine::StateRegistry::Get().Register("bayGuide", BayGuideState);
}

}  // namespace content
