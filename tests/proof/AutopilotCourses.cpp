// Every course driven by every vehicle on the autopilot, headless, through the game's own rules:
// the level is chosen as its level button chooses it, the play scene is built for that level
// and vehicle, the engine is started with the HUD's button and the autopilot drives the
// reference route; the run passes when the passing cube's ring has filled, UpdateLevels has
// advanced the category's counter and the level-passed screen shows, with no obstacle struck.
//
//   proof_autopilot --shard 3/16 --result DIR      one share of the 480 runs (a ctest shard)
//   proof_autopilot --jobs 8                       all of them, in 8 processes at once
//   proof_autopilot --levels 58-60 --vehicles 4    a few, for looking into one
//   proof_autopilot --summarise DIR --expect 480   the shards' results put together
//   proof_autopilot --repeat-check --levels 80 --vehicles 4   one run twice: the same to the bit
//
// Frames run at the game's fixed 1/60 s with physics at its own rate and nothing drawn (there
// is no window); each run is capped at a time its route length allows.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/AutopilotRun.h"
#include "app/GameApp.h"
#include "content/GameContent.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseKit.h"
#include "content/levels/VehicleDimensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelCategory.h"
#include "game/levels/LevelRunRecorder.h"
#include "game/levels/LevelsScreenHandler.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/UIManager.h"

using game::GameManager;
using game::GameScreens;
using game::GameScreensName;
using game::LevelCategory;
using game::LevelsScreenHandler;
using game::PreferenceManager;
using game::SelectedVehicle;
using game::UIManager;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kVehicles = 5;
// Only a 0.3 m probe under the car's middle reaches the cube's 0.6 m pad, so the ring may begin
// with the car's centre at most this far from the cube's (corner to corner, with the contact
// margin); a car whose whole body touched it would start the ring nearly 3 m out.
constexpr double kCubeReach = 0.7;
constexpr int kLevels = 96;
// A vehicle's name, by its number, from the game's roster.
const std::string& VehicleName(int number) {
  static const std::vector<content::VehicleDimensions> roster =
      content::LoadVehicleDimensions(content::VehicleDimensionsPath());
  return roster.at(static_cast<size_t>(number - 1)).name;
}

struct Job {
  int level = 0;
  int vehicle = 0;
};

struct RunRecord {
  Job job;
  std::string course;  // "Garden Path" (level_07.json)
  bool passed = false;
  std::string outcome;
  std::string message;  // why it failed, and where the car was
  double gameSeconds = 0.0;
  int frames = 0;
  double cpuSeconds = 0.0;
  double wallSeconds = 0.0;
  double fillStartOffset = 0.0;                         // m between the car's centre and the cube's when the ring began
  float finalX = 0.0f, finalZ = 0.0f, finalYaw = 0.0f;  // the car, when the run ended
  // The stars the pass earned, the game time they were rated on (from the gameplay screen's
  // showing), the car's angle off the bay's axis and its D<->R switches: tools/courses/par.py
  // makes the par times from starSeconds.
  int stars = 0;
  double starSeconds = 0.0;
  double yawOff = 0.0;
  int gearChanges = 0;
};

// Why a pass earned fewer than three stars, in the card's words.
std::string StarNote(const game::StarResult& result) {
  const auto lines = game::LevelStars::Lines(result);
  std::string note;
  if (!result.withinPar) note = lines[1];
  if (!result.clean()) note += (note.empty() ? "" : "; ") + lines[2];
  return note;
}

double EpochSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Name(const Job& j) {
  char text[96];
  std::snprintf(text, sizeof text, "level %02d, %s", j.level, VehicleName(j.vehicle).c_str());
  return text;
}

// The time a run may take: the route at 1 m/s on average (the autopilot cruises at 2.8 m/s,
// slower in bends and backing up), the loading and the ring, and up to a gate period for
// each wait before a gate.
double TimeAllowed(double routeLength, int stages) { return 30.0 + routeLength / 1.0 + 20.0 * (stages - 1); }

class ProofRun {
 public:
  explicit ProofRun(Job job) : job_(job) {}

  RunRecord Run() {
    RunRecord r;
    r.job = job_;
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = Clock::now();
    std::string pattern = (fs::temp_directory_path() / "parking-proof-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      r.outcome = "error";
      r.message = "cannot make a data folder";
      return r;
    }
    dir_ = pattern;
    Drive(r);
    if (app_) NoteFinalPose(r);
    app_.reset();
    engine::SetSettings(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    r.cpuSeconds = ProcessCpuSeconds() - cpu0;
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - wall0).count();
    return r;
  }

