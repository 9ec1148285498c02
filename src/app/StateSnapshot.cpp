/*
 * Assembles one JSON object from the engine's services, the game's managers and the registered
 * providers. Take first sets the promised fields to null, then fills what it can, and lets the
 * registry write last. The helpers return null when the service they describe is absent, so a
 * snapshot can be taken in scenes that lack some of them.
 */
#include "app/StateSnapshot.h"

#include "app/FrameTimes.h"
#include "app/ScreenRoots.h"

#include "engine/ads/AdsSdk.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/device/Display.h"
#include "engine/share/Share.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "game/core/GameManager.h"
#include "game/levels/ShowMe.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"

namespace app {

namespace {

using nlohmann::json;

// Fields scripts may rely on: present in every snapshot, null until something fills them.
constexpr const char* kAlwaysPresent[] = {"music",   "sfx",    "ads",           "level",         "vehicle", "camera",
                                          "screens", "shared", "isGameStarted", "isLevelFailed", "focus",   "window"};

// Values keep their stored type, and an empty store gives an empty object, not null. Keys that
// were never written do not appear.
json Prefs() {
  json prefs = json::object();
  for (const engine::SettingEntry& e : engine::Settings().Entries()) {
    if (const auto* n = std::get_if<std::int32_t>(&e.value))
      prefs[e.key] = *n;
    else
      prefs[e.key] = std::get<std::string>(e.value);
  }
  return prefs;
}

json Sfx() {
  const engine::Audio* audio = engine::Engine::Get().FindService<engine::Audio>();
  if (!audio) return nullptr;
  const auto& s = audio->stats();
  // The clip is null, not an empty string, while no last effect is recorded.
  return {{"clip", s.lastEffect.empty() ? json() : json(s.lastEffect)}, {"count", s.effectStarts}};
}

json Ads() {
  const engine::Ads* ads = engine::Engine::Get().FindService<engine::Ads>();
  if (!ads) return nullptr;
  return {{"bannerVisible", ads->bannerVisible()},
          {"interstitialShowing", ads->interstitialShowing()},
          {"interstitialsShown", ads->counters().interstitialsShown},
          {"requests", ads->counters().requests}};
}

json Shared() {
  const engine::ShareSheet* sheet = engine::Engine::Get().FindService<engine::ShareSheet>();
  // Null until something has been shared, even when the service exists.
  if (!sheet || !sheet->last()) return nullptr;
  return {{"subject", sheet->last()->subject}, {"text", sheet->last()->text}, {"count", sheet->count()}};
}

// The focused control by the names `press` uses: its screen, its first handler and argument.
json Focus() {
  const engine::UiFocus* focus = engine::Engine::Get().FindService<engine::UiFocus>();
  if (!focus || !focus->focused() || !game::UIManager::HasInstance()) return nullptr;
  const game::UIManager& ui = *game::UIManager::Instance();
  const std::optional<game::GameScreens> top = ui.TopmostScreen();
  const game::GameScreen* screen = top ? ui.Screen(*top) : nullptr;
  // The focus is reported only when it belongs to the topmost screen; otherwise the screen name
  // given here would be the wrong one.
  if (!screen || screen->gameObject() != focus->root()) return nullptr;
  // Both start as null, so a focused control that is no button, or a button with no handler, is
  // still reported with its screen.
  json handler, arg;
  if (const auto* button = dynamic_cast<const engine::Button*>(focus->focused()); button && !button->onClick.empty()) {
    handler = button->onClick.front().handler;
    if (button->onClick.front().argument) arg = *button->onClick.front().argument;
  }
  return {{"screen", game::GameScreensName(*top)}, {"handler", handler}, {"arg", arg}};
}

// Null headless: there is no window to describe.
json Window() {
  const engine::Display& display = engine::Display::Get();
  if (!display.available()) return nullptr;
  const glm::ivec2 size = display.size();
  // The inner pair becomes an array, so a window 1280 wide and 720 high reads "size": [1280,720].
  return {{"fullscreen", display.fullscreen()}, {"size", {size.x, size.y}}};
}

}  // namespace

json StateSnapshot::Take() {
  json s = json::object();
  // Must come before the fills below, or it would wipe them. It also lets a script tell a field
  // with nothing to report from a mistyped name.
  for (const char* name : kAlwaysPresent) s[name] = nullptr;

  s["frame"] = engine::Time::frameCount();
  s["time"] = engine::Time::time();
  s["unscaledTime"] = engine::Time::unscaledTime();
  s["timeScale"] = engine::Time::timeScale();
  const engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
  s["scene"] = scene ? json(scene->buildIndex()) : json();
  s["screens"] = ShowingScreens();
  s["prefs"] = Prefs();
  // Without a manager both fields keep the null set above, which differs from false.
  if (game::GameManager::HasInstance()) {
    s["isGameStarted"] = game::GameManager::Instance()->isGameStarted;
    s["isLevelFailed"] = game::GameManager::Instance()->isLevelFailed;
  }
  s["demo"] = game::ShowMe::Running();
  s["sfx"] = Sfx();
  s["ads"] = Ads();
  s["shared"] = Shared();
  s["focus"] = Focus();
  s["window"] = Window();
  const engine::Device& device = engine::Device::Get();
  s["vibrations"] = {{"count", device.vibrationCount()}};
  s["openedAddresses"] = device.openedAddresses();
  FrameTimes& frames = engine::Engine::Get().Service<FrameTimes>();
  // Null until a frame time has been recorded.
  s["perf"] = frames.any() ? json{{"frameMs", frames.lastMs()}, {"maxFrameMs", frames.TakeMaxMs()}} : json();

  const engine::StateRegistry& registry = engine::StateRegistry::Get();
  // Runs last so that a provider wins over a value set above; music, level, vehicle and camera get
  // their values only here.
  for (const std::string& name : registry.names()) s[name] = registry.Report(name);
  return s;
}

}  // namespace app
