// The parking sensors and the bay guide: the beep rule, which bumper senses, the swept box that
// sees only obstacles, the guide's reading, and both on the real HUD of a played level.
#include <cmath>

#include "PlayFixture.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioManager.h"
#include "game/levels/BayGuide.h"
#include "game/levels/BayGuidePanel.h"
#include "game/levels/ParkingSensors.h"
#include "game/screens/GameScreen.h"

using game::BayGuide;
using game::BayGuidePanel;
using game::ParkingSensors;
using Bumpers = game::ParkingSensors::Bumpers;

namespace {

// Gives a test an empty scene to build its own objects in. The rule tests need no scene: they feed
// tables of distances, speeds and gears to static functions. The sweep and guide tests call this
// first, place boxes or a car, and compare the measured distances and angles with sums done by
// hand. The HUD tests use a real level instead, where the sensors, the beep source and the guide
// panel have to agree about one parked car.
void FreshScene() {
  engine::Engine::Reset();
  engine::Engine::Get().scenes().Register(0, "empty", [](engine::Scene&) {});
  engine::Engine::Get().scenes().LoadScene(0);
  engine::Engine::Get().Frame(1 / 60.0f);
}

TEST(ParkingSensorsRules, TheBeepsQuickenAsTheObstacleNearsAndTurnSteadyAtTheLast) {
  struct Case {
    std::optional<float> distance;
    std::optional<float> interval;
  };
  // Between 2.5 m and 0.3 m the interval falls on a straight line from 0.8 s towards 0.1 s. At 1.0
  // m that is 0.1 + 0.7 * (0.7 / 2.2) = 0.3227. From 0.3 m inwards it drops to 0, a steady tone,
  // while no value means silence: nothing sensed, too far away, or a distance that is not a
  // number.
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {9.0f, std::nullopt},
      {2.51f, std::nullopt},
      {2.5f, 0.8f},
      {2.0f, 0.6409f},
      {1.0f, 0.3227f},
      {0.5f, 0.1636f},
      {0.31f, 0.1032f},
      {0.3f, 0.0f},
      {0.05f, 0.0f},
      {0.0f, 0.0f},
      {std::nanf(""), std::nullopt},
  };
  for (const Case& c : cases) {
    // The trace prints -1 for a case without a distance.
    SCOPED_TRACE(c.distance ? *c.distance : -1.0f);
    const std::optional<float> got = ParkingSensors::BeepInterval(c.distance);
    // Stops the test on a mismatch, so whenever a result is present below, the expected value is
    // there to be read too.
    ASSERT_EQ(got.has_value(), c.interval.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.interval, 1e-3f);
    }
  }
  // Never slower for a nearer obstacle.
  float last = 1.0f;
  // Steps of 1 cm through the whole range. Each of them must give an interval, since the result is
  // read without a check, and the small margin below only allows for float rounding.
  for (float d = 2.5f; d > 0.0f; d -= 0.01f) {
    const float now = *ParkingSensors::BeepInterval(d);
    EXPECT_LE(now, last + 1e-6f) << d;
    last = now;
  }
}

TEST(ParkingSensorsRules, TheLeadingBumperSensesAndTheSensorsSleepAboveWalkingPaceOrWithTheEngineOff) {
  struct Case {
    bool engine, reverse;
    float kmh;
    Bumpers expected;
  };
  // Out of reverse, up to 0.9 km/h either way counts as standing and senses both ends. Forward,
  // 5.9 still senses and 6.0 does not. Reverse gear chooses the rear even at a standstill and
  // still senses at 12 km/h. With the engine off nothing senses.
  const Case cases[] = {
      {false, false, 0.0f, Bumpers::None},         {false, true, -2.0f, Bumpers::None},
      {true, false, 0.0f, Bumpers::Both},          {true, false, 0.9f, Bumpers::Both},
      {true, false, -0.9f, Bumpers::Both},         {true, false, 3.0f, Bumpers::Front},
      {true, false, 5.9f, Bumpers::Front},         {true, false, 6.0f, Bumpers::None},
      {true, false, 40.0f, Bumpers::None},         {true, true, 0.0f, Bumpers::Rear},
      {true, true, -12.0f, Bumpers::Rear},         {true, false, -3.0f, Bumpers::Rear},  // rolling back
      {true, false, std::nanf(""), Bumpers::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.engine << c.reverse << " " << c.kmh);
    EXPECT_EQ(ParkingSensors::LeadingBumpers(c.engine, c.reverse, c.kmh), c.expected);
  }
}

