/*
 * Runs whole scripts on a headless game and checks what the game saw, what was printed and which
 * exit status came back. A recorder behaviour in the test scene logs the input once per frame into
 * seen_, so the length of the log is also the number of frames run. Most tests go through Run(),
 * which starts a fresh game; a few drive GameApp, ScriptRunner or RunParking directly to look at
 * the snapshot, streamed lines or the command line. Unless a test changes fixedDt, a frame lasts
 * 1/60 s, which is where the expected counts come from.
 */
#include <gtest/gtest.h>
#include "AppTestFixture.h"
#include "NoDrawingRenderer.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "app/ParkingMain.h"
#include "app/ScriptRunner.h"
#include "app/StateSnapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

using namespace app;

namespace {

// What a behaviour saw of the input, frame by frame.
struct Seen {
  int touches = 0;
  // Stays Began in a frame without touches, so it means something only when touches is above 0.
  engine::TouchPhase phase0 = engine::TouchPhase::Began;
  glm::vec2 position0{0.0f}, delta0{0.0f};
  float distance = 0.0f;  // between the first two touches
  bool space = false;
  // Mouse button 0, which the scripted taps also press.
  bool pointer = false;
  bool alt = false, ret = false;
  bool padConnected = false, padA = false;
  float padLeftY = 0.0f;
};

// Adds one entry to the log per Update. The log pointer has to be set before the first frame,
// because Update uses it without a check.
struct InputRecorder : engine::Behaviour {
  std::vector<Seen>* log = nullptr;
  // -1 matches no frame, so by default the recorder does not quit the game.
  long long quitAtFrame = -1;
  void Update() override {
    Seen s;
    s.touches = engine::Input::touchCount();
    if (s.touches > 0) {
      s.phase0 = engine::Input::GetTouch(0).phase;
      s.position0 = engine::Input::GetTouch(0).position;
      s.delta0 = engine::Input::GetTouch(0).deltaPosition;
    }
    if (s.touches > 1)
      s.distance = glm::length(engine::Input::GetTouch(1).position - engine::Input::GetTouch(0).position);
    s.space = engine::Input::GetKey(engine::Key::Space);
    s.pointer = engine::Input::GetMouseButton(0);
    s.alt = engine::Input::GetKey(engine::Key::LeftAlt);
    s.ret = engine::Input::GetKey(engine::Key::Return);
    s.padConnected = engine::Input::gamepadConnected();
    s.padA = engine::Input::GetGamepadButton(engine::GamepadButton::A);
    s.padLeftY = engine::Input::GetGamepadAxis(engine::GamepadAxis::LeftY);
    // Logged before the quit below, so the frame that quits is still in the log.
    log->push_back(s);
    if (engine::Time::frameCount() == quitAtFrame) engine::Device::Get().Quit();
  }
};

// Counts the frames it was asked to draw and those it was told to hold.
class CountingRenderer : public NoDrawingRenderer {
 public:
  // The counts are references to the test's own variables, since the engine owns the renderer and
  // the test reads the numbers after the run.
  CountingRenderer(int& drawn, int& held) : drawn_(drawn), held_(held) {}
  // The conditional picks one of the two counters, and the increment applies to the one picked.
  void Render() override { (holding_ ? held_ : drawn_)++; }
  // A hold covers a single frame: it is cleared here and has to be asked for again. Without this,
  // all frames after the first held one would count as held.
  void EndFrame() override { holding_ = false; }
  void HoldFrame() override { holding_ = true; }

 private:
  int& drawn_;
  int& held_;
  bool holding_ = false;
};

class ScriptRunnerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    options_.seed = 7;
  }

  // Returns the registrar for the recorder's scene. quitAtFrame_ is read when the scene is built,
  // not here, so a test must set it before it starts the run.
  GameApp::ContentRegistrar Content() {
    return [this] {
      engine::Engine::Get().scenes().Register(0, "test", [this](engine::Scene&) {
        auto* r = engine::GameObject::Create("recorder")->AddComponent<InputRecorder>();
        r->log = &seen_;
        r->quitAtFrame = quitAtFrame_;
      });
    };
  }

  // Runs the script text on a fresh headless game; returns the exit status.
  int Run(const std::string& text) { return RunScript(text, Content()); }

  // Filled by the recorder and not emptied between runs; a test that runs two scripts and counts
  // frames after the second has to clear it.
  std::vector<Seen> seen_;
  long long quitAtFrame_ = -1;
};

