// Rigidbody and collider components in a running engine: contacts told to behaviours,
// deactivation and destruction, teleports, moved statics, time scale 0, rays, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Lines in the order the callbacks came, shared by all listeners. SetUp empties it so that one
// test's contacts don't count in the next.
std::vector<std::string> gHeard;

// Writes "<listener> enter <other>" / "<listener> exit <other>".
struct Listener : Behaviour {
  // The object in the collision is the other side of the contact. For a body with colliders on its
  // children it is the one holding the Rigidbody, so the ground writes "car" and not "front".
  void OnCollisionEnter(const Collision& c) override {
    gHeard.push_back(gameObject()->name + " enter " + c.gameObject->name);
  }
  void OnCollisionExit(const Collision& c) override {
    gHeard.push_back(gameObject()->name + " exit " + c.gameObject->name);
  }
};

// Small worlds built from a few shared pieces: a ground whose top is at y = 0, crates one unit
// wide and a car of two boxes. The tests place them, run frames and read poses, body counts or the
// lines in gHeard.
class PhysicsComponents : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gHeard.clear();
    Frames(1);
  }

  static GameObject* Ground() {
    GameObject* g = GameObject::Create("ground");
    // The unit box is scaled to 40 x 1 x 40, so a centre at -0.5 puts the top at y = 0 and the
    // edges 20 units out.
    g->transform().SetPosition({0.0f, -0.5f, 0.0f});
    g->transform().SetLocalScale({40.0f, 1.0f, 40.0f});
    g->AddComponent<BoxCollider>();
    g->AddComponent<Listener>();
    return g;
  }
  static GameObject* Crate(const std::string& name, glm::vec3 position) {
    GameObject* box = GameObject::Create(name);
    box->transform().SetPosition(position);
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>()->SetMass(10.0f);
    box->AddComponent<Listener>();
    return box;
  }
  // A body on the root and two colliders on children, the way a car is built.
  static GameObject* Car(glm::vec3 position) {
    GameObject* car = GameObject::Create("car");
    car->tag = "Vehicle";
    car->transform().SetPosition(position);
    Rigidbody* rb = car->AddComponent<Rigidbody>();
    rb->SetMass(1400.0f);
    car->AddComponent<Listener>();
    GameObject* front = GameObject::Create("front", &car->transform());
    // With the back box at +1 and both 2 long, the car fills z from -2 to 2 and its nose faces -z.
    // The boxes are 1 high, so a car standing on the ground is at y = 0.5.
    front->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    front->AddComponent<BoxCollider>()->SetSize({1.8f, 1.0f, 2.0f});
    // Of the two children only this one listens, which the exact line counts below rely on.
    front->AddComponent<Listener>();
    GameObject* back = GameObject::Create("back", &car->transform());
    back->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    back->AddComponent<BoxCollider>()->SetSize({1.8f, 1.0f, 2.0f});
    return car;
  }
  static int Count(const std::string& line) { return static_cast<int>(std::count(gHeard.begin(), gHeard.end(), line)); }
};

TEST_F(PhysicsComponents, ABoxDroppedOnTheGroundBeginsOneContactOnEachSideAndEndsNoneWhileResting) {
  Ground();
  GameObject* box = Crate("box", {0.0f, 3.0f, 0.0f});
  // Long enough for the fall and for settling; a contact that flickered at rest would add lines
  // and break the total of 2.
  Frames(60 * 4);
  EXPECT_EQ(Count("box enter ground"), 1);
  EXPECT_EQ(Count("ground enter box"), 1);
  EXPECT_EQ(gHeard.size(), 2u);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "the pose came back to the Transform";
}

TEST_F(PhysicsComponents, ACarOfSeveralCollidersIsHeardOnceAsItsRootObject) {
  Ground();
  GameObject* car = Car({0.0f, 0.6f, 0.0f});
  Frames(60);
  // Both child colliders touch the ground; the ground hears one car, the car one ground, and
  // the child with a listener hears its own contact.
  EXPECT_EQ(Count("ground enter car"), 1);
  EXPECT_EQ(Count("car enter ground"), 1);
  EXPECT_EQ(Count("front enter ground"), 1);
  // The exact total rules out doubled lines from the second collider, which touches the ground
  // too.
  EXPECT_EQ(gHeard.size(), 3u);
  // The child's collider finds the body on its parent, so both ids must name the same one.
  EXPECT_EQ(car->GetComponent<Rigidbody>()->bodyId(),
            car->transform().GetChild(0)->gameObject()->GetComponent<BoxCollider>()->attachedRigidbody()->bodyId());
  EXPECT_EQ(PhysicsSystem::Get().world().bodyCount(), 2u) << "one body for the car, one for the ground";

  // The vehicle package may ask for the Bullet body as soon as the car is created.
  GameObject* second = Car({10.0f, 0.6f, 0.0f});
  // No frame has run since Car returned, so the body can't wait for the next physics phase to
  // exist.
  EXPECT_NE(second->GetComponent<Rigidbody>()->bulletBody(), nullptr);
}

