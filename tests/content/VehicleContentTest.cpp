// The five vehicles as the game builds them: their files, their bodies, the roster, and each
// of them driven on the test yard with the keyboard, forwards and backwards, with the driving
// camera's remembered view, the minimap's remembered place and the automation's reports.
#include <gtest/gtest.h>
#include "ScratchDir.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/VehicleDimensions.h"
#include "content/vehicles/DriveTestCourse.h"
#include "content/vehicles/VehicleBodyShape.h"
#include "content/vehicles/VehicleScene.h"
#include "content/vehicles/VehicleDesign.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/StateRegistry.h"
#include "engine/input/Input.h"
#include "engine/minimap/MiniMapController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/CameraHandler.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/vehicles/VehicleManager.h"

using game::CameraHandler;
using game::GameManager;
using game::PreferenceManager;
using game::Vehicle;
using game::VehicleManager;

using namespace content;
using nlohmann::json;

namespace {

// Follows the vehicles from data to driving: design files are loaded and validated, body meshes
// are built from them, and a roster is then run in a scene through engine frames, key changes and
// button taps. The design and body tests need no scene. The scene tests share one global engine,
// which their fixture resets before and after each test. Their usual order is to store
// preferences, call LoadYard, send input, run frames, and then read positions, preferences or
// state reports.
TEST(VehicleDesignTest, TheFiveFilesLoadWithTheirSizesTuningAndPaints) {
  const std::vector<VehicleDesign> designs = LoadVehicleDesigns();
  ASSERT_EQ(designs.size(), 5u);
  std::set<std::string> names;
  // Sets drop duplicates, so a size of 5 at the end proves that no two vehicles share a name, a
  // mass or a model.
  std::set<float> masses;
  std::set<int> models;
  for (const VehicleDesign& s : designs) {
    SCOPED_TRACE(s.name);
    names.insert(s.name);
    masses.insert(s.tuning.mass);
    models.insert(static_cast<int>(s.model));
    EXPECT_EQ(s.paints.size(), 7u);
    // CheckTuning answers with the problem as text, and an empty text means it found none.
    EXPECT_EQ(engine::CheckTuning(s.tuning), "");
    EXPECT_FLOAT_EQ(s.tuning.wheelbase, s.wheelbase) << "fitted to the course's sizes";
    EXPECT_LT(s.tuning.frontTrack, s.width);
    // The courses are checked for a 6.5 m turning circle of the rear axle.
    EXPECT_LE(engine::MinTurningRadius(s.tuning), 6.5f);
  }
  EXPECT_EQ(names.size(), 5u) << "each name keys its own colour";
  EXPECT_EQ(masses.size(), 5u);
  EXPECT_EQ(models.size(), 5u);
}

// Loads altered copies of one good design file. The copies are written to a scratch directory that
// TearDown removes, so the real file is only read.
class VehicleDesignErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ScratchDirFor("parking-vehicle-design");
    std::filesystem::create_directories(dir_);
    std::ifstream in(VehicleDesignPath(2));
    good_ = json::parse(in);
    // The list counts from 0 and the files from 1, so index 1 goes with design file 2. The two
    // must describe the same vehicle, since Problem passes these sizes along with that file.
    sedan_ = LoadVehicleDimensions(VehicleDimensionsPath()).at(1);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The message of loading the sedan's file after `change`, or "" when it loads.
  std::string Problem(const std::function<void(json&)>& change) {
    // Each change works on a fresh copy, so one case's damage cannot leak into the next.
    json doc = good_;
    change(doc);
    const auto file = dir_ / "sedan.json";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is loaded below. A named stream could still be holding the text in
    // its buffer.
    std::ofstream(file) << doc.dump();
    try {
      const VehicleDimensions& d = sedan_;
      LoadVehicleDesign(file, d.number, d.name, static_cast<float>(d.width), static_cast<float>(d.length),
                        static_cast<float>(d.wheelbase), static_cast<float>(d.height));
    } catch (const VehicleDesignError& e) {
      // Only VehicleDesignError becomes a message. Any other exception leaves this function and
      // fails the test.
      return e.what();
    }
    return "";
  }
  std::filesystem::path dir_;
  json good_;
  VehicleDimensions sedan_;
};