// A car-shaped pair of colliders (4.4 m long, 1.8 m wide) and what stands around it, turned
// by `yaw` as a whole.
class SensorCastTest : public ::testing::Test {
 protected:
  // Removes the objects made by Build, so the pointers kept in the fixture are not to be used
  // after the test.
  void TearDown() override { engine::Engine::Reset(); }

  engine::GameObject* Box(const std::string& name, const std::string& tag, glm::vec3 at, glm::vec3 size,
                          bool trigger = false) {
    engine::GameObject* go = engine::GameObject::Create(name, &world->transform());
    go->tag = tag;
    go->transform().SetLocalPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Lifts the collider by half its height, so the given position is the middle of its underside:
    // the ground, 1 m thick and placed at -1, has its top at 0.
    box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box->SetIsTrigger(trigger);
    return go;
  }
  // Everything hangs under one parent that is turned and moved away from the origin. Positions are
  // given in its frame, so the expected distances are the same for every yaw, and a sweep along
  // fixed world axes would miss them.
  void Build(float yaw) {
    world = engine::GameObject::Create("World");
    world->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    world->transform().SetPosition({3.0f, 0.0f, -2.0f});
    car = engine::GameObject::Create("Car", &world->transform());
    car->tag = "Vehicle";
    // Two boxes, each 2.2 m long and centred 1.1 m from the middle, reach from -2.2 to 2.2
    // together. Their height runs from 0.75 - 0.55 = 0.2 to 1.3.
    for (float z : {-1.1f, 1.1f}) {
      engine::GameObject* part = engine::GameObject::Create("Collider", &car->transform());
      auto* box = part->AddComponent<engine::BoxCollider>();
      box->SetCenter({0.0f, 0.75f, z});
      box->SetSize({1.8f, 1.1f, 2.2f});
    }
    // The centre probe: a trigger, left out of the footprint.
    auto* probe = engine::GameObject::Create("Probe", &car->transform())->AddComponent<engine::BoxCollider>();
    probe->SetIsTrigger(true);
    // Tall enough to show up if it were counted: it reaches 1.5 m, while the footprint's top is
    // expected at 1.3.
    probe->SetSize({0.2f, 3.0f, 0.2f});
    Box("Ground", "Untagged", {0.0f, -1.0f, 0.0f}, {60.0f, 1.0f, 60.0f});
    // Ahead (forward is -z): the bay's trigger and an untagged marker nearer than a cone
    // standing off the centre line, within the car's width.
    Box("Bay", "Untagged", {0.0f, 0.0f, -3.0f}, {3.0f, 1.2f, 6.0f}, true);
    Box("LevelPassedCube", "LevelPassedCube", {0.0f, 0.0f, -2.6f}, {0.6f, 0.1f, 0.6f}, true);
    // A solid box whose near face is only 0.15 m ahead of the bumper. If its missing tag were
    // overlooked, the front would read 0.15 instead of the cone's 1.5.
    Box("Marker", "Untagged", {0.0f, 0.0f, -2.5f}, {0.3f, 0.3f, 0.3f});
    // It covers x from 0.5 to 0.9, inside the car's half width of 0.9, so a single ray down the
    // middle would miss it while a box as wide as the car meets it.
    Box("Cone", "Obstacle", {0.7f, 0.0f, -3.9f}, {0.4f, 0.7f, 0.4f});
    // Behind: a wall 1.2 m from the rear bumper; beside: a parked car off the sides.
    Box("Wall", "Obstacle", {0.0f, 0.0f, 2.2f + 1.2f + 0.1f}, {4.0f, 1.5f, 0.2f});
    // Its side is 1.3 m from the centre line, 0.4 m from the car and so nearer than the cone or
    // the wall. It must not count, because it lies in the path of neither bumper.
    Box("Parked", "Obstacle", {2.2f, 0.0f, 0.0f}, {1.8f, 1.4f, 4.4f});
    engine::Engine::Get().Frame(1 / 60.0f);
  }
  engine::GameObject* world = nullptr;
  engine::GameObject* car = nullptr;
};