TEST_F(PhysicsComponents, ACarDrivingThroughATriggerBeginsAndEndsOnceWithoutBeingDeflected) {
  GameObject* cube = GameObject::Create("cube");
  // Spans -1 to 1 along z, in the path of a car that starts at 8 with its nose at 6.
  cube->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  cube->AddComponent<BoxCollider>()->SetIsTrigger(true);
  cube->AddComponent<Listener>();
  GameObject* car = Car({0.0f, 0.0f, 8.0f});
  Rigidbody* rb = car->GetComponent<Rigidbody>();
  // There is no ground here, so gravity would drop the car out of the cube's path.
  rb->SetUseGravity(false);
  rb->SetVelocity({0.0f, 0.0f, -6.0f});
  // Three seconds at 6 units per second take the centre from 8 to -10. The nose enters at z = 1
  // after 5/6 s and the tail leaves at z = -1 after 11/6 s, so the whole passage falls inside the
  // run.
  Frames(60 * 3);
  // The two child colliders enter and leave at different times, but the car is one body: its
  // contact begins with the first collider in and ends with the last one out.
  EXPECT_EQ(Count("cube enter car"), 1);
  EXPECT_EQ(Count("cube exit car"), 1);
  EXPECT_EQ(Count("car enter cube"), 1);
  EXPECT_EQ(Count("car exit cube"), 1);
  EXPECT_EQ(Count("front enter cube"), 1);
  EXPECT_EQ(Count("front exit cube"), 1);
  // A trigger reports contacts without pushing, so the speed and the sideways position must stay
  // as they were set.
  EXPECT_FLOAT_EQ(rb->velocity().z, -6.0f);
  EXPECT_FLOAT_EQ(car->transform().position().x, 0.0f);
  EXPECT_LT(car->transform().position().z, -8.0f);
}

TEST_F(PhysicsComponents, LeavingTheWorldEndsContactsForTheSurvivorAtOnceAndTellsTheLeaverNothing) {
  struct Case {
    const char* how;
    void (*leave)(GameObject*);
    // The complete log from the moment of leaving, in order.
    std::vector<std::string> heard;
    bool comesBack;
  };
  const Case cases[] = {
      {"destroy", [](GameObject* g) { Object::Destroy(g); }, {"ground exit box"}, false},
      {"deactivate", [](GameObject* g) { g->SetActive(false); }, {"ground exit box"}, true},
      // The object stays: its collider, now static, hears the end as well.
      {"disable the body",
       [](GameObject* g) { g->GetComponent<Rigidbody>()->SetEnabled(false); },
       {"ground exit box", "box exit ground"},
       false},
  };
  for (const Case& c : cases) {
    SetUp();
    Ground();
    GameObject* box = Crate("box", {0.0f, 0.5f, 0.0f});
    Frames(10);
    ASSERT_EQ(Count("ground enter box"), 1) << c.how;
    gHeard.clear();
    Time::SetTimeScale(0.0f);  // no step needed for the ends
    c.leave(box);
    // Checked before another frame runs: the exits must come from inside the leaving call itself.
    EXPECT_EQ(gHeard, c.heard) << c.how;
    Frames(5);
    EXPECT_EQ(gHeard.size(), c.heard.size()) << c.how << ": no second exit";
    if (c.comesBack) {
      box->SetActive(true);
      Time::SetTimeScale(1.0f);
      // The log was cleared after the first contact, so a count of 1 below means a fresh enter.
      Frames(2);
      EXPECT_EQ(Count("ground enter box"), 1) << c.how << ": back in the world, touching again";
    }
    TearDown();
  }
}

TEST_F(PhysicsComponents, DestroyingACarMidContactTellsTheCourseButNotTheCar) {
  Ground();
  GameObject* car = Car({0.0f, 0.5f, 0.0f});
  Frames(10);
  gHeard.clear();
  Object::Destroy(car);
  // This is the whole log: the car and its front box both have listeners, yet neither may write
  // while being destroyed.
  EXPECT_EQ(gHeard, std::vector<std::string>{"ground exit car"});
  Frames(2);
  EXPECT_EQ(PhysicsSystem::Get().world().bodyCount(), 1u);
}