 private:
  bool Frames(int n) {
    for (int i = 0; i < n; ++i) {
      app_->Frame();
      if (app_->quitRequested()) return false;
    }
    return true;
  }

  void Fail(RunRecord& r, std::string outcome, std::string message) {
    r.passed = false;
    r.outcome = std::move(outcome);
    r.message = std::move(message);
  }

  void Drive(RunRecord& r) {
    app::Options options;
    options.headless = true;
    options.dataDir = dir_.string();
    options.seed = static_cast<std::uint32_t>(job_.level * 10 + job_.vehicle);
    app_ = std::make_unique<app::GameApp>(options);
    std::optional<int> failed;
    {
      // Start-up says why it failed on the log; keep that for the record.
      engine::log::ScopedSink keep([this](const std::string& line) { log_ << line << '\n'; });
      failed = app_->Start(content::RegisterGameContent);
    }
    if (failed) return Fail(r, "error", "the game did not start: " + log_.str());
    // Past the splash, to the main menu.
    if (!Frames(216)) return Fail(r, "error", "the game quit in the menu");
    UIManager* ui = UIManager::Instance().get();
    if (!ui || !ui->IsShowing(GameScreens::MainScreen)) return Fail(r, "error", "the main menu did not show");

    // The level's button in its category's list, with progress up to this level.
    const int category = LevelCategory::Of(job_.level);
    const int n = job_.level - LevelCategory::Offset(category);
    PreferenceManager::SetVehicleSelected(job_.vehicle);
    LevelCategory::SetLevelsUnlocked(category, n);
    const auto list = static_cast<GameScreens>(static_cast<int>(GameScreens::BeginnerLevelsScreen) + category - 1);
    auto* levels = ui->Handler<LevelsScreenHandler>(list);
    if (!levels) return Fail(r, "error", std::string("no handler on ") + GameScreensName(list));
    levels->onLevelButtonClick(n);
    for (int i = 0;
         i < 900 && !(ui->IsShowing(GameScreens::GamePlayScreen) && !ui->IsShowing(GameScreens::LoadingScreen)); ++i)
      if (!Frames(1)) return Fail(r, "error", "the game quit while loading");
    if (!ui->IsShowing(GameScreens::GamePlayScreen)) return Fail(r, "error", "the gameplay screen never showed");
    if (PreferenceManager::LevelsSelected() != job_.level)
      return Fail(r, "error", "LEVEL_SELECTED is " + std::to_string(PreferenceManager::LevelsSelected()));

    const content::Course& course = content::CourseCatalogue::Get().Level(job_.level);
    r.course = "\"" + course.name + "\" (" + fs::path(course.source).filename().string() + ")";

    app::AutopilotRun run(*app_);
    std::string why;
    if (!run.Begin(why)) return Fail(r, "error", why);
    const auto* pilot = SelectedVehicle::Object()->GetComponent<content::RouteToDriveAutopilot>();
    const double allowed = TimeAllowed(pilot->drive().length, pilot->stageCount());
    const app::AutopilotRun::Result result = run.RunUntilDone(allowed);
    r.gameSeconds = result.seconds;
    r.frames = result.frames;
    r.outcome = app::OutcomeName(result.outcome);
    if (result.outcome != app::AutopilotRun::Outcome::Passed) {
      std::string text = result.Text();
      if (result.outcome == app::AutopilotRun::Outcome::TimedOut)
        text += " (allowed " + std::to_string(static_cast<int>(allowed)) + " s)";
      return Fail(r, r.outcome, text);
    }
    // The game's own outcome: progress advanced once, the passed screen over the level, no strike.
    const int counter = LevelCategory::LevelsUnlocked(category);
    if (counter != n + 1)
      return Fail(
          r, "wrong progress",
          "the counter is " + std::to_string(counter) + ", not " + std::to_string(n + 1) + "; car " + result.where);
    if (GameManager::Instance()->isLevelFailed)
      return Fail(r, "failed", "the level is marked failed; car " + result.where);
    if (result.strike) return Fail(r, "struck", "struck " + app::Describe(*result.strike) + "; car " + result.where);
    // The ring starts once, with the car standing over the cube, not as its nose reaches it.
    if (result.fillStarts != 1 || !result.fillStartOffset || *result.fillStartOffset > kCubeReach)
      return Fail(r, "early ring", result.Text());
    r.fillStartOffset = *result.fillStartOffset;
    // A few frames more on the passed screen: nothing may fail it afterwards.
    if (!Frames(30)) return Fail(r, "error", "the game quit on the passed screen");
    if (!ui->IsShowing(GameScreens::LevelPassedScreen) || GameManager::Instance()->isLevelFailed ||
        LevelCategory::LevelsUnlocked(category) != n + 1)
      return Fail(r, "unstable", "the passed screen did not hold");
    r.passed = true;
    r.message = result.where;
    if (const auto* record = ui->Handler<game::LevelRunRecorder>(GameScreens::GamePlayScreen);
        record && record->result()) {
      r.stars = record->stars();
      r.starSeconds = record->result()->seconds;
      r.yawOff = record->result()->yawOff;
      r.gearChanges = record->result()->gearChanges;
      if (r.stars < 3) r.message += "; " + StarNote(*record->result());
    }
  }