TEST_F(SensorCastTest, TheSweptBumpersSeeOnlyObstaclesAheadOfTheLeadingBumper) {
  for (float yaw : {0.0f, 37.0f, -120.0f}) {
    SCOPED_TRACE(yaw);
    FreshScene();
    Build(yaw);
    const std::optional<ParkingSensors::Footprint> footprint = ParkingSensors::FootprintOf(*car);
    ASSERT_TRUE(footprint);
    // The footprint is in the car's own frame, so these numbers hold for each yaw.
    EXPECT_NEAR(footprint->min.z, -2.2f, 1e-4f);
    EXPECT_NEAR(footprint->max.z, 2.2f, 1e-4f);
    EXPECT_NEAR(footprint->max.x - footprint->min.x, 1.8f, 1e-4f) << "the probe is left out";
    EXPECT_NEAR(footprint->max.y, 1.3f, 1e-4f);

    // The cone's near face is 3.7 m from the origin: 1.5 m from the front bumper.
    const std::optional<float> front = ParkingSensors::Sense(*car, *footprint, Bumpers::Front);
    ASSERT_TRUE(front) << "the marker, the bay and the cube are looked through";
    EXPECT_NEAR(*front, 1.5f, 0.02f);
    const std::optional<float> rear = ParkingSensors::Sense(*car, *footprint, Bumpers::Rear);
    ASSERT_TRUE(rear);
    EXPECT_NEAR(*rear, 1.2f, 0.02f);
    EXPECT_NEAR(*ParkingSensors::Sense(*car, *footprint, Bumpers::Both), 1.2f, 0.02f) << "the nearer of the two";
    EXPECT_FALSE(ParkingSensors::Sense(*car, *footprint, Bumpers::None));
  }
  // Out of range: the wall moved 3 m back, the cone taken away.
  engine::GameObject::Find("Wall")->transform().SetLocalPosition({0.0f, 0.0f, 6.5f});
  // Without the cone only the looked-through boxes are left ahead. Behind, the wall's near face is
  // now at 6.4, which is 4.2 m from the bumper and past the 2.5 m at which the beeps begin.
  engine::GameObject::Destroy(engine::GameObject::Find("Cone"));
  engine::Engine::Get().Frame(1 / 60.0f);
  const auto footprint = ParkingSensors::FootprintOf(*car);
  EXPECT_FALSE(ParkingSensors::Sense(*car, *footprint, Bumpers::Both));
}

TEST(BayGuideReading, TheOffsetIsFromTheSpotAndTheAngleFromTheBaysLengthEitherWayRound) {
  FreshScene();
  engine::GameObject* bay = engine::GameObject::Create("Bay");
  bay->transform().SetPosition({10.0f, 0.0f, 5.0f});
  bay->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  engine::GameObject* car = engine::GameObject::Create("Car");
  // The spot is 0.25 m above the bay and the car, yet an offset of 0 is expected on it, so height
  // must not count towards the distance.
  const glm::vec3 spot(10.0f, 0.25f, 5.0f);
  struct Case {
    glm::vec3 local;  // the car's place in the bay's frame
    float yaw;        // the car's yaw against the bay's
    float offset, angle, heading;
  };
  // The third row is offset by the root of 0.3 squared plus 0.4 squared, which is 0.5. The angle
  // folds at a quarter turn, so 175 reads as 5 and 100 as 80. The heading keeps the full turn,
  // with the sign opposite to the car's yaw.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},       {{0.0f, 0.0f, 0.8f}, 4.0f, 0.8f, 4.0f, -4.0f},
      {{0.3f, 0.0f, -0.4f}, -4.0f, 0.5f, 4.0f, 4.0f},     {{0.0f, 0.0f, 0.0f}, 180.0f, 0.0f, 0.0f, 180.0f},
      {{0.0f, 0.0f, 0.0f}, 175.0f, 0.0f, 5.0f, -175.0f},  {{0.0f, 0.0f, 0.0f}, 90.0f, 0.0f, 90.0f, -90.0f},
      {{0.0f, 0.0f, 0.0f}, -100.0f, 0.0f, 80.0f, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local.x << "," << c.local.z << " yaw " << c.yaw);
    car->transform().SetPosition(bay->transform().TransformPoint(c.local));
    // The bay itself is turned by 30 degrees, so the yaw of the case is added to that.
    car->transform().SetEulerAngles({0.0f, 30.0f + c.yaw, 0.0f});
    const BayGuide::Reading r = BayGuide::Measure(bay->transform(), spot, car->transform());
    EXPECT_NEAR(r.offset, c.offset, 1e-4f);
    EXPECT_NEAR(r.angle, c.angle, 1e-3f);
    // Compared as angles on a circle, so -180 and 180 count as equal.
    EXPECT_NEAR(std::remainder(r.heading - c.heading, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(r.local.x, c.local.x, 1e-4f);
    // The reading's place is flat: its second component holds the distance along the bay's z axis.
    EXPECT_NEAR(r.local.y, c.local.z, 1e-4f);
  }
  BayGuide::Reading r;
  // Shown with one decimal for the metres and whole degrees: 0.84 becomes 0.8, and 3.6 becomes 4.
  r.offset = 0.84f;
  r.angle = 3.6f;
  EXPECT_EQ(BayGuidePanel::Format(r), "0.8 m \u00b7 4\u00b0");
  engine::Engine::Reset();
}

// Level 25 ends reversed into a bay with a wall behind it: the car put on the spot has the
// wall just over a metre behind its rear bumper.
constexpr int kReverseBayLevel = 25;
// Each test starts from a level just begun, with the car on its start and the engine running. The
// accessors reach the parts of the play screen that the level's own HUD uses.
class SensorsHudTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    StartLevel(kReverseBayLevel);
    // With the engine off no bumper senses, so without this line the bar would stay hidden on the
    // spot too.
    controller()->SetEngineRunning(true);
    Frames(2);
  }
  static game::GameScreen& screen() { return *ui().Screen(game::GameScreens::GamePlayScreen); }
  static ParkingSensors& sensors() { return *screen().gameObject()->GetComponent<ParkingSensors>(); }
  static BayGuidePanel& panel() { return *screen().gameObject()->GetComponent<BayGuidePanel>(); }
  static engine::AudioSource& sensorSource() { return *game::AudioManager::Instance()->sensorAudioSource; }
};