TEST_F(PhysicsComponents, ATimeScaleOfZeroFreezesTheWorld) {
  GameObject* box = Crate("box", {0.0f, 10.0f, 0.0f});
  Frames(10);
  const glm::vec3 before = box->transform().position();
  Time::SetTimeScale(0.0f);
  Frames(30);
  // The box was already falling when the position was taken, so an exact match means that no step
  // moved it.
  EXPECT_EQ(box->transform().position(), before);
  Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_LT(box->transform().position().y, before.y);
}

TEST_F(PhysicsComponents, SettingADynamicBodysTransformTeleportsIt) {
  Ground();
  GameObject* car = Car({0.0f, 0.5f, 0.0f});
  Frames(30);
  // The level start: world position and Euler angles.
  car->transform().SetPosition({12.0f, 0.5f, -4.0f});
  // Position and turn must both reach the body; otherwise the next step would copy its old pose
  // back over the Transform.
  car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  // A shape change in the same frame rebuilds the body without losing the jump.
  car->transform().GetChild(1)->gameObject()->GetComponent<BoxCollider>()->SetSize({1.8f, 1.0f, 1.9f});
  Frames(30);
  EXPECT_NEAR(car->transform().position().x, 12.0f, 0.01f);
  EXPECT_NEAR(car->transform().position().z, -4.0f, 0.01f);
  EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 0.1f);
  // Asks the physics world itself, to show that the body moved and not just the Transform.
  const glm::vec3 body = PhysicsSystem::Get().world().GetPosition(car->GetComponent<Rigidbody>()->bodyId());
  EXPECT_NEAR(body.x, 12.0f, 0.01f);
  EXPECT_EQ(Count("ground exit car"), 0) << "still on the ground after the jump";
}

TEST_F(PhysicsComponents, AStaticColliderTheGameMovesPushesWhatItMeets) {
  Ground();
  GameObject* arm = GameObject::Create("arm");
  // Both boxes are one unit wide: the arm's right face is at -1.5 and the crate's left face at
  // -0.5, so they meet after 1 unit, which is 20 of the 60 moves.
  arm->transform().SetPosition({-2.0f, 0.5f, 0.0f});
  arm->AddComponent<BoxCollider>();
  GameObject* box = Crate("box", {0.0f, 0.5f, 0.0f});
  Frames(10);
  for (int i = 0; i < 60; ++i) {
    arm->transform().Translate({0.05f, 0.0f, 0.0f});
    Frames(1);
  }
  // The arm travels 3 units and stops with its face at 1.5. A crate pushed ahead of it ends near x
  // = 2, while one it passed through would still be at 0.
  EXPECT_GT(box->transform().position().x, 1.0f);
  EXPECT_NEAR(arm->transform().position().x, 1.0f, 1e-4f) << "the game's move is not held up";
}