  void NoteFinalPose(RunRecord& r) {
    engine::GameObject* car = SelectedVehicle::Object();
    if (!car) return;
    r.finalX = car->transform().position().x;
    r.finalZ = car->transform().position().z;
    r.finalYaw = car->transform().eulerAngles().y;
  }

  Job job_;
  fs::path dir_;
  std::ostringstream log_;
  std::unique_ptr<app::GameApp> app_;
};

nlohmann::json ToJson(const RunRecord& r) {
  return {{"level", r.job.level},
          {"vehicle", r.job.vehicle},
          {"course", r.course},
          {"passed", r.passed},
          {"outcome", r.outcome},
          {"message", r.message},
          {"gameSeconds", r.gameSeconds},
          {"frames", r.frames},
          {"cpuSeconds", r.cpuSeconds},
          {"wallSeconds", r.wallSeconds},
          {"fillStartOffset", r.fillStartOffset},
          {"stars", r.stars},
          {"starSeconds", r.starSeconds},
          {"yawOff", r.yawOff},
          {"gearChanges", r.gearChanges},
          {"finalX", r.finalX},
          {"finalZ", r.finalZ},
          {"finalYaw", r.finalYaw}};
}

RunRecord FromJson(const nlohmann::json& j) {
  RunRecord r;
  r.job = {j.at("level").get<int>(), j.at("vehicle").get<int>()};
  r.course = j.at("course").get<std::string>();
  r.passed = j.at("passed").get<bool>();
  r.outcome = j.at("outcome").get<std::string>();
  r.message = j.at("message").get<std::string>();
  r.gameSeconds = j.at("gameSeconds").get<double>();
  r.frames = j.at("frames").get<int>();
  r.cpuSeconds = j.at("cpuSeconds").get<double>();
  r.wallSeconds = j.at("wallSeconds").get<double>();
  r.fillStartOffset = j.value("fillStartOffset", 0.0);
  r.stars = j.value("stars", 0);
  r.starSeconds = j.value("starSeconds", 0.0);
  r.yawOff = j.value("yawOff", 0.0);
  r.gearChanges = j.value("gearChanges", 0);
  r.finalX = j.value("finalX", 0.0f);
  r.finalZ = j.value("finalZ", 0.0f);
  r.finalYaw = j.value("finalYaw", 0.0f);
  return r;
}

std::string Line(const RunRecord& r) {
  char head[200];
  std::snprintf(head, sizeof head, "%s %s: %s, %.1f s of game time (%d frames), %.2f s CPU", r.passed ? "ok  " : "FAIL",
                Name(r.job).c_str(), r.outcome.c_str(), r.gameSeconds, r.frames, r.cpuSeconds);
  std::string line = head;
  if (r.passed) line += ", " + std::to_string(r.stars) + (r.stars == 1 ? " star" : " stars");
  if (!r.passed) {
    line += " — " + r.course + ": " + r.message;
  } else if (r.stars < 3) {
    line += " — " + r.message;
  }
  return line;
}