TEST_F(ScriptRunnerTest, WaitAndFramesAdvanceTheFixedFrameDuration) {
  // 63 frames of 1/60 s are 1.05 s, and "wait 0" runs no frame at all.
  EXPECT_EQ(Run("wait 1\nexpect frame 60\nframes 3\nexpect frame 63\nexpect time 1.05\nwait 0\nexpect frame 63\n"), 0)
      << err_.str();
  // With a quarter second per frame, the same one-second wait takes 4 frames.
  options_.fixedDt = 0.25;
  seen_.clear();
  EXPECT_EQ(Run("wait 1\nexpect frame 4\nexpect timeScale 1\n"), 0) << err_.str();
}

TEST_F(ScriptRunnerTest, WaitDrawsHoldsAllButAWaitsLastFramesAndNothingElse) {
  int drawn = 0, held = 0;
  const auto content = [&] {
    // Content() only returns the registrar; the second pair of parentheses calls it. The counting
    // renderer is then installed on the engine of this run.
    Content()();
    engine::Engine::Get().InstallService<engine::Renderer>(std::make_unique<CountingRenderer>(drawn, held));
  };
  // The game runs every frame of the wait; only the last three are drawn. So with frames;
  // other commands' frames are all drawn, and `all` draws every frame again.
  ASSERT_EQ(RunScript("wait-draws 3\nwait 1\nexpect frame 60\n", content), 0) << err_.str();
  EXPECT_EQ(drawn, 3);
  // One second is 60 frames: the last 3 are drawn and the 57 before them held, while the recorder
  // still sees all 60.
  EXPECT_EQ(held, 57);
  EXPECT_EQ(seen_.size(), 60u);
  drawn = held = 0;
  ASSERT_EQ(RunScript("wait-draws 2\nframes 5\nkey Space 0.1\nwait 0.03\nwait-draws all\nwait 0.5\n", content), 0)
      << err_.str();
  EXPECT_EQ(held, 3);  // of the five frames; a wait no longer than its drawn tail holds nothing
  // In order: the last 2 of "frames 5"; 7 for the key (6 frames held and 1 for the release); 2 for
  // "wait 0.03", which is 1.8 frames rounded up; and 30 for the half second after "wait-draws
  // all".
  EXPECT_EQ(drawn, 2 + 7 + 2 + 30);
}

TEST_F(ScriptRunnerTest, ATapIsOneFrameDownAndOneUpAtItsPoint) {
  ASSERT_EQ(Run("tap 120 45\n"), 0) << err_.str();
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].phase0, engine::TouchPhase::Began);
  EXPECT_EQ(seen_[0].position0, glm::vec2(120, 45));
  EXPECT_TRUE(seen_[0].pointer);
  // The touch is still reported in the frame it ends, although the mouse button is already up.
  EXPECT_EQ(seen_[1].phase0, engine::TouchPhase::Ended);
  EXPECT_FALSE(seen_[1].pointer);
}

TEST_F(ScriptRunnerTest, ADragMovesEvenlyForItsSecondsAndEndsAtItsTarget) {
  ASSERT_EQ(Run("drag 100 200 160 170 0.5\n"), 0) << err_.str();
  // Down, 30 frames of movement, up.
  ASSERT_EQ(seen_.size(), 32u);
  EXPECT_EQ(seen_.front().phase0, engine::TouchPhase::Began);
  glm::vec2 total(0.0f);
  // Skips the first and last entries, the press and the release. The drag covers 60 px to the
  // right in 30 frames, so a frame moves 2 px.
  for (size_t i = 1; i + 1 < seen_.size(); ++i) {
    EXPECT_EQ(seen_[i].phase0, engine::TouchPhase::Moved) << i;
    EXPECT_NEAR(seen_[i].delta0.x, 2.0f, 1e-3f) << i;
    total += seen_[i].delta0;
  }
  EXPECT_NEAR(total.x, 60.0f, 1e-3f);
  EXPECT_NEAR(total.y, -30.0f, 1e-3f);
  EXPECT_EQ(seen_.back().phase0, engine::TouchPhase::Ended);
  // The release happens exactly at the target, with no rounding left over from the 30 steps.
  EXPECT_EQ(seen_.back().position0, glm::vec2(160, 170));
}