TEST_F(VehicleDesignErrorTest, ABrokenFileNamesItselfAndTheField) {
  // The untouched document must load first; otherwise the cases below could be reporting a fault
  // that was there all along.
  EXPECT_EQ(Problem([](json&) {}), "");
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    const char* message;
  };
  // Each entry breaks one thing and names a part of the message that must come back. The large
  // spoke count is 2^32 + 3, which leaves 3 when cut to 32 bits, so the range has to be checked
  // before the value is narrowed.
  const Case cases[] = {
      {"another vehicle's name", [](json& d) { d["name"] = "Coupe"; }, "sedan.json.name"},
      {"an unknown archetype", [](json& d) { d["archetype"] = "tank"; }, "sedan.json.archetype"},
      {"a line break in what it quotes", [](json& d) { d["archetype"] = "ta\nnk"; }, "unknown archetype 'ta\\nnk'"},
      {"a tuning field that does not exist", [](json& d) { d["tuning"]["turbo"] = 2; }, "sedan.json.tuning.turbo"},
      {"a tuning value that is not a number", [](json& d) { d["tuning"]["mass"] = "heavy"; }, "sedan.json.tuning.mass"},
      {"a tuning that cannot drive", [](json& d) { d["tuning"]["mass"] = -5; }, "mass must be above 0"},
      {"six paints", [](json& d) { d["paints"].erase(0); }, "sedan.json.paints: expected 7"},
      {"a colour that is no colour", [](json& d) { d["paints"][3]["colour"] = "#12345"; },
       "sedan.json.paints[3].colour"},
      {"no steering wheel", [](json& d) { d.erase("steeringWheel"); }, "sedan.json.steeringWheel: missing"},
      {"five spokes", [](json& d) { d["steeringWheel"]["spokes"] = 5; }, "sedan.json.steeringWheel.spokes"},
      {"spokes past an int's range, that would wrap to 3", [](json& d) { d["steeringWheel"]["spokes"] = 4294967299LL; },
       "sedan.json.steeringWheel.spokes"},
      {"another format", [](json& d) { d["format"] = 2; }, "sedan.json.format"},
  };
  // The text may stand anywhere in the message. A file that loads gives "", which contains none of
  // the expected texts, so a missed fault fails here.
  for (const Case& c : cases)
    EXPECT_NE(Problem(c.change).find(c.message), std::string::npos) << c.name << ": " << Problem(c.change);
}

TEST(VehicleBodyTest, EachBodyFitsItsOuterSizeAndCarriesItsWheelsLampsAndExhausts) {
  for (const VehicleDesign& s : LoadVehicleDesigns()) {
    SCOPED_TRACE(s.name);
    const VehicleBodyShape shape = MakeVehicleBodyShape(s);
    // Starts with the painted part and grows to take in the glass, trim and chrome, component by
    // component. If paint reaches z = 2.20 and chrome 2.25, the joint box ends at 2.25. The wheels
    // are not included, which is why the ground clearance can be tested on it.
    engine::Bounds all = shape.paint.bounds();
    for (const engine::Mesh* m : {&shape.glass, &shape.trim, &shape.chrome}) {
      all.min = glm::min(all.min, m->bounds().min);
      all.max = glm::max(all.max, m->bounds().max);
    }
    // Allows 2 cm of overhang at each end: a length of 4.5 m gives limits of -2.27 and 2.27.
    EXPECT_GE(all.min.z, -s.length * 0.5f - 0.02f);
    EXPECT_LE(all.max.z, s.length * 0.5f + 0.02f);
    EXPECT_LE(all.max.y, s.height + 0.01f);
    EXPECT_GT(all.min.y, 0.05f) << "the body clears the ground; only the tyres touch it";
    // Mirrors may stand out past the body's width, as on a real car.
    EXPECT_LE(all.max.x, s.width * 0.5f + 0.2f);
    EXPECT_NEAR(all.max.y, s.height, 0.02f) << "the roof (or its rails) makes the height";
    for (const glm::vec3& w : shape.wheelCentres) {
      EXPECT_FLOAT_EQ(w.y, s.tuning.wheelRadius) << "the tyres stand on the ground";
      // Tests the tyre's outer face, not its centre: a centre at x = 0.75 with a 0.2 m wide wheel
      // reaches 0.85, which fits a body 1.8 m wide.
      EXPECT_LE(std::fabs(w.x) + s.tuning.wheelWidth * 0.5f, s.width * 0.5f);
    }
    EXPECT_EQ(shape.headLights.size(), 2u);
    EXPECT_EQ(shape.brakeLights.size(), 2u);
    EXPECT_EQ(shape.reverseLights.size(), 2u);
    EXPECT_FALSE(shape.exhausts.empty());
    EXPECT_GE(shape.colliders.size(), 2u);
  }
}

