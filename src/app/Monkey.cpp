/*
 * Plays the game by feeding random input to the engine's input service, one frame at a time. Run
 * first lets keys expire or start, then perhaps starts a gesture, sends one step of every running
 * gesture, runs the game frame, and only then records what shows and checks the invariants.
 * Gestures and keys persist across frames in two lists. The choices draw on one seeded generator,
 * so adding, removing or reordering a draw changes what a given seed plays afterwards.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <sstream>

#include "app/GameApp.h"
#include "app/LiveObjects.h"
#include "app/ScreenRoots.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "game/screens/GameScreens.h"

namespace app {

namespace {

// Ending the game would end the soak.
constexpr const char* kNeverPressed = "OnYesButtonClick";

// Keys a driver holds most of the time; any other key now and then.
constexpr engine::Key kDrivingKeys[] = {engine::Key::Up,    engine::Key::Down, engine::Key::Left,
                                        engine::Key::Right, engine::Key::W,    engine::Key::A,
                                        engine::Key::S,     engine::Key::D,    engine::Key::Space};

// A control and the window point where a press reaches it. The pointer is used within the frame
// that found it and not kept.
struct Control {
  engine::Selectable* selectable;
  glm::vec2 centre;
};

// Controls on screen that a press at their centre would reach.
std::vector<Control> ReachableControls(bool buttonsOnly) {
  std::vector<Control> out;
  auto& ui = engine::Engine::Get().Service<engine::UiInput>();
  for (engine::GameObject* go : LiveObjects()) {
    if (!go->activeInHierarchy()) continue;
    for (engine::Selectable* s : go->GetComponents<engine::Selectable>()) {
      auto* button = dynamic_cast<engine::Button*>(s);
      if (buttonsOnly && !button) continue;
      if (button && button->HasBinding(kNeverPressed)) continue;
      const engine::RectTransform* rect = engine::RectOf(go);
      if (!rect || !engine::IsShowing(s)) continue;
      const glm::vec2 centre = engine::WindowCenter(*rect);
      // A control covered by another at its centre is left out: a press there would reach the
      // other one.
      if (ui.ControlAt(centre) != s) continue;
      out.push_back({s, centre});
    }
  }
  return out;
}

// Whether a press at p would reach the button that ends the game.
bool EndsTheGame(glm::vec2 p) {
  const auto* button =
      dynamic_cast<const engine::Button*>(engine::Engine::Get().Service<engine::UiInput>().ControlAt(p));
  return button && button->HasBinding(kNeverPressed);
}

std::string Describe(const engine::Selectable* s) {
  std::string text = s->gameObject()->name;
  if (const auto* button = dynamic_cast<const engine::Button*>(s); button && !button->onClick.empty()) {
    const engine::ClickBinding& b = button->onClick.front();
    text += " " + b.handler;
    if (b.argument) text += " " + std::to_string(*b.argument);
  }
  return text;
}

std::string Point(glm::vec2 p) {
  std::ostringstream out;
  out << static_cast<int>(p.x) << ',' << static_cast<int>(p.y);
  return out.str();
}

}  // namespace

Monkey::Monkey(GameApp& app, MonkeyOptions options)
    : app_(app), options_(options), random_(options.seed), invariants_(options.checkStoredValues) {
  screen_ = {static_cast<float>(app.options().width), static_cast<float>(app.options().height)};
}

// Both ends are included, so an index into n items is drawn as Frames(0, n - 1), and n must not be
// 0.
int Monkey::Frames(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
float Monkey::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
bool Monkey::Chance(double p) { return std::bernoulli_distribution(p)(random_); }
glm::vec2 Monkey::RandomPoint() {
  glm::vec2 p;
  // Draws again until the point misses the button that ends the game; the upper limits keep it
  // inside the window.
  do p = {Uniform(0.0f, screen_.x - 1.0f), Uniform(0.0f, screen_.y - 1.0f)};
  while (EndsTheGame(p));
  return p;
}

void Monkey::Log(const std::string& kind, const std::string& text) {
  ++report_.actions[kind];
  report_.recentActions.push_back("frame " + std::to_string(report_.frames) + ": " + kind + " " + text);
  while (report_.recentActions.size() > options_.logLength) report_.recentActions.pop_front();
}

void Monkey::StartGesture() {
  using Kind = Gesture::Kind;
  Gesture g;
  // A fresh id for each gesture keeps two that overlap from moving each other's finger.
  g.finger = nextFinger_++;
  // Weights: presses lead the player through the screens; the rest tries everything else.
  const int roll = Frames(0, 99);
  // A roll whose list is empty falls through: 25 with no reachable button tries any control next,
  // and with none of those either becomes the random drag below.
  if (roll < 40) {
    const std::vector<Control> buttons = ReachableControls(true);
    if (!buttons.empty()) {
      const Control& c = buttons[static_cast<size_t>(Frames(0, static_cast<int>(buttons.size()) - 1))];
      g.kind = Kind::Tap;
      // frames stays 1, so the finger goes down in this frame and up in the next.
      g.from = g.to = c.centre;
      Log("press", Describe(c.selectable));
      gestures_.push_back(g);
      return;
    }
  }
  if (roll < 52) {
    const std::vector<Control> controls = ReachableControls(false);
    if (!controls.empty()) {
      const Control& c = controls[static_cast<size_t>(Frames(0, static_cast<int>(controls.size()) - 1))];
      const bool drag = Chance(0.3);
      g.kind = drag ? Kind::Drag : Kind::Hold;
      g.from = c.centre;
      g.to = drag ? RandomPoint() : c.centre;
      g.frames = Frames(12, 180);
      Log(drag ? "drag" : "hold", Describe(c.selectable) + " for " + std::to_string(g.frames) + " frames");
      gestures_.push_back(g);
      return;
    }
  }
  if (roll < 62) {
    g.kind = Kind::Drag;
    g.from = RandomPoint();
    g.to = RandomPoint();
    g.frames = Frames(6, 90);
    Log("drag", Point(g.from) + " to " + Point(g.to) + " in " + std::to_string(g.frames) + " frames");
  } else if (roll < 72) {
    g.kind = Kind::Tap;
    g.from = g.to = RandomPoint();
    Log("tap", Point(g.from));
  } else if (roll < 75) {
    g.kind = Kind::Pinch;
    g.second = nextFinger_++;
    g.fromDistance = Uniform(20.0f, 400.0f);
    g.toDistance = Uniform(20.0f, 400.0f);
    const glm::vec2 half(0.5f * g.fromDistance, 0.0f);
    // Both starting points are tested as well as the midpoint, since the fingers land half the
    // distance away from it.
    do g.from = RandomPoint();
    while (EndsTheGame(g.from - half) || EndsTheGame(g.from + half));
    g.frames = Frames(6, 90);
    Log("pinch", Point(g.from) + " " + std::to_string(static_cast<int>(g.fromDistance)) + " to " +
                     std::to_string(static_cast<int>(g.toDistance)));
  } else if (roll < 78) {
    g.kind = Kind::Click;
    g.from = g.to = RandomPoint();
    Log("click", Point(g.from));
  } else if (roll < 80 && PlaceVehicleSomewhere(g)) {
    // Handled: a test-only move into a level's decisive places, then time for what follows.
  } else {
    g.kind = Kind::Idle;
    g.frames = Frames(6, 240);
    Log("idle", std::to_string(g.frames) + " frames");
  }
  gestures_.push_back(g);
}

bool Monkey::PlaceVehicleSomewhere(Gesture& g) {
  // Driving by chance seldom reaches the passing cube or an obstacle; the script's test-only
  // placements take the monkey to the pass and the failure as well.
  using content::VehiclePlacement;
  // The cube is listed twice, so it is drawn half the time, the others a quarter each.
  const VehiclePlacement where[] = {VehiclePlacement::Cube, VehiclePlacement::Cube, VehiclePlacement::Obstacle,
                                    VehiclePlacement::Start};
  const VehiclePlacement chosen = where[static_cast<size_t>(Frames(0, 3))];
  // g is untouched so far, so on failure StartGesture can turn it into an ordinary idle.
  if (!content::PlaceVehicle(chosen).empty()) return false;  // not in a level
  g.kind = Gesture::Kind::Idle;
  g.frames = Frames(60, 300);
  // Indexed by the enumerator's value, so the names must stay in the order VehiclePlacement
  // declares.
  const char* names[] = {"cube", "obstacle", "start"};
  Log("place", std::string(names[static_cast<int>(chosen)]) + ", then idle " + std::to_string(g.frames) + " frames");
  return true;
}

bool Monkey::Step(Gesture& g) {
  using Kind = Gesture::Kind;
  auto& input = engine::Input::Service();
  const bool first = g.done == 0;
  // With frames at 90, done runs from 0 to 90: down at 0, up at 90, so the gesture takes 91 steps.
  const bool last = g.done >= g.frames;
  switch (g.kind) {
    case Kind::Idle: break;
    case Kind::Tap:
    case Kind::Hold:
    case Kind::Drag: {
      if (first) {
        input.FingerDown(g.finger, g.from);
        break;
      }
      // The share of the way covered: 45 of 90 frames gives 0.5, the midpoint. frames must be at
      // least 1, or this would divide by zero.
      const float t = std::min(1.0f, static_cast<float>(g.done) / static_cast<float>(g.frames));
      const glm::vec2 at = g.from + (g.to - g.from) * t;
      // The move comes before the lift, so a drag has reached its end when the finger goes up.
      if (g.kind == Kind::Drag) input.FingerMove(g.finger, at);
      if (last) input.FingerUp(g.finger, at);
      break;
    }
    case Kind::Pinch: {
      const float t = std::min(1.0f, static_cast<float>(g.done) / static_cast<float>(g.frames));
      // Half the current finger distance, along x: going from 100 to 300, at t 0.5 the distance is
      // 200, so each finger is 100 from the centre.
      const glm::vec2 half(0.5f * (g.fromDistance + (g.toDistance - g.fromDistance) * t), 0.0f);
      if (first) {
        input.FingerDown(g.finger, g.from - half);
        input.FingerDown(g.second, g.from + half);
      } else {
        input.FingerMove(g.finger, g.from - half);
        input.FingerMove(g.second, g.from + half);
        if (last) {
          input.FingerUp(g.finger, g.from - half);
          input.FingerUp(g.second, g.from + half);
        }
      }
      break;
    }
    case Kind::Click:
      input.MouseMove(g.from);
      // first is true on the opening step and false on the next, which gives a press and then a
      // release.
      input.MouseButton(0, first, g.from);
      break;
  }
  ++g.done;
  return !last;
}

// Releases come before new presses, so a key that just ran out leaves room for another in the same
// frame. A hold of 6 set now is counted down over the next six calls and released in the sixth,
// after six frames down.
void Monkey::StepKeys() {
  auto& input = engine::Input::Service();
  for (HeldKey& k : keys_)
    if (--k.framesLeft <= 0) input.KeyChange(k.key, false);
  std::erase_if(keys_, [](const HeldKey& k) { return k.framesLeft <= 0; });
  // With fewer than two keys held, a new one starts about once in 30 frames.
  if (keys_.size() >= 2 || !Chance(1.0 / 30.0)) return;
  const engine::Key key = Chance(0.85) ? kDrivingKeys[static_cast<size_t>(Frames(0, std::size(kDrivingKeys) - 1))]
                                       : static_cast<engine::Key>(Frames(0, engine::kKeyCount - 1));
  // Pressing a held key again would leave two entries, and the earlier one's release would end
  // both.
  if (std::any_of(keys_.begin(), keys_.end(), [&](const HeldKey& k) { return k.key == key; })) return;
  const int frames = Frames(6, 240);
  input.KeyChange(key, true);
  keys_.push_back({key, frames});
  Log("key", std::string(engine::KeyName(key)) + " for " + std::to_string(frames) + " frames");
}

void Monkey::Observe() {
  auto& scenes = engine::Engine::Get().scenes();
  if (const engine::Scene* scene = scenes.activeScene()) report_.scenesSeen.insert(scene->buildIndex());
  // This is the engine's total so far; Run takes off the loads that came before it.
  report_.sceneLoads = scenes.loadCount();
  const nlohmann::json showing = ShowingScreens();
  if (showing.is_array())
    for (const auto& name : showing) report_.screensSeen.insert(name.get<std::string>());
}

MonkeyReport Monkey::Run() {
  const int firstLoads = engine::Engine::Get().scenes().loadCount();
  while (report_.frames < options_.frames) {
    StepKeys();
    // A second gesture now and then: a held pedal while the other finger steers.
    const size_t wanted = Chance(0.15) ? 2 : 1;
    if (gestures_.size() < wanted) StartGesture();
    // Steps each gesture once and drops it after its last input. A gesture begun just above sends
    // its first input in this same frame.
    std::erase_if(gestures_, [&](Gesture& g) { return !Step(g); });
    app_.Frame();
    ++report_.frames;
    Observe();
    if (auto problem = invariants_.Check()) {
      report_.failure = "frame " + std::to_string(report_.frames) + ": " + *problem;
      break;
    }
    if (app_.quitRequested()) {
      report_.failure = "frame " + std::to_string(report_.frames) + ": the game keeps running: it quit";
      break;
    }
  }
  // Nothing stays held for whatever runs next.
  engine::Input::Service().ReleaseAll();
  // With 3 loads before the run and 10 after it, this leaves 7.
  report_.sceneLoads -= firstLoads;
  return report_;
}

std::string MonkeyReport::Summary(std::uint32_t seed) const {
  std::ostringstream out;
  out << "monkey seed " << seed << ": " << frames << " frames, " << (failure ? "an invariant broke" : "invariants held")
      << "; scenes";
  for (int s : scenesSeen) out << ' ' << s;
  out << " (" << sceneLoads << " loads); screens seen " << screensSeen.size() << '/' << game::GameScreensCount;
  std::string missing;
  for (int i = 0; i < game::GameScreensCount; ++i) {
    const std::string name = game::GameScreensName(static_cast<game::GameScreens>(i));
    // What was never seen is listed by name, which works only if the snapshot and GameScreensName
    // spell a screen alike.
    if (!screensSeen.count(name)) missing += (missing.empty() ? "" : ",") + name;
  }
  if (!missing.empty()) out << " (not seen: " << missing << ')';
  out << "; actions";
  for (const auto& [kind, count] : actions) out << ' ' << kind << ' ' << count;
  return out.str();
}

std::string MonkeyReport::RecentActionsText() const {
  std::string out;
  for (const std::string& a : recentActions) out += (out.empty() ? "" : "; ") + a;
  return out;
}

}  // namespace app