TEST_F(ScriptRunnerTest, APinchChangesTheFingerDistanceAroundItsCentre) {
  // The centre is (400, 300) and the distance grows from 100 to 300, so the first finger starts 50
  // px left of the centre, at x = 350.
  ASSERT_EQ(Run("pinch 400 300 100 300 0.25\n"), 0) << err_.str();
  ASSERT_GE(seen_.size(), 3u);
  EXPECT_EQ(seen_.front().touches, 2);
  EXPECT_FLOAT_EQ(seen_.front().distance, 100.0f);
  EXPECT_EQ(seen_.front().position0, glm::vec2(350, 300));
  // The second entry from the end is the last one before the fingers lift, where the full distance
  // must be reached. The check for at least 3 entries above keeps this index and the loop below in
  // range.
  EXPECT_NEAR(seen_[seen_.size() - 2].distance, 300.0f, 1e-3f);
  for (size_t i = 1; i + 1 < seen_.size(); ++i) EXPECT_GT(seen_[i].distance, seen_[i - 1].distance);
}

TEST_F(ScriptRunnerTest, AKeyIsHeldForItsSecondsThenReleased) {
  ASSERT_EQ(Run("key Space 0.5\nkey Space 0\n"), 0) << err_.str();
  int held = 0;
  // A bool adds 0 or 1, so this counts the frames in which Space was down.
  for (const Seen& s : seen_) held += s.space;
  EXPECT_EQ(held, 31);  // 30 frames, then a zero-second press still holds for one
  EXPECT_FALSE(seen_.back().space);
}

TEST_F(ScriptRunnerTest, AChordHoldsItsKeysTogetherAndLetsGoInReverse) {
  // The extra frame at the end shows both keys after their release.
  ASSERT_EQ(Run("key LeftAlt+Return 0.1\nframes 1\n"), 0) << err_.str();
  int together = 0;
  for (const Seen& s : seen_) {
    together += s.alt && s.ret;
    // Return without Alt must not be seen in any frame, neither while the chord goes down nor
    // while it comes up.
    EXPECT_FALSE(s.ret && !s.alt) << "Return is pressed after Alt and let go before it";
  }
  EXPECT_EQ(together, 6);  // 0.1 s of 1/60 s frames
  EXPECT_FALSE(seen_.back().alt || seen_.back().ret);
}

TEST_F(ScriptRunnerTest, APadIsConnectedFromTheFirstPadLineAndItsPressesLastTheirSeconds) {
  // The first two frames run before any pad line, so they must still see no pad.
  ASSERT_EQ(Run("frames 2\npad a 0.1\npad-axis lefty -0.5 0.05\nframes 1\n"), 0) << err_.str();
  ASSERT_GE(seen_.size(), 4u);
  EXPECT_FALSE(seen_[0].padConnected);
  EXPECT_FALSE(seen_[1].padConnected);
  int pressed = 0, tilted = 0;
  for (const Seen& s : seen_) {
    pressed += s.padA;
    // The exact comparison works because -0.5 has an exact float representation.
    tilted += s.padLeftY == -0.5f;
  }
  EXPECT_EQ(pressed, 6);                   // 0.1 s
  EXPECT_EQ(tilted, 3);                    // 0.05 s
  EXPECT_TRUE(seen_.back().padConnected);  // stays plugged in
  EXPECT_FALSE(seen_.back().padA);
  EXPECT_EQ(seen_.back().padLeftY, 0.0f);
}

TEST_F(ScriptRunnerTest, PrefsAreWrittenAndComparedWithTheGamesDefaults) {
  // The first two checks read keys that nothing has stored yet, so they compare with the defaults.
  // The last line expects the stored preferences and names just the two keys the script set.
  EXPECT_EQ(Run("expect-pref MUSIC \"ON\"\nexpect-pref VEHICLE_CONTROLS 2\nset-pref MUSIC \"OFF\"\n"
                "expect-pref MUSIC \"OFF\"\nset-pref LEVEL_SELECTED 97\nexpect-pref LEVEL_SELECTED 97\n"
                "expect prefs {\"MUSIC\": \"OFF\", \"LEVEL_SELECTED\": 97}\n"),
            0)
      << err_.str();
  EXPECT_EQ(Run("expect-pref SFX \"OFF\"\n"), 1);
  // The message also says where the found value came from: here the default, because SFX was not
  // stored.
  EXPECT_EQ(err_.str(), "line 1: expect-pref SFX \"OFF\": SFX \"OFF\" / SFX \"ON\" (not stored: the default)\n");
  err_.str("");
  EXPECT_EQ(Run("expect-pref NOT_A_KEY 1\n"), 1);
  EXPECT_NE(err_.str().find("not a key the game knows"), std::string::npos);
  err_.str("");
  // The store keeps kinds apart: the text "2" is not the number 2.
  EXPECT_EQ(Run("set-pref VEHICLE_CONTROLS \"2\"\nexpect-pref VEHICLE_CONTROLS 2\n"), 1);
  EXPECT_NE(err_.str().find("VEHICLE_CONTROLS 2 / VEHICLE_CONTROLS \"2\""), std::string::npos) << err_.str();
}