struct Totals {
  int runs = 0, passed = 0;
  double gameSeconds = 0.0, cpuSeconds = 0.0, wallSeconds = 0.0;
  const RunRecord* slowest = nullptr;
  double widestRingStart = 0.0;
  int byStars[4] = {0, 0, 0, 0};
  void Add(const RunRecord& r) {
    if (r.passed) ++byStars[std::clamp(r.stars, 0, 3)];
    widestRingStart = std::max(widestRingStart, r.fillStartOffset);
    ++runs;
    passed += r.passed ? 1 : 0;
    gameSeconds += r.gameSeconds;
    cpuSeconds += r.cpuSeconds;
    wallSeconds += r.wallSeconds;
    if (!slowest || r.cpuSeconds > slowest->cpuSeconds) slowest = &r;
  }
  std::string Text() const {
    char text[320];
    std::snprintf(text, sizeof text,
                  "%d runs, %d passed; %.0f s of game time; CPU %.1f s in all (%.2f s a run, %.1f min on 2 cores)",
                  runs, passed, gameSeconds, cpuSeconds, runs ? cpuSeconds / runs : 0.0, cpuSeconds / 2.0 / 60.0);
    std::string out = text;
    if (slowest)
      out += "; slowest: " + Name(slowest->job) + " " + std::to_string(slowest->cpuSeconds).substr(0, 5) + " s CPU";
    std::snprintf(text, sizeof text, "; rings began within %.2f m of the cube's centre", widestRingStart);
    out += text;
    std::snprintf(text, sizeof text, "; stars: %d runs earned 3, %d earned 2, %d earned 1", byStars[3], byStars[2],
                  byStars[1]);
    return out + text;
  }
};

std::vector<Job> AllJobs(int levelFrom, int levelTo, const std::vector<int>& vehicles) {
  std::vector<Job> jobs;
  for (int level = levelFrom; level <= levelTo; ++level)
    for (int v : vehicles) jobs.push_back({level, v});
  return jobs;
}

// Shard k of n takes every n-th run, so each shard gets courses of every category.
std::vector<Job> ShardOf(const std::vector<Job>& all, int k, int n) {
  std::vector<Job> out;
  for (size_t i = 0; i < all.size(); ++i)
    if (static_cast<int>(i % static_cast<size_t>(n)) == k - 1) out.push_back(all[i]);
  return out;
}

int RunJobs(const std::vector<Job>& jobs, const std::string& label, const std::optional<fs::path>& resultFile) {
  // A shard that dies half-way must not leave an earlier run's results to be summarised.
  if (resultFile) fs::remove(*resultFile);
  const auto wall0 = Clock::now();
  std::vector<RunRecord> records;
  records.reserve(jobs.size());
  nlohmann::json results = nlohmann::json::array();
  for (const Job& job : jobs) {
    records.push_back(ProofRun(job).Run());
    std::cout << Line(records.back()) << std::endl;
    results.push_back(ToJson(records.back()));
  }
  Totals totals;
  for (const RunRecord& r : records) totals.Add(r);
  const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
  std::cout << label << ": " << totals.Text() << "; wall " << static_cast<int>(wall + 0.5) << " s" << std::endl;
  if (resultFile) {
    fs::create_directories(resultFile->parent_path());
    const double endedAt = EpochSeconds();
    std::ofstream(*resultFile) << nlohmann::json{{"runs", results},
                                                 {"wallSeconds", wall},
                                                 {"startedAt", endedAt - wall},
                                                 {"endedAt", endedAt}}
                                      .dump(1)
                               << '\n';
  }
  return totals.passed == totals.runs ? 0 : 1;
}

// The same run twice must end the same to the bit: frames, where the car stands, how it faces.
int RepeatCheck(const Job& job) {
  const RunRecord a = ProofRun(job).Run(), b = ProofRun(job).Run();
  std::cout << Line(a) << std::endl;
  const bool same = a.passed == b.passed && a.frames == b.frames && a.finalX == b.finalX && a.finalZ == b.finalZ &&
                    a.finalYaw == b.finalYaw;
  char text[256];
  std::snprintf(text, sizeof text, "%s twice: %d and %d frames, car at (%.6f, %.6f, %.4f) and (%.6f, %.6f, %.4f): %s",
                Name(job).c_str(), a.frames, b.frames, a.finalX, a.finalZ, a.finalYaw, b.finalX, b.finalZ, b.finalYaw,
                same ? "the same" : "DIFFERENT");
  std::cout << text << std::endl;
  return a.passed && same ? 0 : 1;
}