// --- In a scene ---------------------------------------------------------------------------------

class DrivingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // Has to follow the reset. A test that resets the engine again and then taps buttons sets the
    // size again as well.
    engine::Engine::Get().Service<engine::UiSystem>().SetScreenSize({1280.0f, 720.0f});
  }
  void TearDown() override { engine::Engine::Reset(); }

  // The yard as the play scene (build index 1), with the roster, the driving set and the
  // camera; started and run for a few frames.
  void LoadYard() {
    auto& scenes = engine::Engine::Get().scenes();
    // The scene keeps this builder and runs it on every load of index 1. A reload therefore
    // replaces camera, roster and set, and pointers taken from them earlier must not be used
    // afterwards.
    scenes.Register(1, "yard", [this](engine::Scene&) {
      BuildDriveTestCourse();
      engine::GameObject* cameraObject = engine::GameObject::Create("RCCMainCamera");
      cameraObject->tag = "MainCamera";
      camera = cameraObject->AddComponent<engine::Camera>();
      // Marks the game as already started, so the cars can be driven without going through a menu.
      engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->isGameStarted = true;
      roster = BuildVehicleRoster(true);
      // Comes last because it takes both the camera and the roster built above.
      set = BuildDrivingSet(camera, roster);
    });
    scenes.LoadScene(1);
    Frames(2);
  }
  static void Frames(int n) {
    // Time is simulated in fixed steps of 1/60 s, so results do not depend on how fast the test
    // machine runs.
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
  }
  // Rounds to the nearest frame, so a product just under a whole number does not lose one: 1.5 s
  // is 90 frames and 0.6 s is 36.
  static void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
  static void Key(engine::Key key, bool down) { engine::Input::Service().KeyChange(key, down); }
  // Taps a button as a player would, at its centre on the screen, after checking that it exists,
  // is showing and is not covered. A failed ASSERT leaves only this helper; the calling test
  // carries on.
  void Press(engine::GameObject* root, const char* handler) {
    engine::Button* button = engine::FindButton(root, handler);
    ASSERT_NE(button, nullptr) << handler;
    ASSERT_TRUE(engine::IsShowing(button)) << handler;
    ASSERT_FALSE(engine::IsCovered(button)) << handler;
    engine::Engine::Get().Service<engine::UiInput>().Tap(engine::WindowCenter(*engine::RectOf(button->gameObject())),
                                                         7);
    // Runs a frame after the tap, so callers can check its effect straight away.
    Frames(1);
  }
  engine::VehicleController* Car() const { return roster->SelectedVehicleController(); }
  static json Report(const char* name) { return engine::StateRegistry::Get().Report(name); }

  engine::Camera* camera = nullptr;
  VehicleManager* roster = nullptr;
  DrivingSet set;
};

TEST_F(DrivingSceneTest, TheRosterHoldsFiveDistinctTaggedCarsWithEverythingTheGameReaches) {
  LoadYard();
  ASSERT_EQ(roster->vehicles.size(), 5u);
  std::set<std::string> names;
  for (const Vehicle& v : roster->vehicles) {
    SCOPED_TRACE(v.vehicleName);
    names.insert(v.vehicleName);
    // Must stop the test when it fails, since the lines below go through this reference.
    ASSERT_TRUE(v.vehcile);
    EXPECT_EQ(v.vehcile->tag, "Vehicle");
    auto* c = v.vehcile->GetComponent<engine::VehicleController>();
    ASSERT_NE(c, nullptr);
    // A kinematic body would not be moved by forces, so the car could not drive.
    EXPECT_FALSE(v.vehcile->GetComponent<engine::Rigidbody>()->isKinematic());
    for (const auto& wheel : c->wheelModels) EXPECT_TRUE(wheel);
    EXPECT_EQ(c->headLights.size(), 2u);
    EXPECT_EQ(c->brakeLights.size(), 2u);
    EXPECT_EQ(c->reverseLights.size(), 2u);
    EXPECT_FALSE(c->exhausts.empty());
    EXPECT_EQ(c->engineState(), engine::EngineState::Off) << "the HUD expects a stopped engine";
    EXPECT_TRUE(v.vehcileBody->GetComponent<engine::MeshRenderer>());
    EXPECT_TRUE(v.steeringWheelTexture);
    EXPECT_EQ(v.vehicleColors.size(), 7u);
    EXPECT_EQ(v.vehicleColorsSprites.size(), 7u);
    EXPECT_TRUE(v.vehcile->transform().Find("DriverView"));
  }
  EXPECT_EQ(names.size(), 5u);
  // No vehicle is chosen in this test, so both the camera and the minimap are expected to follow
  // the first one.
  EXPECT_EQ(set.carCamera->target(), &roster->vehicles[0].vehcile->transform());
  EXPECT_EQ(set.miniMap->target.get(), &roster->vehicles[0].vehcile->transform());
}

