/*
 * Looks over the running game for states that break its rules and returns the first problem as
 * text, or nothing. Check goes through the managers, then the screens and time scale, then the
 * stored settings if checkStoredValues_ is set, and a problem in one step keeps the later ones
 * from running. The manager count is the costly step, so it remembers the load count and the calls
 * since its last walk, and between walks reports nothing.
 */
#include "app/GameInvariants.h"

#include <typeinfo>
#include <string_view>
#include <vector>

#include "app/LiveObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraHandler.h"
#include "engine/input/Key.h"
#include "game/core/DisplayQuality.h"
#include "game/core/GameManager.h"
#include "game/core/KeyBindings.h"
#include "game/core/PreferenceManager.h"
#include "game/core/WindowMode.h"
#include "game/core/ReferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/UIManager.h"
#include "game/vehicles/VehicleManager.h"

namespace app {

using game::AdmobManager;
using game::AudioManager;
using game::CameraHandler;
using game::GameManager;
using game::GameScreens;
using game::GameScreensCount;
using game::LevelManager;
using game::PreferenceManager;
using game::ReferenceManager;
using game::UIManager;
using game::VehicleManager;

namespace {

// One manager kind: how many live components of exactly that type were found, the last one.
struct Tally {
  // With more than one live, last is simply the latest met in the walk, so it is compared only
  // when live is 1.
  int live = 0;
  const engine::Component* last = nullptr;
};

// Duplicates are judged first, then absence, then whether T::Instance() is the very component
// counted. A kind that need not survive loads may have none live, but then Instance() must be null
// too, or it points to something outside the scenes.
template <class T>
std::optional<std::string> Judge(const Tally& tally, const char* name, bool survivesLoads) {
  const std::string what = survivesLoads ? std::string("exactly one ") + name : std::string("at most one ") + name;
  if (tally.live > 1) return what + ": " + std::to_string(tally.live) + " live";
  if (survivesLoads && tally.live == 0) return what + ": none";
  const T* registered = T::Instance().get();
  if (tally.live == 1 && registered != tally.last) return what + ", the registered one: another is registered";
  if (tally.live == 0 && registered) return what + ": a registered instance that is in no scene";
  return std::nullopt;
}

// Both ends are allowed: for 0..100, 100 passes and 101 gives "101 is outside 0..100".
std::optional<std::string> IntProblem(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  if (v >= lo && v <= hi) return std::nullopt;
  return std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
}

}  // namespace

// The stored type shows in which pointer is set: text for a string, number for an integer. Each
// branch tests its pointer before reading it, so a value of the wrong type becomes a problem and
// not a null access. A key that no branch takes is itself a problem, so a new setting needs a
// branch or a row here.
std::optional<std::string> GameInvariants::StoredValueProblem(const std::string& key, const std::string* text,
                                                              const std::int32_t* number) {
  using PM = PreferenceManager;
  const std::string_view k = key;
  if (k == PM::MusicKey || k == PM::SFXKey || k == PM::VibrationKey || k == PM::ShowFpsKey || k == PM::FullscreenKey) {
    if (!text) return std::string("a switch stored as a number");
    // The match is exact: "on" in small letters is a problem.
    if (*text != "ON" && *text != "OFF") return "switch text \"" + *text + "\"";
    return std::nullopt;
  }
  if (k == PM::QualityKey) {
    if (!text) return std::string("a quality stored as a number");
    for (const game::QualityLevel& level : game::DisplayQuality::kLevels)
      if (*text == level.name) return std::nullopt;
    return "quality \"" + *text + "\"";
  }
  for (game::DrivingAction action : game::kDrivingActions) {
    if (k != game::KeyBindings::StoreKey(action)) continue;
    if (!text) return std::string("a driving key stored as a number");
    if (!engine::KeyFromName(*text)) return "key name \"" + *text + "\"";
    return std::nullopt;
  }
  struct Range {
    std::string_view key;
    std::int32_t lo, hi;
  };
  // Both bounds are inclusive. The table is static, so it is built once, on the first call that
  // gets this far.
  static const Range ranges[] = {
      {PM::LevelSelectedKey, 1, 96},
      {PM::BeginnerLevelsUnlockedKey, 1, 25},
      {PM::IntermediateLevelsUnlockedKey, 1, 25},
      {PM::AdvanceLevelsUnlockedKey, 1, 25},
      {PM::ExpertLevelsUnlockedKey, 1, 25},
      {PM::VehicleSelectedKey, 1, 5},
      {PM::VehicleControlsKey, 1, 3},
      {PM::MiniMapKey, 0, 1},
      {PM::CameraAngleKey, 0, 4},
      {PM::MusicVolumeKey, 0, 100},
      {PM::SFXVolumeKey, 0, 100},
      {PM::WindowWidthKey, game::WindowMode::kMinimumSize.x, game::WindowMode::kMaximumSize.x},
      {PM::WindowHeightKey, game::WindowMode::kMinimumSize.y, game::WindowMode::kMaximumSize.y},
  };
  for (const Range& r : ranges) {
    if (k != r.key) continue;
    if (!number) return std::string("a number stored as a text");
    // View 1 lies inside the 0..4 of the table, so it has to be turned away before the range test.
    if (k == PM::CameraAngleKey && *number == 1) return std::string("driving view 1, which is never shown");
    return IntProblem(*number, r.lo, r.hi);
  }
  // The size test keeps out the bare prefix with nothing after it.
  if (k.starts_with(PM::VehicleColorSelectedPrefix) && k.size() > PM::VehicleColorSelectedPrefix.size()) {
    if (!number) return std::string("a colour stored as a text");
    return IntProblem(*number, 1, 7);
  }
  // A level's best stars: written only by a pass, as 1 to 3.
  if (k.starts_with(PM::LevelStarsPrefix) && PM::DefaultFor(k)) {
    if (!number) return std::string("stars stored as a text");
    return IntProblem(*number, 1, 3);
  }
  return std::string("a key the game does not know");
}

std::optional<std::string> GameInvariants::CheckManagers() {
  const int loads = engine::Engine::Get().scenes().loadCount();
  // The counter moves only while the load count stays the same; a new load recounts at once. Were
  // kRecountFrames 3, two calls after a walk would be skipped and the third would walk again.
  if (loads == lastLoadCount_ && ++framesSinceCount_ < kRecountFrames) return std::nullopt;
  // Both are reset before the walk, so a problem that lasts is reported once per walk and not on
  // every call.
  lastLoadCount_ = loads;
  framesSinceCount_ = 0;

  // One walk, matching exact types: a dynamic_cast per kind and component costs too much to
  // do this often.
  const std::type_info* kinds[] = {&typeid(GameManager),    &typeid(UIManager),        &typeid(AudioManager),
                                   &typeid(AdmobManager),   &typeid(ReferenceManager), &typeid(LevelManager),
                                   &typeid(VehicleManager), &typeid(CameraHandler)};
  // Tallies share their index with kinds, and the verdicts below use the same numbers: a kind
  // added or moved must change in both lists.
  Tally tallies[std::size(kinds)];
  for (const engine::GameObject* go : LiveObjects())
    for (const auto& component : go->components()) {
      // A component no longer alive is passed over, so one on its way out beside its replacement
      // is not taken for a duplicate.
      if (!component->IsAlive()) continue;
      const engine::Component& c = *component;
      // typeid on a reference gives the object's real type. A class derived from one of the kinds
      // does not match and is not counted.
      const std::type_info& type = typeid(c);
      for (size_t i = 0; i < std::size(kinds); ++i)
        if (type == *kinds[i]) {
          ++tallies[i].live;
          tallies[i].last = component.get();
        }
    }
  // Every kind is judged before the first problem is picked, so the order here decides which is
  // reported when several are wrong. The last argument is true for the four kinds whose absence is
  // a problem.
  const std::optional<std::string> verdicts[] = {
      Judge<GameManager>(tallies[0], "GameManager", true),
      Judge<UIManager>(tallies[1], "UIManager", true),
      Judge<AudioManager>(tallies[2], "AudioManager", true),
      Judge<AdmobManager>(tallies[3], "AdmobManager", true),
      Judge<ReferenceManager>(tallies[4], "ReferenceManager", false),
      Judge<LevelManager>(tallies[5], "LevelManager", false),
      Judge<VehicleManager>(tallies[6], "VehicleManager", false),
      Judge<CameraHandler>(tallies[7], "CameraHandler", false),
  };
  for (const auto& verdict : verdicts)
    if (verdict) return verdict;
  return std::nullopt;
}

std::optional<std::string> GameInvariants::CheckScreensAndTime() {
  const UIManager* ui = UIManager::Instance().get();
  if (!ui) return std::nullopt;  // reported by the manager count
  bool any = false;
  // The loop stops at the first screen found showing.
  for (int i = 0; i < GameScreensCount && !any; ++i) any = ui->IsShowing(static_cast<GameScreens>(i));
  if (!any) return std::string("at least one screen showing: none");
  // Only a scale of exactly 0 counts as stopped; a slow 0.01 passes without the pause screen.
  if (engine::Time::timeScale() == 0.0f && !ui->IsShowing(GameScreens::GamePausedScreen))
    return std::string("time scale 0 only while GamePausedScreen shows: 0 without it");
  return std::nullopt;
}

std::optional<std::string> GameInvariants::CheckStoredValues() {
  for (const engine::SettingEntry& e : engine::Settings().Entries()) {
    // get_if gives null for a type the entry does not hold, so at most one of the two pointers is
    // set.
    const auto* text = std::get_if<std::string>(&e.value);
    const auto* number = std::get_if<std::int32_t>(&e.value);
    // The first bad entry ends the search, and its key goes into the message.
    if (auto problem = StoredValueProblem(e.key, text, number))
      return "stored values the game can use: " + e.key + ": " + *problem;
  }
  return std::nullopt;
}

std::optional<std::string> GameInvariants::Check() {
  if (auto p = CheckManagers()) return p;
  if (auto p = CheckScreensAndTime()) return p;
  if (checkStoredValues_)
    if (auto p = CheckStoredValues()) return p;
  return std::nullopt;
}

}  // namespace app