TEST_F(ScriptRunnerTest, TheFirstFailureIsReportedAndEndsTheRun) {
  EXPECT_EQ(Run("# header\nframes 2\nexpect frame 5\nframes 10\n"), 1);
  EXPECT_EQ(err_.str(), "line 3: expect frame 5: frame 5 / frame 2\n");
  EXPECT_EQ(seen_.size(), 2u);  // nothing after the failure ran
  err_.str("");
  // The scene has no vehicle, so the path leads to no field; that is a failed expectation, not a
  // value of 0.
  EXPECT_EQ(Run("expect vehicle.speed 0\n"), 1);
  EXPECT_EQ(err_.str(), "line 1: expect vehicle.speed 0: vehicle.speed 0 / no field vehicle.speed in the state\n");
  err_.str("");
  EXPECT_EQ(Run("screenshot shot.png\n"), 1);
  EXPECT_NE(err_.str().find("screenshot needs a run without --headless"), std::string::npos);
}

TEST_F(ScriptRunnerTest, WhenTheGameQuitsTheScriptEndsWithSuccess) {
  // "wait 5" would take 300 frames, but the game quits in frame 10. The expect after it would fail
  // if it were reached, so status 0 also shows that the rest of the script was dropped.
  quitAtFrame_ = 10;
  EXPECT_EQ(Run("wait 5\nexpect frame 999\n"), 0) << err_.str();
  EXPECT_EQ(seen_.size(), 10u);
  quitAtFrame_ = -1;
  seen_.clear();
  // The quit command ends a script the same way, again before an expect that could not hold.
  EXPECT_EQ(Run("frames 1\nquit\nexpect frame 999\n"), 0);
  EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(ScriptRunnerTest, TheSnapshotHasEveryFieldAndRegisteredReports) {
  // Started by hand rather than through Run(), so that the game is still there when the snapshot
  // is taken.
  GameApp game(options_);
  ASSERT_FALSE(game.Start(Content()));
  // A registered report supplies the field of its name; the number 3 is looked up under "level"
  // below.
  StateSnapshot::Register("level", [] { return nlohmann::json{{"number", 3}}; });
  engine::Device::Get().OpenURL("https://example.com/");
  engine::Device::Get().Vibrate();
  game.Frame();
  const nlohmann::json s = StateSnapshot::Take();
  // contains() is also true for a field that holds null, so "vehicle" and "window" have to be
  // present even without a value.
  for (const char* field :
       {"frame", "time", "timeScale", "scene", "screens", "prefs", "isGameStarted", "isLevelFailed", "music", "sfx",
        "ads", "vibrations", "level", "vehicle", "camera", "openedAddresses", "shared", "window"})
    EXPECT_TRUE(s.contains(field)) << field;
  EXPECT_TRUE(s["window"].is_null()) << "a headless run has no window";
  EXPECT_EQ(s["scene"], 0);
  EXPECT_EQ(s["frame"], 1);
  EXPECT_TRUE(s["vehicle"].is_null());
  EXPECT_EQ(s["level"]["number"], 3);
  EXPECT_EQ(s["vibrations"]["count"], 1);
  EXPECT_EQ(s["openedAddresses"], nlohmann::json::array({"https://example.com/"}));
  EXPECT_TRUE(s["prefs"].is_object());
}

TEST_F(ScriptRunnerTest, LinesFromAStreamRunAsTheyComeAndPrintTheState) {
  GameApp game(options_);
  ASSERT_FALSE(game.Start(Content()));
  ScriptRunner runner(game, out_, err_);
  std::istringstream in("frames 2\nstate\n\nframes 1\nstate\nbogus 1\nframes 5\n");
  // Lines from a stream are parsed as they are read, so the four commands before the bad line have
  // already run and printed when it ends the run with 2.
  EXPECT_EQ(runner.RunLines(in), 2);
  EXPECT_EQ(err_.str(), "line 6: bogus 1: unknown command 'bogus' (see docs/automation.md)\n");
  std::istringstream printed(out_.str());
  std::string first, second;
  // A state takes one line of output, so reading line by line gives one JSON object each: after 2
  // frames and after 3.
  std::getline(printed, first);
  std::getline(printed, second);
  EXPECT_EQ(nlohmann::json::parse(first)["frame"], 2);
  EXPECT_EQ(nlohmann::json::parse(second)["frame"], 3);
  EXPECT_EQ(seen_.size(), 3u);  // the lines after the bad one never ran
}

// Covers three exit statuses: 0 for success, 1 when the game cannot start for want of a display,
// and 2 when the command line, the script or the log level is refused beforehand. The starts
// counter shows whether a run got as far as registering the content.
TEST_F(ScriptRunnerTest, TheBinaryChecksItsCommandLineAndScriptBeforeStarting) {
  int starts = 0;
  auto content = [&] {
    ++starts;
    Content()();
  };
  auto run = [&](const std::vector<std::string>& args) { return RunParking(args, {}, content); };
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out_.str().find("--script FILE"), std::string::npos);
  EXPECT_EQ(run({"--version"}), 0);
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(out_.str().rfind("parking ", 0), 0u);
  EXPECT_EQ(run({"--wat"}), 2);
  EXPECT_EQ(err_.str(), "parking: unknown option '--wat' (see --help)\n");
  EXPECT_EQ(run({"--headless", "--script", (dir_ / "missing.script").string()}), 2);
  EXPECT_NE(err_.str().find("cannot read the script"), std::string::npos);

  std::filesystem::create_directories(dir_);
  const auto script = (dir_ / "bad.script").string();
  { std::ofstream(script) << "frames 1\nfrmes 2\n"; }
  EXPECT_EQ(run({"--headless", "--data-dir", dir_.string(), "--script", script}), 2);
  EXPECT_EQ(err_.str(), "line 2: frmes 2: unknown command 'frmes' (see docs/automation.md)\n");
  EXPECT_EQ(starts, 0);

  // Without --headless the game needs a display, and says so in one line when there is none.
  {
    // Copied into strings before unsetenv, because the pointer getenv returns need not stay valid
    // once the environment changes. The values are put back below, since the environment is shared
    // with the other tests in this process.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    const std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(run({"--data-dir", dir_.string()}), 1);
    EXPECT_EQ(err_.str(), "parking: error [app] no display (set DISPLAY or use --headless)\n");
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  }

  { std::ofstream(script) << "frames 4\nexpect frame 4\n"; }
  EXPECT_EQ(run({"--headless", "--data-dir", dir_.string(), "--script", script}), 0) << err_.str();
  // Just this run registered the content; the one without a display stopped before that point.
  EXPECT_EQ(starts, 1);

  // The log level: a bad PARKING_LOG_LEVEL stops before start-up; a level above warning hides
  // the warning that a data folder under a file gets.
  setenv("PARKING_LOG_LEVEL", "chatty", 1);
  EXPECT_EQ(run({"--headless", "--script", script}), 2);
  EXPECT_EQ(err_.str(), "parking: PARKING_LOG_LEVEL needs debug, info, warning or error, not 'chatty' (see --help)\n");
  // Left set, it would make the runs below end with 2 as well.
  unsetenv("PARKING_LOG_LEVEL");
  EXPECT_EQ(starts, 1);
  { std::ofstream(dir_ / "file") << "not a folder"; }
  // A folder cannot be created beneath a regular file, so the store has to warn. The game still
  // runs its script and returns 0.
  const std::string underAFile = (dir_ / "file" / "data").string();
  EXPECT_EQ(run({"--headless", "--data-dir", underAFile, "--script", script}), 0);
  EXPECT_EQ(err_.str().rfind("parking: warning [store] ", 0), 0u) << err_.str();
  // The same run with the level at error: the status stays 0 and the warning is no longer printed.
  EXPECT_EQ(run({"--headless", "--log-level", "error", "--data-dir", underAFile, "--script", script}), 0);
  EXPECT_EQ(err_.str(), "");
}

}  // namespace