TEST_F(DrivingSceneTest, EveryCarDrivesForwardsAndBacksUpWithTheKeyboard) {
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE("vehicle " + std::to_string(number));
    // Every car gets a new engine and yard. The choice is stored after the reset and before
    // LoadYard, because the roster is built during the load.
    engine::Engine::Reset();
    PreferenceManager::SetVehicleSelected(number);
    LoadYard();
    engine::VehicleController* car = Car();
    ASSERT_TRUE(car->gameObject()->activeSelf());
    roster->StartEngine();
    // The engine passes through a starting state first, so the car is given 90 frames to reach
    // Running before a key is pressed.
    Seconds(1.5f);
    ASSERT_EQ(car->engineState(), engine::EngineState::Running);
    const glm::vec3 start = car->transform().position();
    Key(engine::Key::Up, true);
    Seconds(2.5f);
    Key(engine::Key::Up, false);
    const glm::vec3 ahead = car->transform().position();
    // Forward travel lowers z: from a start at z = 0 the car must have got below -5.
    EXPECT_LT(ahead.z, start.z - 5.0f) << "forwards is -Z";
    EXPECT_NEAR(ahead.x, start.x, 0.5f);
    EXPECT_GT(car->speedKmh(), 10.0f);
    // Held down, the brake stops the car and then backs it up.
    Key(engine::Key::Down, true);
    // The car rolls on while braking, so its turning point is found as the smallest z seen. If the
    // key goes down at -12 and the car stops at -15, it must end above -13 to count as having
    // backed up.
    float furthest = ahead.z;
    for (int f = 0; f < 5 * 60; ++f) {
      Frames(1);
      furthest = std::min(furthest, car->transform().position().z);
    }
    // Gear and speed are read while the key is still held; it is released only after these checks.
    EXPECT_EQ(car->gear(), -1);
    EXPECT_LT(car->speedKmh(), -2.0f) << "backing up";
    EXPECT_GT(car->transform().position().z, furthest + 2.0f) << "it came back towards the start";
    Key(engine::Key::Down, false);
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.1f) << "on its wheels";
  }
}

TEST_F(DrivingSceneTest, TheSnapshotReportsTheVehicleAndTheCamera) {
  // Both preferences are stored before the yard is built, and SetVehicleControls is then called to
  // put the stored control scheme into effect.
  PreferenceManager::SetVehicleSelected(4);
  PreferenceManager::SetVehicleControls(1);
  LoadYard();
  roster->SetVehicleControls();
  json vehicle = Report("vehicle");
  ASSERT_TRUE(vehicle.is_object());
  EXPECT_EQ(vehicle["number"], 4);
  EXPECT_EQ(vehicle["name"], "Pickup");
  EXPECT_EQ(vehicle["engine"], false);
  EXPECT_EQ(vehicle["engineState"], "off");
  EXPECT_EQ(vehicle["headlights"], false);
  EXPECT_EQ(vehicle["controls"],
            (json{{"mobileControls", true}, {"steeringWheelControl", true}, {"tiltSteering", false}}));
  EXPECT_NEAR(vehicle["yaw"].get<double>(), 0.0, 0.5);
  EXPECT_EQ(vehicle["position"].size(), 3u);
  roster->StartEngine();
  Frames(1);
  // The report's "engine" is already true while the engine is still starting; "engineState" tells
  // the two apart.
  EXPECT_EQ(Report("vehicle")["engine"], true);
  EXPECT_EQ(Report("vehicle")["engineState"], "starting");

  json view = Report("camera");
  EXPECT_EQ(view["mode"], "Chase");
  EXPECT_EQ(view["view"], 0);
  EXPECT_FLOAT_EQ(view["fov"].get<float>(), set.carCamera->chaseFieldOfView);
}

