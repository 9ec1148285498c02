// The Bullet world on its own: fixed stepping, contact begins and ends, sensors, kinematic
// moves, rays, determinism and the finite-value guard.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SolidVehicleRaycaster.h"

namespace engine {
namespace {

// Takes half extents, so a half of 0.5 makes a 1 m cube. The key is what contact events and ray
// hits report, and position is the shape's offset within its body, not a place in the world.
ShapeDef Box(glm::vec3 half, uint64_t key, glm::vec3 position = glm::vec3(0.0f)) {
  ShapeDef s = DefaultShapeDef();
  s.type = ShapeType::Box;
  s.halfExtents = half;
  s.key = key;
  s.position = position;
  return s;
}

// The centre lies at y = -0.5 with a half height of 0.5, so the top surface is at y = 0 and a 1 m
// cube at rest on it has its centre at y = 0.5. Many of the heights expected below rest on this.
BodyId Ground(PhysicsWorld& world, uint64_t key = 1) {
  BodyDef def = DefaultBodyDef();
  def.position = {0.0f, -0.5f, 0.0f};
  ShapeDef shape = Box({50.0f, 0.5f, 50.0f}, key);
  return world.CreateBody(def, {&shape, 1});
}

// A 1 m cube, with position as its centre. In all other settings it keeps the defaults, damping
// included, so tests that need exact velocities must clear the damping themselves.
BodyId DynamicBox(PhysicsWorld& world, glm::vec3 position, uint64_t key, float mass = 1.0f) {
  BodyDef def = DefaultBodyDef();
  def.type = BodyType::Dynamic;
  def.position = position;
  def.mass = mass;
  ShapeDef shape = Box(glm::vec3(0.5f), key);
  return world.CreateBody(def, {&shape, 1});
}

struct Counts {
  int begins = 0;
  int ends = 0;
};

// Matches the pair in either order, because callers name two keys without knowing which of them
// the event holds as A. Events of other pairs are passed over.
Counts CountFor(const std::vector<ContactEvent>& events, uint64_t a, uint64_t b) {
  Counts c;
  for (const ContactEvent& e : events)
    if ((e.keyA == a && e.keyB == b) || (e.keyA == b && e.keyB == a))
      (e.kind == ContactEvent::Kind::Begin ? c.begins : c.ends)++;
  return c;
}

// Runs frames of 1/60 s and keeps every event they produce.
std::vector<ContactEvent> RunFrames(PhysicsWorld& world, int frames) {
  std::vector<ContactEvent> all;
  for (int i = 0; i < frames; ++i) {
    world.Advance(1.0f / 60.0f);
    // The queue is drained after each frame, so the result keeps the order in which events arose
    // and nothing is left over for a later TakeEvents. It also picks up events queued before the
    // call, once the first frame has run.
    for (const ContactEvent& e : world.TakeEvents()) all.push_back(e);
  }
  return all;
}

// The expected counts follow from a fixed step of 1/120 s: 60 frames of 1/60 s are 120 steps, and
// 4 frames of 1/240 s add up to 1/60 s, which is 2 steps. One call runs 8 steps at the most.
TEST(PhysicsWorld, AdvanceRunsWholeFixedStepsOfGameTimeAndDropsWhatACapSkips) {
  struct Case {
    float dt;
    int calls;
    uint64_t expectedSteps;
  };
  const Case cases[] = {
      {1.0f / 60.0f, 60, 120},  // the window's frame: two steps each, no drift over a second
      {1.0f / 240.0f, 4, 2},    // short frames add up
      {0.0f, 10, 0},            // a time scale of 0 freezes the world
      {1.0f, 1, 8},             // a stall runs the cap of steps ...
      {1.0f, 2, 16},            // ... and drops the rest instead of carrying it on
  };
  for (const Case& c : cases) {
    // Each case gets a new world, so the step count starts at zero and no unspent time from the
    // case before is carried in.
    PhysicsWorld world;
    for (int i = 0; i < c.calls; ++i) world.Advance(c.dt);
    EXPECT_EQ(world.stepCount(), c.expectedSteps) << "dt " << c.dt << " x" << c.calls;
  }
}

TEST(PhysicsWorld, ZeroGameTimeLeavesFallingBodiesWhereTheyAre) {
  PhysicsWorld world;
  BodyId box = DynamicBox(world, {0, 5, 0}, 2);
  RunFrames(world, 10);
  // Taken after ten frames, when the box is already moving, so a single further step would change
  // it and the exact comparison below would fail.
  const glm::vec3 before = world.GetPosition(box);
  for (int i = 0; i < 30; ++i) world.Advance(0.0f);
  EXPECT_EQ(world.GetPosition(box), before);
  // Proves that the box had fallen at all; without this the equality above would also hold in a
  // world where nothing moves.
  EXPECT_LT(before.y, 5.0f);
}

TEST(PhysicsWorld, ABoxDroppedOnTheGroundBeginsOneContactAndEndsNoneWhileResting) {
  PhysicsWorld world;
  Ground(world, 1);
  // The bottom of the box starts at 1.5 m. Under a gravity of about 9.8 m/s² it lands at roughly
  // sqrt(2 * 9.8 * 1.5) = 5.4 m/s, which leaves room for the bound of 4 m/s below.
  BodyId box = DynamicBox(world, {0.0f, 2.0f, 0.0f}, 2, 5.0f);
  std::vector<ContactEvent> events = RunFrames(world, 60 * 4);
  const Counts c = CountFor(events, 1, 2);
  EXPECT_EQ(c.begins, 1);
  EXPECT_EQ(c.ends, 0);
  EXPECT_NEAR(world.GetPosition(box).y, 0.5f, 0.02f);
  EXPECT_TRUE(world.IsTouching(1, 2));
  // Fatal on failure, because events[0] is read next. It also shows that no event of another pair
  // turned up in the four seconds.
  ASSERT_EQ(events.size(), 1u);
  // keyA is the ground: the normal points from the box (B) towards it, and the velocity of
  // the box relative to the ground is the one it landed with, not the one the solver left.
  EXPECT_LT(events[0].normal.y, -0.9f);
  EXPECT_LT(events[0].relativeVelocity.y, -4.0f);
}

TEST(PhysicsWorld, ABodyDrivingThroughASensorBeginsAndEndsOnceWithoutBeingDeflected) {
  PhysicsWorld world;
  // With no gravity and no damping, only a push from the sensor could change the car's velocity,
  // so the velocity checks at the end can ask for the starting values.
  world.SetGravity(glm::vec3(0.0f));
  BodyDef area = DefaultBodyDef();
  ShapeDef volume = Box({1.0f, 1.0f, 1.0f}, 10);
  volume.isSensor = true;
  world.CreateBody(area, {&volume, 1});

  BodyDef carDef = DefaultBodyDef();
  carDef.type = BodyType::Dynamic;
  carDef.mass = 1400.0f;
  carDef.position = {-5.0f, 0.0f, 0.0f};
  carDef.linearVelocity = {5.0f, 0.0f, 0.0f};
  carDef.linearDamping = 0.0f;
  // The car is 2 m long and so is the sensor. At 5 m/s from x = -5 they overlap from car centre x
  // = -2 (after 0.6 s) to x = 2 (after 1.4 s), and three seconds carry the car on to x = 10.
  ShapeDef carShape = Box({1.0f, 0.5f, 0.5f}, 20);
  BodyId car = world.CreateBody(carDef, {&carShape, 1});

  std::vector<ContactEvent> events = RunFrames(world, 60 * 3);
  const Counts c = CountFor(events, 10, 20);
  EXPECT_EQ(c.begins, 1);
  EXPECT_EQ(c.ends, 1);
  EXPECT_FLOAT_EQ(world.GetLinearVelocity(car).x, 5.0f);
  EXPECT_FLOAT_EQ(world.GetLinearVelocity(car).y, 0.0f);
  EXPECT_GT(world.GetPosition(car).x, 5.0f);
}

// The contact pools are sized to a course; a world with more contacts than they hold goes on
// from the heap, and every contact still begins.
TEST(PhysicsWorld, MoreContactsThanThePoolsHoldAllBegin) {
  PhysicsWorld world;
  Ground(world, 1);
  // Twenty columns by fifteen rows, 2 m apart, so the 1 m cubes never meet one another and each
  // has the ground as its one partner. All of them stand well within the ground's 50 m half
  // extents.
  constexpr int kBoxes = 300;
  for (int i = 0; i < kBoxes; ++i)
    DynamicBox(world, {static_cast<float>(i % 20) * 2.0f - 20.0f, 0.6f, static_cast<float>(i / 20) * 2.0f - 15.0f},
               static_cast<uint64_t>(100 + i));
  // The boxes start 0.1 m above the ground, a fall of about 0.14 s, and ten frames last 0.17 s,
  // just enough for all of them to land.
  const std::vector<ContactEvent> events = RunFrames(world, 10);
  int begins = 0;
  for (int i = 0; i < kBoxes; ++i) begins += CountFor(events, 1, static_cast<uint64_t>(100 + i)).begins;
  EXPECT_EQ(begins, kBoxes);
}

TEST(PhysicsWorld, DestroyingABodyEndsItsContactsAtOnceEvenWithTimeStopped) {
  PhysicsWorld world;
  BodyId ground = Ground(world, 1);
  BodyId box = DynamicBox(world, {0.0f, 0.6f, 0.0f}, 2);
  // RunFrames also takes the begin event out of the queue, so whatever is found after the
  // destruction was put there by it.
  RunFrames(world, 30);
  ASSERT_TRUE(world.IsTouching(1, 2));

  world.DestroyBody(box);
  EXPECT_FALSE(world.IsValid(box));
  // No Advance stands between the destruction and this read: DestroyBody itself has to queue the
  // end, or a listener in a paused world would keep a contact with a body that is gone.
  std::vector<ContactEvent> events = world.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ContactEvent::Kind::End);
  EXPECT_EQ(events[0].keyA, 1u);
  // The event still names the surviving body by its id, so a listener can tell who lost the
  // contact.
  EXPECT_EQ(events[0].bodyA, ground);
  // No second end later.
  events = RunFrames(world, 10);
  EXPECT_TRUE(events.empty());

