#pragma once
// Monkey: a random player for soak tests. With a seed it plays the game headless for a number
// of frames: it presses random showing buttons, taps and drags anywhere, holds controls (the
// pedals, the steering wheel), pinches, and holds driving keys meanwhile, and after every
// frame checks GameInvariants. The same seed on the same build plays the same game.
//
//   Monkey monkey(app, {.seed = 7, .frames = 200000});
//   MonkeyReport report = monkey.Run();
//   if (report.failure) ...  // "frame 1234: at least one screen showing: none"
//
// - The only button it never presses is the quit prompt's yes: ending the game ends the soak.
// - Now and then in a level it uses the scripts' test-only placements (the vehicle put on the
//   passing cube, beside an obstacle, at the start), so passes and failures come up too.
// - Up to two finger gestures at a time (a held pedal and a steering drag), up to two keys.
// - The report says what it saw (scenes, screens, loads) and did, and keeps its last actions
//   for a failure message.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/GameInvariants.h"
#include "engine/input/Key.h"

namespace app {

class GameApp;

struct MonkeyOptions {
  std::uint32_t seed = 1;
  std::int64_t frames = 1000;
  // Off for a store that was filled with out-of-range values on purpose (the fuzzer's).
  bool checkStoredValues = true;
  // Recent actions kept for the failure message.
  size_t logLength = 16;
};

struct MonkeyReport {
  std::int64_t frames = 0;
  std::optional<std::string> failure;  // "frame N: <what should hold>: <what was found>"
  std::deque<std::string> recentActions;
  std::map<std::string, std::int64_t> actions;  // by kind: press, hold, drag, tap, pinch, click, place, idle, key
  std::set<std::string> screensSeen;
  std::set<int> scenesSeen;
  int sceneLoads = 0;

  // One line: frames, scenes, screens seen and not seen, actions.
  std::string Summary(std::uint32_t seed) const;
  std::string RecentActionsText() const;
};

class Monkey {
 public:
  Monkey(GameApp& app, MonkeyOptions options);
  MonkeyReport Run();

 private:
  struct Gesture {
    enum class Kind { Tap, Hold, Drag, Pinch, Click, Idle } kind = Kind::Idle;
    std::int64_t finger = 0, second = 0;
    glm::vec2 from{0.0f}, to{0.0f};
    float fromDistance = 0.0f, toDistance = 0.0f;
    int frames = 1;  // frames between down and up
    int done = 0;    // frames run since down
  };
  struct HeldKey {
    engine::Key key;
    int framesLeft;
  };

  void StartGesture();
  // In a level: the vehicle put on the passing cube, by an obstacle or at the start, and an
  // idle to let the ring fill or the failure show. False outside a level.
  bool PlaceVehicleSomewhere(Gesture& g);
  // Sends this frame's input of the gesture; false once it has ended.
  bool Step(Gesture& g);
  void StepKeys();
  void Log(const std::string& kind, const std::string& text);
  void Observe();

  int Frames(int lo, int hi);
  float Uniform(float lo, float hi);
  glm::vec2 RandomPoint();
  bool Chance(double p);

  GameApp& app_;
  MonkeyOptions options_;
  std::mt19937 random_;
  GameInvariants invariants_;
  MonkeyReport report_;
  std::vector<Gesture> gestures_;
  std::vector<HeldKey> keys_;
  std::int64_t nextFinger_ = std::int64_t{1} << 41;  // clear of devices' and scripts' finger ids
  glm::vec2 screen_{1280.0f, 720.0f};
};

}  // namespace app