TEST_F(DrivingSceneTest, TheVehicleIsNotReportedOutsideThePlayScene) {
  auto& scenes = engine::Engine::Get().scenes();
  scenes.Register(0, "showroom", [](engine::Scene&) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>()->fieldOfView = 42.0f;
    BuildVehicleRoster(false, GarageSpots());
  });
  scenes.LoadScene(0);
  Frames(1);
  // A roster exists in this scene too, so it is the scene, not a lack of vehicles, that makes the
  // report null.
  EXPECT_TRUE(Report("vehicle").is_null());
  // With no driving camera and no rig there is no mode or view to report, but the field of view is
  // still read from the plain camera.
  EXPECT_EQ(Report("camera"), (json{{"mode", nullptr}, {"fov", 42.0}, {"view", nullptr}}));
  // With the menu's camera rig, its mode.
  auto* rig = engine::GameObject::Create("rig")->AddComponent<CameraHandler>();
  // The rig is switched off, yet the mode set in its field must still be reported.
  rig->SetEnabled(false);
  rig->camera = CameraHandler::kGarageMode;
  Frames(1);
  EXPECT_EQ(Report("camera")["mode"], "GARAGE");
}

TEST_F(DrivingSceneTest, TheDrivingViewStartsFromTheStoredOneAndTheButtonStepsOn) {
  struct Case {
    // INT_MIN stands for nothing stored: the setter is then not called at all.
    int stored;
    // The first entry is the view right after loading; each later one follows one more press of
    // the button.
    std::vector<int> views;
  };
  // View 1 is passed over. The button steps from 0 to 2 and from 4 back to 0, and a stored 1 opens
  // as 2, so {1, {2, 3}} means 2 on loading and 3 after one press.
  const Case cases[] = {{INT_MIN, {0, 2, 3, 4, 0}}, {1, {2, 3}}, {3, {3, 4}}, {4, {4, 0, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Engine::Reset();
    engine::Engine::Get().Service<engine::UiSystem>().SetScreenSize({1280.0f, 720.0f});
    if (c.stored != INT_MIN) PreferenceManager::SetCameraAngle(c.stored);
    LoadYard();
    for (size_t i = 0; i < c.views.size(); ++i) {
      if (i > 0) Press(set.rccCanvas, "ChangeCamera");
      EXPECT_EQ(static_cast<int>(set.carCamera->view()), c.views[i]) << "step " << i;
      // Holds before the first press as well: a stored 1 must read back as 2 once the yard has
      // loaded.
      EXPECT_EQ(PreferenceManager::CameraAngle(), c.views[i]);
      EXPECT_EQ(Report("camera")["view"], c.views[i]);
    }
  }
}

TEST_F(DrivingSceneTest, TheMinimapComesBackWhereItWasLeft) {
  LoadYard();
  // Looks the panel up through set on each call, so after the reload below it reads the new
  // minimap and not the old one.
  auto panel = [this] { return set.miniMap->miniMap->transform().position(); };
  EXPECT_EQ(panel(), set.miniMap->inTransform->position()) << "in view with nothing stored";
  Press(set.miniMapCanvas, "OnMiniMapMoveButtonClick");
  // The new place is stored at the press, before the slide has finished.
  EXPECT_EQ(PreferenceManager::MiniMap(), 0);
  Seconds(0.6f);
  // An exact comparison: after 36 frames the slide must have ended on the target itself, not
  // merely close to it.
  EXPECT_EQ(panel(), set.miniMap->outTransform->position());
  // Press() fails if the button itself slid out of reach.
  Press(set.miniMapCanvas, "OnMiniMapMoveButtonClick");
  EXPECT_EQ(PreferenceManager::MiniMap(), 1);
  // Leaves 0 stored, so the reload has the panel's outer place to restore.
  Press(set.miniMapCanvas, "OnMiniMapMoveButtonClick");

  // The next level starts with the panel already out, without a slide.
  engine::Engine::Get().scenes().LoadScene(1);
  Frames(1);
  EXPECT_EQ(PreferenceManager::MiniMap(), 0);
  // Only one frame has run since the load, too few for the slide seen above, so the panel must
  // have been placed there directly.
  EXPECT_EQ(panel(), set.miniMap->outTransform->position());
}

}  // namespace