// Puts the shards' result files together: every run once, all passed.
int Summarise(const fs::path& dir, int expect) {
  std::vector<RunRecord> records;
  double longestShard = 0.0, firstStart = 1e300, lastEnd = 0.0;
  int files = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    nlohmann::json j = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
    if (j.is_discarded() || !j.contains("runs")) {
      std::cout << entry.path().string() << ": unreadable" << std::endl;
      return 1;
    }
    for (const auto& run : j["runs"]) records.push_back(FromJson(run));
    longestShard = std::max(longestShard, j.value("wallSeconds", 0.0));
    firstStart = std::min(firstStart, j.value("startedAt", 1e300));
    lastEnd = std::max(lastEnd, j.value("endedAt", 0.0));
  }
  std::map<std::pair<int, int>, int> seen;
  for (const RunRecord& r : records) ++seen[{r.job.level, r.job.vehicle}];
  Totals totals;
  for (const RunRecord& r : records) totals.Add(r);
  int status = 0;
  for (const RunRecord& r : records)
    if (!r.passed) {
      std::cout << Line(r) << std::endl;
      status = 1;
    }
  for (const auto& [job, count] : seen)
    if (count != 1) {
      std::cout << Name({job.first, job.second}) << " ran " << count << " times" << std::endl;
      status = 1;
    }
  if (expect > 0 && static_cast<int>(seen.size()) != expect) {
    std::cout << "expected " << expect << " runs, found " << seen.size() << " in " << files << " shard files under "
              << dir.string() << " (a shard did not finish?)" << std::endl;
    status = 1;
  }
  std::cout << "autopilot courses: " << totals.Text() << "; longest shard " << static_cast<int>(longestShard + 0.5)
            << " s";
  if (lastEnd > firstStart) std::cout << ", all shards within " << static_cast<int>(lastEnd - firstStart + 0.5) << " s";
  std::cout << " of wall time" << std::endl;
  return status;
}

// --jobs: the runs split over that many processes of this program, then summarised.
int RunInProcesses(const std::vector<Job>& jobs, int processes, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto wall0 = Clock::now();
  std::vector<pid_t> children;
  for (int k = 1; k <= processes; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      char label[48];
      std::snprintf(label, sizeof label, "process %d/%d", k, processes);
      const int status = RunJobs(ShardOf(jobs, k, processes), label, dir / ("shard-" + std::to_string(k) + ".json"));
      std::cout.flush();
      _exit(status);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  const int status = Summarise(dir, static_cast<int>(jobs.size()));
  std::cout << "wall time with " << processes
            << " processes: " << static_cast<int>(std::chrono::duration<double>(Clock::now() - wall0).count() + 0.5)
            << " s" << std::endl;
  return status;
}

bool ParseRange(const std::string& text, int& from, int& to) {
  const auto dash = text.find('-');
  try {
    from = std::stoi(text.substr(0, dash));
    to = dash == std::string::npos ? from : std::stoi(text.substr(dash + 1));
  } catch (...) {
    return false;
  }
  return from <= to;
}

int Usage() {
  std::cerr << "usage: proof_autopilot [--levels A-B] [--vehicles A-B] [--shard K/N] [--result FILE] [--jobs N]\n"
               "       proof_autopilot --repeat-check --levels L --vehicles V\n"
               "       proof_autopilot --summarise DIR [--expect N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  int levelFrom = 1, levelTo = kLevels, vehicleFrom = 1, vehicleTo = kVehicles;
  int shard = 0, shards = 0, processes = 0, expect = 0;
  std::optional<fs::path> result, summarise;
  bool repeatCheck = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--levels" && hasValue) {
      if (!ParseRange(argv[++i], levelFrom, levelTo) || levelFrom < 1 || levelTo > kLevels) return Usage();
    } else if (arg == "--vehicles" && hasValue) {
      if (!ParseRange(argv[++i], vehicleFrom, vehicleTo) || vehicleFrom < 1 || vehicleTo > kVehicles) return Usage();
    } else if (arg == "--shard" && hasValue) {
      if (std::sscanf(argv[++i], "%d/%d", &shard, &shards) != 2 || shard < 1 || shard > shards) return Usage();
    } else if (arg == "--result" && hasValue) {
      result = argv[++i];
    } else if (arg == "--jobs" && hasValue) {
      processes = std::atoi(argv[++i]);
      if (processes < 1) return Usage();
    } else if (arg == "--summarise" && hasValue) {
      summarise = argv[++i];
    } else if (arg == "--repeat-check") {
      repeatCheck = true;
    } else if (arg == "--expect" && hasValue) {
      expect = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (summarise) return Summarise(*summarise, expect);

  std::vector<int> vehicles;
  for (int v = vehicleFrom; v <= vehicleTo; ++v) vehicles.push_back(v);
  std::vector<Job> jobs = AllJobs(levelFrom, levelTo, vehicles);
  if (repeatCheck) return RepeatCheck(jobs.front());
  if (processes > 0)
    return RunInProcesses(jobs, processes, fs::temp_directory_path() / ("parking-proof-" + std::to_string(getpid())));
  std::string label = "runs";
  if (shards > 0) {
    jobs = ShardOf(jobs, shard, shards);
    label = "shard " + std::to_string(shard) + "/" + std::to_string(shards);
  }
  return RunJobs(jobs, label, result);
}