  // The slot is reused under a new generation; the old id stays stale.
  BodyId again = DynamicBox(world, {0.0f, 0.6f, 0.0f}, 3);
  // Only the index is compared. The ids as a whole must differ, otherwise the stale id would reach
  // the new body.
  EXPECT_EQ(again.index, box.index);
  EXPECT_FALSE(world.IsValid(box));
  EXPECT_TRUE(world.IsValid(again));
}

TEST(PhysicsWorld, RebuildingABodyWithTheSameKeysKeepsItsContactsRunning) {
  PhysicsWorld world;
  Ground(world, 1);
  BodyDef def = DefaultBodyDef();
  def.type = BodyType::Dynamic;
  // Set down exactly at its resting height, so the contact is settled after half a second and the
  // begin event has been drained.
  def.position = {0.0f, 0.5f, 0.0f};
  ShapeDef shape = Box(glm::vec3(0.5f), 2);
  BodyId box = world.CreateBody(def, {&shape, 1});
  RunFrames(world, 30);
  ASSERT_TRUE(world.IsTouching(1, 2));

  // Kept as a raw pointer to compare with after the rebuilds. Replacing the Bullet object instead
  // of changing it in place would leave any holder of this pointer with a dead one.
  const btRigidBody* bullet = world.BulletBody(box);
  // The first shape keeps key 2. The added box spans 0.5 to 1.0 m above the body's origin, on top
  // of the first, so it never reaches the ground and starts no pair of its own.
  ShapeDef shapes[] = {shape, Box(glm::vec3(0.25f), 3, {0.0f, 0.75f, 0.0f})};
  world.SetShapes(box, shapes);
  world.SetType(box, BodyType::Kinematic);
  // Going to kinematic and back without a step between must not count as the body leaving the
  // ground.
  world.SetType(box, BodyType::Dynamic);
  world.SetCenterOfMass(box, {0.0f, 0.2f, 0.0f});
  EXPECT_EQ(world.BulletBody(box), bullet) << "a vehicle holding the Bullet body keeps a live pointer";
  // The first frame's TakeEvents would also return an end and begin queued by the calls above, so
  // an empty list covers both the rebuild and the half second after it.
  std::vector<ContactEvent> events = RunFrames(world, 30);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(world.IsTouching(1, 2));
  EXPECT_NEAR(world.GetPosition(box).y, 0.5f, 0.02f) << "and still rests on the ground";

  // A key that leaves the body ends its pair.
  world.SetShapes(box, {&shapes[1], 1});
  // Contacts are ended by shape key. The two calls together must queue exactly one end for the
  // pair, with no step run in between, and the event is read straight from the queue.
  world.EndContacts(std::vector<uint64_t>{2});
  events = world.TakeEvents();
  EXPECT_EQ(CountFor(events, 1, 2).ends, 1);
}

TEST(PhysicsWorld, AKinematicMoveIsSpreadOverTheStepsAndPushesWhatItMeets) {
  PhysicsWorld world;
  Ground(world, 1);
  BodyDef pusherDef = DefaultBodyDef();
  pusherDef.type = BodyType::Kinematic;
  pusherDef.position = {-2.0f, 0.5f, 0.0f};
  ShapeDef pusherShape = Box(glm::vec3(0.5f), 2);
  BodyId pusher = world.CreateBody(pusherDef, {&pusherShape, 1});
  // The pusher's front face starts at x = -1.5 and the box's near face at x = -0.5, so there is 1
  // m to cross before they meet.
  BodyId box = DynamicBox(world, {0.0f, 0.5f, 0.0f}, 3);
  RunFrames(world, 10);

  // Two steps per frame: half the move each, so the body carries a velocity of 3 m/s.
  world.MoveKinematic(pusher, {-1.95f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
  world.Advance(1.0f / 60.0f);
  EXPECT_NEAR(world.GetLinearVelocity(pusher).x, 3.0f, 1e-3f);
  // The pose is reached at the end of the same Advance, not one frame late.
  EXPECT_NEAR(world.GetPosition(pusher).x, -1.95f, 1e-5f);

  // Sixty moves of 0.05 m take the pusher from -1.95 to 1.05. Its front face then stands at 1.55,
  // which puts the centre of the pushed box near 2.05, well beyond the bound of 1.
  float x = -1.95f;
  std::vector<ContactEvent> events;
  for (int i = 0; i < 60; ++i) {
    x += 0.05f;
    // A new target is given before each Advance, always 0.05 m ahead of the last, which keeps the
    // speed at 3 m/s.
    world.MoveKinematic(pusher, {x, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
    world.Advance(1.0f / 60.0f);
    for (const ContactEvent& e : world.TakeEvents()) events.push_back(e);
  }
  EXPECT_GT(world.GetPosition(box).x, 1.0f) << "the box was pushed along";
  EXPECT_NEAR(world.GetPosition(pusher).x, x, 1e-4f) << "and the pusher was not held up";
  // At least one, not exactly one: a box knocked ahead of the pusher may be caught up with and
  // touched again.
  EXPECT_GE(CountFor(events, 2, 3).begins, 1);
  EXPECT_EQ(CountFor(events, 1, 3).ends, 0) << "the box slid at 3 m/s without leaving the ground";
}

TEST(PhysicsWorld, RaysHitTheNearestSolidShapeSkippingSensorsAndTheIgnoredBody) {
  PhysicsWorld world;
  Ground(world, 1);
  BodyDef def = DefaultBodyDef();
  ShapeDef sensor = Box(glm::vec3(0.5f), 5, {0.0f, 3.0f, 0.0f});
  sensor.isSensor = true;
  world.CreateBody(def, {&sensor, 1});
  // A compound: the hit names the child struck.
  BodyDef carDef = DefaultBodyDef();
  carDef.type = BodyType::Dynamic;
  carDef.position = {0.0f, 1.0f, 0.0f};
  // In world space the lower part spans y 0.75 to 1.25 and the upper one 1.25 to 1.75. A ray down
  // the middle therefore meets key 8 at 1.75, which is 8.25 m below its start at y = 10.
  ShapeDef parts[] = {Box({1.0f, 0.25f, 2.0f}, 7), Box({0.5f, 0.25f, 0.5f}, 8, {0.0f, 0.5f, 0.0f})};
  BodyId car = world.CreateBody(carDef, parts);

  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  // The direction is three units long on purpose: the distance must still come out in metres along
  // the ray, not in multiples of the given vector. No step has run yet, so rays must see bodies as
  // soon as they are created.
  std::optional<RayHit> hit = world.Raycast({0.0f, 10.0f, 0.0f}, down * 3.0f, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->key, 8u);
  EXPECT_EQ(hit->body, car);
  EXPECT_NEAR(hit->point.y, 1.75f, 1e-3f);
  EXPECT_NEAR(hit->distance, 8.25f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

  RayFilter withSensors;
  withSensors.hitSensors = true;
  // The sensor's top is at y = 3.5, above the car, so it becomes the nearest hit once sensors
  // count.
  EXPECT_EQ(world.Raycast({0.0f, 10.0f, 0.0f}, down, 20.0f, withSensors)->key, 5u);

  RayFilter ignoreCar;
  ignoreCar.ignore = car;
  EXPECT_EQ(world.Raycast({0.0f, 10.0f, 0.0f}, down, 20.0f, ignoreCar)->key, 1u);
  // A reach of 5 m ends at y = 5, above everything in the world. A zero direction has no line to
  // follow and gives no hit either.
  EXPECT_FALSE(world.Raycast({0.0f, 10.0f, 0.0f}, down, 5.0f));
  EXPECT_FALSE(world.Raycast({0.0f, 10.0f, 0.0f}, glm::vec3(0.0f), 20.0f));
}

TEST(PhysicsWorld, ASweptBoxMeetsTheNearestAcceptedShapeAcrossItsWidth) {
  PhysicsWorld world;
  Ground(world, 1);
  BodyDef def = DefaultBodyDef();
  // A thin pole off the sweep's centre line (a ray down the middle would pass it), a sensor
  // and a rejected box in front of it, and a far wall.
  ShapeDef pole = Box({0.05f, 1.0f, 0.05f}, 2, {0.7f, 1.0f, -3.0f});
  ShapeDef sensor = Box({1.0f, 1.0f, 0.1f}, 3, {0.0f, 1.0f, -1.5f});
  sensor.isSensor = true;
  ShapeDef rejected = Box({1.0f, 1.0f, 0.1f}, 4, {0.0f, 1.0f, -2.0f});
  ShapeDef wall = Box({5.0f, 1.0f, 0.1f}, 5, {0.0f, 1.0f, -6.0f});
  // Each shape gets a static body at the origin, so the shape offsets are also the world
  // positions. Along the sweep they lie in the order sensor, rejected box, pole, wall.
  for (const ShapeDef& s : {pole, sensor, rejected, wall}) world.CreateBody(def, {&s, 1});

  RayFilter filter;
  // Called with the shape's key. A refused shape must not stop the sweep; the search goes on to
  // what lies behind it.
  filter.accept = [](uint64_t key) { return key != 4; };
  // The box reaches 0.9 m to each side and the pole fills x 0.65 to 0.75, so the box meets it
  // although its centre line passes it by.
  const glm::vec3 half(0.9f, 0.4f, 0.05f), from(0.0f, 0.8f, 0.0f), ahead(0.0f, 0.0f, -1.0f);
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  std::optional<RayHit> hit = world.BoxCast(half, none, from, ahead, 10.0f, filter);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->key, 2u);
  // The distance is how far the box's centre travels: 3 m to the pole's centre, less half the
  // pole's depth and half the box's own, which gives 2.9.
  EXPECT_NEAR(hit->distance, 3.0f - 0.05f - 0.05f, 1e-2f) << "the box's front face meets the pole's";
  EXPECT_EQ(world.Raycast(from, ahead, 10.0f, filter)->key, 5u) << "a ray down the middle misses the pole";

  EXPECT_EQ(world.BoxCast(half, none, from, ahead, 10.0f)->key, 4u) << "without the filter the first box is met";
  RayFilter withSensors = filter;
  withSensors.hitSensors = true;
  EXPECT_EQ(world.BoxCast(half, none, from, ahead, 10.0f, withSensors)->key, 3u);
  // Narrower than the pole's offset, the box sweeps past it to the wall.
  EXPECT_EQ(world.BoxCast({0.5f, 0.4f, 0.05f}, none, from, ahead, 10.0f, filter)->key, 5u);
  // Turned a quarter round, the same box reaches the pole again.
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // The long side now lies along z in the box's own frame. The turn about y brings it across the
  // path, so a cast that ignored the rotation would be only 0.05 m wide on each side and reach the
  // wall.
  EXPECT_EQ(world.BoxCast({0.05f, 0.4f, 0.9f}, quarter, from, ahead, 10.0f, filter)->key, 2u);
  // Contact needs 2.9 m of travel and only 2.5 are allowed.
  EXPECT_FALSE(world.BoxCast(half, none, from, ahead, 2.5f, filter)) << "the pole is out of reach";
  EXPECT_FALSE(world.BoxCast(half, none, from, glm::vec3(0.0f), 10.0f, filter));
  // A box that starts inside the wall does not report it.
  EXPECT_FALSE(world.BoxCast(half, none, {0.0f, 0.8f, -6.0f}, ahead, 3.0f, filter));
}

TEST(PhysicsWorld, TheWheelRaycasterFindsTheGroundThroughSensorsAndPastItsChassis) {
  PhysicsWorld world;
  Ground(world, 1);
  BodyDef def = DefaultBodyDef();
  ShapeDef area = Box({2.0f, 0.5f, 2.0f}, 5, {0.0f, 0.5f, 0.0f});  // a parking area on the ground
  area.isSensor = true;
  world.CreateBody(def, {&area, 1});
  // The chassis fills y 0.3 to 1.3 and x up to 0.5, so the wheel's ray starts on its side face and
  // would report the vehicle itself if the chassis were not left out.
  BodyId chassis = DynamicBox(world, {0.0f, 0.8f, 0.0f}, 9);

  SolidVehicleRaycaster raycaster(world, chassis);
  btVehicleRaycaster::btVehicleRaycasterResult result;
  // The ray is given by two end points and runs 1 m from y = 0.8 to y = -0.2. The ground at y = 0
  // is met after 0.8 m, hence the fraction of 0.8.
  void* ground = raycaster.castRay(btVector3(0.5f, 0.8f, 0.0f), btVector3(0.5f, -0.2f, 0.0f), result);
  // The caster hands back an untyped pointer. Mapping it to a body id and from there to the Bullet
  // body must give the same address, which shows that it points to a live body of this world.
  EXPECT_EQ(ground, world.BulletBody(world.BodyOf(static_cast<btCollisionObject*>(ground))));
  EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.0f, 1e-4f);
  EXPECT_NEAR(result.m_distFraction, 0.8f, 1e-4f);
  // This ray ends at y = 0.3, inside the parking area but above the ground, so it has nothing
  // solid to meet.
  EXPECT_EQ(raycaster.castRay(btVector3(0.5f, 0.8f, 0.0f), btVector3(0.5f, 0.3f, 0.0f), result), nullptr);
}

// The wheels' rays keep the static shapes around them between casts: every ray must still meet
// what the whole world's ray meets, through static bodies added, moved, removed or turned
// kinematic after the gathering, bodies that move, sensors and the ignored chassis.
TEST(PhysicsWorld, ARayAmongGatheredNeighboursMeetsWhatTheWholeWorldsRayMeets) {
  PhysicsWorld world;
  Ground(world, 1);
  BodyDef def = DefaultBodyDef();
  ShapeDef kerb = Box({0.2f, 0.1f, 2.0f}, 2, {1.0f, 0.1f, 0.0f});
  BodyId kerbBody = world.CreateBody(def, {&kerb, 1});
  ShapeDef ball = DefaultShapeDef();  // not a box: Bullet's own cast
  ball.type = ShapeType::Sphere;
  ball.radius = 0.3f;
  ball.key = 3;
  ball.position = {-1.0f, 0.3f, 0.5f};
  world.CreateBody(def, {&ball, 1});
  ShapeDef area = Box({2.0f, 0.5f, 2.0f}, 4, {0.0f, 0.5f, 0.0f});
  area.isSensor = true;
  world.CreateBody(def, {&area, 1});
  ShapeDef far = Box({0.3f, 0.3f, 0.3f}, 6);
  def.position = {30.0f, 0.3f, 0.0f};
  BodyId farBody = world.CreateBody(def, {&far, 1});
  // The def is used again for the step further down, which would otherwise be created 30 m away,
  // out of reach of the rays.
  def.position = glm::vec3(0.0f);
  BodyId chassis = DynamicBox(world, {0.0f, 1.5f, 0.0f}, 9);
  BodyId crate = DynamicBox(world, {0.0f, 0.5f, 1.5f}, 10);

  RayNeighbourhood near;
  RayFilter filter;
  filter.ignore = chassis;
  const glm::vec3 down{0.0f, -1.0f, 0.0f};
  // Casts a grid of 13 by 11 rays through both paths and compares them. The starting values put
  // columns at 0.47 and 0.72, clear of faces such as those at 0.5 and 0.8, where either neighbour
  // might be met.
  auto same = [&](const char* when) {
    for (float x = -1.53f; x <= 1.5f; x += 0.25f)
      for (float z = -0.53f; z <= 2.0f; z += 0.25f) {
        // This height is inside the ignored chassis, and a length of 2 m reaches below the ground,
        // so each ray has something to find.
        const glm::vec3 from{x, 1.6f, z};
        const std::optional<RayHit> whole = world.Raycast(from, down, 2.0f, filter);
        const std::optional<RayHit> kept = world.RaycastNear(near, 3.0f, from, down, 2.0f, filter);
        // A fatal failure leaves only the lambda: the rest of this sweep is skipped, while the
        // test goes on to its next change.
        ASSERT_EQ(whole.has_value(), kept.has_value()) << when << " at " << x << ", " << z;
        if (!whole) continue;
        EXPECT_EQ(whole->key, kept->key) << when << " at " << x << ", " << z;
        // Compared without a tolerance: keeping the neighbours may save work but must not change a
        // single bit of the answer.
        EXPECT_EQ(whole->distance, kept->distance) << when << " at " << x << ", " << z;
        EXPECT_EQ(whole->normal, kept->normal) << when << " at " << x << ", " << z;
      }
  };
  same("first");
  EXPECT_EQ(near.gathers, 1) << "rays within reach of the first use what it gathered";
  // The crate is lifted out of its old place into the grid's middle. Moving bodies have to be
  // looked up afresh for each ray, so the new pose shows without another gathering.
  world.SetPose(crate, {0.5f, 0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  same("a dynamic body moved");
  EXPECT_EQ(near.gathers, 1);
  ShapeDef step = Box({0.5f, 0.2f, 0.5f}, 5, {-0.5f, 0.2f, -0.5f});
  BodyId stepBody = world.CreateBody(def, {&step, 1});
  same("a static body added");
  // It was 30 m away when the neighbours were gathered, so an update that only followed shapes
  // already kept would miss it.
  world.SetPose(farBody, {0.3f, 0.3f, 1.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  same("a static body moved in from afar");
  world.SetType(stepBody, BodyType::Kinematic);
  // The step's top now lies over z 1 to 2 instead of -1 to 0. If it had stayed among the kept
  // static shapes, rays would still meet it at the old place.
  world.SetPose(stepBody, {0.0f, 0.0f, 2.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  same("a static body turned kinematic and moved");
  world.DestroyBody(kerbBody);
  same("a static body removed");
  // The count is read here because the changes above fix no number of gatherings; only the one
  // caused by the next ray matters.
  const int gathers = near.gathers;
  // From y = 5 a 2 m ray ends at y = 3 and meets nothing, yet it must still gather around the new
  // place. The ray after it then finds the ground from there.
  EXPECT_FALSE(world.RaycastNear(near, 3.0f, {20.0f, 5.0f, 0.0f}, down, 2.0f, filter));
  EXPECT_EQ(near.gathers, gathers + 1) << "a ray outside the gathered place gathers anew";
  EXPECT_EQ(world.RaycastNear(near, 3.0f, {20.0f, 0.5f, 0.0f}, down, 2.0f, filter)->key, 1u);
}

TEST(PhysicsWorld, ARayMeetsALoneBoxWhereBulletsOwnCastMeetsTheSameBoxInABody) {
  // The same turned box twice: alone in a static body (met exactly, in the box's frame) and in
  // a kinematic one, whose compound goes through Bullet's convex cast.
  const glm::quat turn = glm::angleAxis(0.6f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)));
  const glm::vec3 at{2.0f, 1.0f, -3.0f}, half{1.5f, 0.4f, 0.8f};
  PhysicsWorld lone, bullet;
  BodyDef def = DefaultBodyDef();
  def.position = at;
  def.rotation = turn;
  ShapeDef box = Box(half, 1);
  lone.CreateBody(def, {&box, 1});
  def.type = BodyType::Kinematic;
  bullet.CreateBody(def, {&box, 1});

  struct Ray {
    const char* what;
    glm::vec3 from, direction;
    float length;
  };
  // The directions are not all of unit length, while the lengths are in metres. The misses and the
  // start inside matter as much as the hits, since both casts must agree on them too.
  const Ray rays[] = {
      {"straight down onto the top", at + glm::vec3(0.2f, 3.0f, 0.1f), {0, -1, 0}, 5.0f},
      {"slanting in through a side", at + glm::vec3(-4.0f, 0.3f, 0.5f), {1.0f, -0.1f, 0.05f}, 8.0f},
      {"from below", at + glm::vec3(0.1f, -3.0f, -0.2f), {0.05f, 1, 0}, 6.0f},
      {"too short to reach it", at + glm::vec3(0.0f, 3.0f, 0.0f), {0, -1, 0}, 1.5f},
      {"past it", at + glm::vec3(5.0f, 3.0f, 0.0f), {0, -1, 0}, 6.0f},
      {"away from it", at + glm::vec3(0.0f, 3.0f, 0.0f), {0, 1, 0}, 6.0f},
      {"starting inside", at, {0, -1, 0}, 3.0f},
  };
  for (const Ray& r : rays) {
    SCOPED_TRACE(r.what);
    const std::optional<RayHit> exact = lone.Raycast(r.from, r.direction, r.length);
    const std::optional<RayHit> cast = bullet.Raycast(r.from, r.direction, r.length);
    ASSERT_EQ(exact.has_value(), cast.has_value());
    if (!exact) continue;
    EXPECT_EQ(exact->key, 1u);
    EXPECT_NEAR(exact->distance, cast->distance, 1e-4f);
    EXPECT_NEAR(glm::distance(exact->point, cast->point), 0.0f, 1e-4f);
    // Above 0.9999 the two normals differ by less than about 0.8 degrees. A different face of the
    // box would be 90 degrees off.
    EXPECT_GT(glm::dot(exact->normal, cast->normal), 0.9999f);
  }
}

TEST(PhysicsWorld, ACompoundBodyBalancesOnItsVolumeCentroidUnlessToldOtherwise) {
  PhysicsWorld world;
  BodyDef def = DefaultBodyDef();
  def.type = BodyType::Dynamic;
  def.position = {3.0f, 4.0f, 5.0f};
  // Two equal boxes at x = 0 and x = 2: the centre of mass lies halfway.
  ShapeDef parts[] = {Box(glm::vec3(0.5f), 1), Box(glm::vec3(0.5f), 2, {2.0f, 0.0f, 0.0f})};
  BodyId body = world.CreateBody(def, parts);
  EXPECT_NEAR(world.GetCenterOfMass(body).x, 1.0f, 1e-5f);
  // The centre of mass lies at x = 4 in the world, but callers still get the 3 they set. Mixing up
  // the two frames would shift a body whenever its shapes change.
  EXPECT_NEAR(world.GetPosition(body).x, 3.0f, 1e-5f) << "poses stay those of the body frame";

  // An explicit centre replaces the one worked out from the shapes until it is reset, and must not
  // move the body itself.
  world.SetCenterOfMass(body, {0.0f, -0.5f, 0.0f});
  EXPECT_EQ(world.GetCenterOfMass(body), glm::vec3(0.0f, -0.5f, 0.0f));
  EXPECT_NEAR(world.GetPosition(body).y, 4.0f, 1e-5f);
  world.ResetCenterOfMass(body);
  EXPECT_NEAR(world.GetCenterOfMass(body).x, 1.0f, 1e-5f);
}

TEST(PhysicsWorld, ForcesActOverTheWholeNextAdvanceAndImpulsesAtOnce) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.0f));
  BodyId a = DynamicBox(world, {0, 0, 0}, 1, 2.0f);
  BodyId b = DynamicBox(world, {10, 0, 0}, 2, 2.0f);
  world.SetDamping(a, 0.0f, 0.0f);
  world.SetDamping(b, 0.0f, 0.0f);
  // Mass 2 turns 6 N into 3 m/s², and 1/60 s of it gives 0.05 m/s. A force cleared after the first
  // of the frame's two steps would leave only half of that.
  world.AddForce(a, {6.0f, 0.0f, 0.0f});  // 3 m/s² for 1/60 s
  world.AddForce(b, {1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  // Read before any Advance. VelocityChange disregards the mass of 2, so the whole 1 m/s is there
  // at once.
  EXPECT_FLOAT_EQ(world.GetLinearVelocity(b).x, 1.0f);
  world.Advance(1.0f / 60.0f);
  EXPECT_NEAR(world.GetLinearVelocity(a).x, 3.0f / 60.0f, 1e-6f);
  world.Advance(1.0f / 60.0f);
  EXPECT_NEAR(world.GetLinearVelocity(a).x, 3.0f / 60.0f, 1e-6f) << "the force was spent";
}

// Drops four layers of five spheres and cylinders. Neighbours stand 0.3 m apart with a radius of
// 0.3 m, so they start overlapped and the solver has many contacts at once, where a change of
// order would show.
uint64_t RunCourse() {
  PhysicsWorld world;
  Ground(world, 1);
  uint64_t key = 100;
  for (int i = 0; i < 20; ++i) {
    BodyDef def = DefaultBodyDef();
    def.type = BodyType::Dynamic;
    def.position = {0.3f * static_cast<float>(i % 5), 1.0f + 1.1f * static_cast<float>(i / 5),
                    0.2f * static_cast<float>(i % 3)};
    def.rotation = glm::angleAxis(0.1f * static_cast<float>(i), glm::normalize(glm::vec3(1, 2, 3)));
    ShapeDef shape = DefaultShapeDef();
    shape.type = i % 2 ? ShapeType::Cylinder : ShapeType::Sphere;
    shape.radius = 0.3f;
    shape.height = 0.7f;
    shape.key = key++;
    world.CreateBody(def, {&shape, 1});
  }
  // Steps are run directly, so the result does not depend on how Advance splits up frame time.
  for (int i = 0; i < 500; ++i) world.Step();
  return world.StateHash();
}

TEST(PhysicsWorld, SameInputsGiveBitIdenticalResults) {
  const uint64_t first = RunCourse();
  // The second run uses a new world in the same process, so state left behind by the first one
  // would show as a different hash.
  EXPECT_EQ(first, RunCourse());
}

TEST(PhysicsWorldDeathTest, ANonFiniteValueStopsTheProgramAtTheCallThatBroughtItIn) {
  // In this style the child process runs the test binary anew up to the death test instead of
  // going on from a bare fork, which matters when other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The statement runs in the child process and the text must appear in its error output, so a
  // crash for another reason does not pass.
  EXPECT_DEATH(
      {
        PhysicsWorld world;
        BodyId box = DynamicBox(world, {0, 0, 0}, 1);
        world.SetLinearVelocity(box, {nan, 0, 0});
      },
      "not finite");
  EXPECT_DEATH(
      {
        PhysicsWorld world;
        world.Advance(inf);
      },
      "not finite");
  // A single bad component is enough, and it is the creation of the body that stops, not the
  // filling in of the shape.
  EXPECT_DEATH(
      {
        PhysicsWorld world;
        ShapeDef shape = Box({1.0f, nan, 1.0f}, 1);
        world.CreateBody(DefaultBodyDef(), {&shape, 1});
      },
      "not finite");
  // Here the number is fine but the id is not: using a destroyed body must stop the program rather
  // than answer with some other body's position.
  EXPECT_DEATH(
      {
        PhysicsWorld world;
        BodyId box = DynamicBox(world, {0, 0, 0}, 1);
        world.DestroyBody(box);
        world.GetPosition(box);
      },
      "stale");
}

}  // namespace
}  // namespace engine
