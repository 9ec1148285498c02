#pragma once
// AutopilotRun: the running level driven by the course autopilot (RouteToDriveAutopilot) to its
// outcome under the game's own rules: the passing cube's ring fills and the level-passed
// screen shows, or an obstacle fails the level, or time runs out.
//
//   app::AutopilotRun run(app);
//   if (!run.Begin(why)) ...;
//   const app::AutopilotRun::Result r = run.RunUntilDone(240.0);
//
// - Begin presses the HUD's engine button, through the UI as a player does, when the engine is
//   off, so the HUD, the exhaust and the lamps show it running; then it engages the autopilot
//   and puts an ObstacleWitness on the car.
// - RunUntilDone runs frames of the app (each the app's own frame: fixed headless, real time in
//   a window) until the outcome is known or `timeoutSeconds` of frame time have passed. It
//   notes each time the loading window begins to fill and how far from the passing cube's
//   centre the car stood then.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/ObstacleWitness.h"
#include "content/levels/RouteToDriveAutopilot.h"
#include "engine/core/Ref.h"

namespace app {

class GameApp;

class AutopilotRun {
 public:
  enum class Outcome { Passed, Failed, TimedOut, Quit };

  struct Result {
    Outcome outcome = Outcome::TimedOut;
    int frames = 0;
    double seconds = 0.0;        // frame time from Begin to the outcome
    double secondsWaited = 0.0;  // of it, standing before gates
    std::optional<ObstacleStrike> strike;
    std::string where;                   // where the car was at the outcome (RouteToDriveAutopilot::Where)
    std::vector<std::string> gateNotes;  // RouteToDriveAutopilot::notes
    float fill = 0.0f;                   // the loading window's ring at the outcome
    int fillStarts = 0;                  // times the ring began to fill (the car came onto the cube)
    // How far the car's centre was from the passing cube's centre, on the ground, when the
    // ring last began to fill: a touch of the cube must mean standing over it.
    std::optional<double> fillStartOffset;
    // The stars the pass earned (0 without one) and what earned or missed each.
    int stars = 0;
    std::array<std::string, 3> starLines;
    // One line: what happened and where the car was.
    std::string Text() const;
  };

  explicit AutopilotRun(GameApp& app) : app_(app) {}

  // False, with the reason, when no level is running or its HUD is missing.
  bool Begin(std::string& error);
  Result RunUntilDone(double timeoutSeconds);

 private:
  void NoteFill();

  GameApp& app_;
  engine::Ref<content::RouteToDriveAutopilot> pilot_;
  engine::Ref<ObstacleWitness> witness_;
  int frames_ = 0;
  double seconds_ = 0.0;
  bool wasLoading_ = false;
  int fillStarts_ = 0;
  std::optional<double> fillStartOffset_;
};

const char* OutcomeName(AutopilotRun::Outcome outcome);

}  // namespace app