TEST_F(SensorsHudTest, OnTheSpotTheBarShowsTheWallBehindAndTheGuideReadsZero) {
  EXPECT_FALSE(sensors().bar->activeSelf()) << "nothing in range at the start";
  EXPECT_FALSE(panel().panel->activeSelf()) << "outside the bay";
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  Frames(3);
  // The car stands out of reverse, so both ends sense, and the distance below is that of the
  // nearer obstacle, the wall.
  EXPECT_EQ(sensors().bumpers(), Bumpers::Both);
  ASSERT_TRUE(sensors().distance());
  EXPECT_NEAR(*sensors().distance(), 1.07f, 0.05f);
  EXPECT_TRUE(sensors().bar->activeSelf());
  // The 1.07 m measured above, rounded to one decimal.
  EXPECT_EQ(sensors().barText->text, "1.1 m");
  EXPECT_EQ(sensors().barFill->color, sensors().middleColor);
  EXPECT_TRUE(sensorSource().isPlaying()) << "the first beep comes at once";
  EXPECT_EQ(sensorSource().clip(), game::AudioManager::Instance()->SensorBeepAudio);

  EXPECT_TRUE(panel().showing());
  EXPECT_TRUE(panel().panel->activeSelf());
  EXPECT_EQ(panel().readout->text, "0.0 m \u00b7 0\u00b0");
  // Moved 0.8 m along the bay and turned 4 degrees: the reading follows.
  engine::GameObject* area = course(kReverseBayLevel).parkingArea;
  // The shift is turned from the bay's frame into the world, so it runs along the bay's length
  // whichever way the bay faces.
  const glm::vec3 at = vehicle()->transform().position() + area->transform().TransformDirection({0, 0, 0.8f});
  PlaceVehicle(at, vehicle()->transform().eulerAngles().y + 4.0f);
  Frames(2);
  EXPECT_EQ(panel().readout->text, "0.8 m \u00b7 4\u00b0");
  // Back on the start: out of the bay, the guide hides.
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Start), "");
  Frames(3);
  EXPECT_FALSE(panel().panel->activeSelf());
  EXPECT_FALSE(BayGuidePanel::Current()->inBay());
  EXPECT_FALSE(sensors().bar->activeSelf());
}

TEST_F(SensorsHudTest, WithEffectsOffTheSensorsStillShowButNeverSound) {
  // Set before the car reaches the spot, so no beep can have started while effects were still on.
  game::PreferenceManager::SetSFX("OFF");
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  Run(1.5f);
  EXPECT_TRUE(sensors().bar->activeSelf());
  // At about 1.07 m the interval is 0.1 + 0.77 * 0.318, or roughly 0.35 s. Four of those fit into
  // the 1.5 s run, which leaves some room above the three asked for.
  EXPECT_GE(sensors().beeps(), 3) << "the rule ran";
  EXPECT_FALSE(sensorSource().isPlaying());
  // The source was not even given the beep, so this is more than a clip that has finished playing.
  EXPECT_EQ(sensorSource().clip(), nullptr);
}

TEST_F(SensorsHudTest, AFailedLevelPutsTheSensorsToSleepAndHidesTheGuide) {
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  Frames(3);
  // The guide has to be up first, otherwise finding it hidden at the end would prove nothing.
  ASSERT_TRUE(panel().showing());
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
  Frames(3);
  ASSERT_TRUE(game::GameManager::Instance()->isLevelFailed);
  // Struck against an obstacle, the car would still have something in range; it is the failed
  // level that switches the sensors off.
  EXPECT_FALSE(sensors().active());
  EXPECT_FALSE(sensors().bar->activeSelf());
  EXPECT_FALSE(panel().panel->activeSelf());
}

}  // namespace