TEST_F(PhysicsComponents, AColliderPutUnderABodyJoinsItAndLeavesItWhenTakenOut) {
  GameObject* car = Car({0.0f, 5.0f, 0.0f});
  car->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* spoiler = GameObject::Create("spoiler");
  spoiler->transform().SetPosition({0.0f, 5.8f, 1.5f});
  BoxCollider* box = spoiler->AddComponent<BoxCollider>();
  Frames(1);
  // With no Rigidbody above it, the collider stands in the world as a static body of its own.
  ASSERT_EQ(box->attachedRigidbody(), nullptr);
  spoiler->transform().SetParent(&car->transform(), true);
  Frames(1);
  EXPECT_EQ(box->attachedRigidbody(), car->GetComponent<Rigidbody>());
  // Joining the car removes the collider's own body and leaving gives it one again, so the count
  // goes 2, 1, 2.
  EXPECT_EQ(PhysicsSystem::Get().world().bodyCount(), 1u);
  spoiler->transform().SetParent(nullptr, true);
  Frames(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(PhysicsSystem::Get().world().bodyCount(), 2u);
}

TEST_F(PhysicsComponents, ACollidersShapeFollowsItsObjectsScaleAndCenter) {
  GameObject* table = GameObject::Create("table");
  table->transform().SetLocalScale({4.0f, 1.0f, 4.0f});
  table->AddComponent<BoxCollider>()->SetCenter({0.0f, -0.5f, 0.0f});  // top at y = 0
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({1.5f, 2.0f, 1.5f});  // over the scaled table only
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody>();
  Frames(120);
  // Scaled by 4 the table reaches 2 units out; unscaled it would end at 0.5 and the ball at 1.5
  // would fall past it. At rest the ball's centre is one radius above y = 0.
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsComponents, OnlyActiveEnabledCollidersHaveBodies) {
  GameObject* course = GameObject::Create("course");
  GameObject* cone = GameObject::Create("cone", &course->transform());
  cone->AddComponent<CylinderCollider>();
  // The cone itself stays switched on; an inactive parent is enough to keep it out of the world.
  course->SetActive(false);
  Frames(1);
  EXPECT_EQ(PhysicsSystem::Get().world().bodyCount(), 0u);
  course->SetActive(true);
  Frames(1);
  EXPECT_EQ(PhysicsSystem::Get().world().bodyCount(), 1u);
  cone->GetComponent<CylinderCollider>()->SetEnabled(false);
  // No frame runs in between, so disabling has to take the body out at once.
  EXPECT_EQ(PhysicsSystem::Get().world().bodyCount(), 0u);
}

TEST_F(PhysicsComponents, ABodysSettingsMadeWhileInactiveApplyWhenItComesIn) {
  GameObject* puck = GameObject::Create("puck");
  puck->SetActive(false);
  puck->AddComponent<SphereCollider>();
  Rigidbody* rb = puck->AddComponent<Rigidbody>();
  // The object is inactive, so the component has to keep these settings and hand them over when
  // the body enters the world.
  rb->SetUseGravity(false);
  rb->SetDrag(1.0f);
  rb->SetVelocity({6.0f, 0.0f, 0.0f});
  Frames(10);
  EXPECT_EQ(puck->transform().position(), glm::vec3(0.0f));
  puck->SetActive(true);
  // These 60 frames hold 120 physics steps, which leave 6 * (1 - 1/120)^120 of the speed, about
  // 2.2.
  Frames(60);
  // One second at a drag of 1: each 1/120 s step keeps 1 - 1/120 of the speed.
  EXPECT_NEAR(rb->velocity().x, 6.0f * std::pow(1.0f - 1.0f / 120.0f, 120.0f), 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f) << "no gravity";
}

TEST_F(PhysicsComponents, AKinematicBodyMovedByMovePositionGetsThereOverTheNextPhase) {
  GameObject* gate = GameObject::Create("gate");
  gate->AddComponent<BoxCollider>();
  Rigidbody* rb = gate->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Frames(1);
  // This only sets where the next phase should bring the body; it then covers the distance within
  // one frame and reports the speed that takes.
  rb->MovePosition({0.0f, 0.0f, 0.5f});
  EXPECT_EQ(gate->transform().position(), glm::vec3(0.0f)) << "not before the physics phase";
  Frames(1);
  EXPECT_NEAR(gate->transform().position().z, 0.5f, 1e-5f);
  EXPECT_NEAR(rb->velocity().z, 30.0f, 1e-2f) << "half a metre in 1/60 s";
  Frames(1);
  // The move lasts one phase. Without a new MovePosition the gate stands still, and the speed of
  // 30 must not linger.
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
}

TEST_F(PhysicsComponents, RaysNameTheColliderItsBodyAndItsObject) {
  Ground();
  GameObject* car = Car({0.0f, 0.5f, 0.0f});
  GameObject* zone = GameObject::Create("zone");
  // Hangs between the ray's start at y = 10 and the car's top at y = 1, so the nearest hit shows
  // whether triggers count.
  zone->transform().SetPosition({0.0f, 3.0f, 0.0f});
  zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
  PhysicsSystem& physics = PhysicsSystem::Get();

  // z = -0.25 lies over the front box, which spans -2 to 0, and clear of its seam with the back
  // one.
  const glm::vec3 above(0.0f, 10.0f, -0.25f), down(0.0f, -1.0f, 0.0f);
  std::optional<RaycastHit> hit = physics.Raycast(above, down, 50.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name, "front");
  EXPECT_EQ(hit->rigidbody, car->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);

  // The fourth argument lets triggers be hit, so the zone comes first. The fifth, used next,
  // leaves out one body with its colliders, and the ray goes on to the ground.
  EXPECT_EQ(physics.Raycast(above, down, 50.0f, true)->gameObject->name, "zone");
  EXPECT_EQ(physics.Raycast(above, down, 50.0f, false, car->GetComponent<Rigidbody>())->gameObject->name, "ground");
  EXPECT_FALSE(physics.Raycast(above, -down, 50.0f));
}

TEST_F(PhysicsComponents, CastsHitOnlyTheCollidersTheFilterAccepts) {
  Ground();
  GameObject* car = Car({0.0f, 0.5f, 0.0f});
  GameObject* marker = GameObject::Create("marker");
  marker->transform().SetPosition({0.0f, 0.5f, -4.0f});
  // An untagged board across the path: its near face at z = -3.9 comes before the cone's at -4.85,
  // so a cast without the filter stops here.
  marker->AddComponent<BoxCollider>()->SetSize({3.0f, 1.0f, 0.2f});
  GameObject* cone = GameObject::Create("cone");
  cone->tag = "Obstacle";
  cone->transform().SetPosition({0.5f, 0.5f, -5.0f});
  cone->AddComponent<BoxCollider>()->SetSize({0.3f, 1.0f, 0.3f});
  PhysicsSystem& physics = PhysicsSystem::Get();

  CastFilter obstacles;
  // A refused collider must not end the cast, which goes on to whatever lies behind it.
  obstacles.accept = [](const Collider& c) { return c.gameObject()->CompareTag("Obstacle"); };
  const glm::vec3 bumper(0.0f, 0.5f, -2.0f), ahead(0.0f, 0.0f, -1.0f);
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  // The box is given by its half sizes. Reaching 0.9 to each side, it meets the cone at x = 0.5,
  // which a thin ray along x = 0 would miss.
  std::optional<RaycastHit> hit = physics.BoxCast(bumper, {0.9f, 0.3f, 0.05f}, none, ahead, 6.0f, obstacles);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, cone);
  // The distance is how far the box travels until the faces meet: from its front at z = -2.05 to
  // the cone's at -4.85, so 2.8.
  EXPECT_NEAR(hit->distance, 5.0f - 0.15f - 2.05f, 2e-2f);
  EXPECT_EQ(physics.BoxCast(bumper, {0.9f, 0.3f, 0.05f}, none, ahead, 6.0f)->gameObject, marker);
  // From inside the car, the car itself is looked through when not accepted.
  EXPECT_EQ(physics.Raycast({0.5f, 0.5f, 0.0f}, ahead, 10.0f, obstacles)->gameObject, cone);
  EXPECT_EQ(physics.Raycast({0.5f, 0.5f, 0.0f}, ahead, 10.0f)->rigidbody, car->GetComponent<Rigidbody>());
  // Backwards there is only the car around the start, which the filter refuses, so nothing is hit.
  EXPECT_FALSE(physics.Raycast({0.5f, 0.5f, 0.0f}, -ahead, 10.0f, obstacles));
}

// Runs one fixed scene in a reset engine and returns a hash of the physics state. Ten tilted cones
// fall onto the ground and each other, so a small difference in contact order or rounding can
// spread through the result.
uint64_t RunConeCourse() {
  Engine::Reset();
  Engine::Get().scenes().Register(0, "course", [](Scene&) {
    GameObject* g = GameObject::Create("ground");
    g->transform().SetPosition({0.0f, -0.5f, 0.0f});
    g->transform().SetLocalScale({40.0f, 1.0f, 40.0f});
    g->AddComponent<BoxCollider>();
    std::vector<glm::vec3> hull;
    // Twelve points make a ring of radius 0.2, and the one added after the loop is the tip, 0.7
    // above it.
    for (int i = 0; i < 12; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
      hull.push_back({0.2f * std::cos(a), 0.0f, 0.2f * std::sin(a)});
    }
    hull.push_back({0.0f, 0.7f, 0.0f});
    for (int i = 0; i < 10; ++i) {
      GameObject* cone = GameObject::Create("cone");
      // Four columns half a unit apart, each cone 0.8 higher than the one before, so cones 0, 4
      // and 8 share a column and come down on one another.
      cone->transform().SetPosition({0.5f * static_cast<float>(i % 4), 1.0f + 0.8f * static_cast<float>(i), 0.0f});
      cone->transform().SetEulerAngles({10.0f * static_cast<float>(i), 0.0f, 5.0f});
      cone->AddComponent<MeshCollider>()->SetPoints(hull);
      cone->AddComponent<Rigidbody>()->SetMass(2.0f);
    }
  });
  Engine::Get().scenes().LoadScene(0);
  // The frame time is a constant and not read from a clock, without which two runs could not
  // match. 250 frames are a little over four seconds.
  for (int i = 0; i < 250; ++i) Engine::Get().Frame(1.0f / 60.0f);
  return PhysicsSystem::Get().world().StateHash();
}

TEST_F(PhysicsComponents, SameScenesAndFramesGiveBitIdenticalResults) {
  // The hashes are compared with no tolerance. Each run starts with its own reset and loads the
  // scene again, so the second must repeat the first exactly.
  const uint64_t first = RunConeCourse();
  EXPECT_EQ(first, RunConeCourse());
}

}  // namespace
}  // namespace engine
