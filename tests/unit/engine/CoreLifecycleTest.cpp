/*
 * Checks the object model: callback order, activation, destruction, transforms, template copies,
 * single instances, scene loads and component lookup. Recorders append "id.Callback" lines to one
 * shared log, and tests compare it whole, so a missing, extra or misplaced call fails. The fixture
 * empties the log but loads no scene, so a test first loads an empty one or registers its own.
 * Destroyed objects vanish from lookups at once but are freed at the end of the frame, so a test
 * that looks at one later holds a Ref.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

// Shared at file scope because scene builders and templates create recorders that the test itself
// has no pointer to.
std::vector<std::string> gLog;

struct Recorder : Behaviour {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void Update() override { gLog.push_back(id + ".Update"); }
  void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

// No scene of the fixture's: several tests build and load their own.
class CoreTest : public BareEngineTest {
 protected:
  void SetUp() override {
    BareEngineTest::SetUp();
    gLog.clear();
  }
};

TEST_F(CoreTest, SceneStartRunsEveryAwakeThenEveryStartThenTheFirstFrame) {
  Engine::Get().scenes().Register(0, "menu", [](Scene&) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    GameObject::Create("hidden")->AddComponent<Recorder>("h");
    // Switched off after its recorder was added, yet the log holds no line from "h": while a scene
    // is being built, Awake waits until the builder has returned.
    GameObject::Find("hidden")->SetActive(false);
  });
  Engine::Get().scenes().LoadScene(0);
  Frame();
  // Awake and OnEnable run as a pair for each object, in order of creation; no Start runs before
  // the last pair.
  std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                    "a.Start", "b.Start",    "a.Update", "b.Update"};
  EXPECT_EQ(gLog, expected);
}

TEST_F(CoreTest, ActivatingAnInactiveObjectAwakesItOnceAndStartsItBeforeItsFirstUpdate) {
  LoadEmptyScene();
  GameObject* parent = GameObject::Create("parent");
  // Switched off before the child exists, so the recorder is added to an object that already
  // sleeps, and Awake has to wait for the activation.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  Frame(0.1f);
  EXPECT_TRUE(gLog.empty()) << "an object under an inactive parent sleeps";

  parent->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Frame(0.1f);
  // Off and on again between two frames: this adds OnDisable and OnEnable but neither a second
  // Awake nor a second Start, and no Update since no frame runs.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(CoreTest, ABehaviourDisabledOnItsOwnSkipsUpdateWhileItsObjectStaysActive) {
  LoadEmptyScene();
  auto* r = GameObject::Create("x")->AddComponent<Recorder>("x");
  Frame(0.1f);
  r->SetEnabled(false);
  Frame(0.1f);
  EXPECT_TRUE(r->gameObject()->activeInHierarchy());
  // An Update in the second frame would have been logged after OnDisable and become the last
  // entry.
  EXPECT_EQ(gLog.back(), "x.OnDisable");
}

TEST_F(CoreTest, ADestroyedObjectsRefIsFalseAndItsChildrenDieWithIt) {
  LoadEmptyScene();
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  Ref<GameObject> p(parent), c(child);
  // Takes effect before any frame runs: both references turn false and the child gets OnDisable,
  // then OnDestroy, although only its parent was named.
  Object::Destroy(parent);
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
  Frame(0.1f);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_EQ(Engine::Get().scenes().activeScene()->objectCount(), 0u);
}

TEST_F(CoreTest, TransformsComposeAndEulerAnglesRoundTrip) {
  LoadEmptyScene();
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("child", &parent->transform());
  // The parent stands at x 10 and faces -X, so two metres ahead is x 10 - 2 = 8 and z 0.
  child->transform().SetLocalPosition({0, 0, -2});  // two metres ahead of the parent
  glm::vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 8.0f, 1e-4f);  // a yaw of 90 faces -X
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  // These are world angles, so the parent's yaw of 90 must be taken out when they are set and put
  // back when they are read. The yaw returns as 200, not as -160.
  child->transform().SetEulerAngles({10, 200, 30});
  glm::vec3 e = child->transform().eulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 200, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  // With true the world position is kept: the child stays at x 8, where keeping its local offset
  // would move it to x 0.
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 8.0f, 1e-4f);
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(CoreTest, ATemplateCopyKeepsItsPlacementUnderTheParentAndAwakesAsOneBatch) {
  LoadEmptyScene();
  GameObject* parent = GameObject::Create("canvas");
  parent->transform().SetPosition({100, 50, 0});
  // A template is a function that builds a fresh copy under the given parent and returns its root.
  Prefab screen = [](Transform* under) {
    GameObject* root = GameObject::Create("screen", under);
    root->transform().SetLocalPosition({5, 0, 0});
    root->AddComponent<Recorder>("root");
    GameObject::Create("panel", &root->transform())->AddComponent<Recorder>("panel");
    return root;
  };
  GameObject* copy = Instantiate(screen, &parent->transform());
  // 100 + 5: the root's offset counts from the parent and is not taken as a world position.
  EXPECT_EQ(copy->transform().position(), glm::vec3(105, 50, 0));
  EXPECT_EQ(gLog, (std::vector<std::string>{"root.Awake", "root.OnEnable", "panel.Awake", "panel.OnEnable"}));
}

// Passing true to RegisterInstance lets the instance outlive scene loads; SceneBound below passes
// false and dies with its scene.
struct Manager : Behaviour, SingleInstance<Manager> {
  int value = 0;
  bool started = false;
  void Awake() override {
    // Refused for a duplicate, which is then destroyed; set-up added below this line would run
    // only for the instance that is kept.
    if (!RegisterInstance(this, true)) return;
  }
  void Start() override { started = true; }
};
struct SceneBound : Behaviour, SingleInstance<SceneBound> {
  void Awake() override { RegisterInstance(this, false); }
};

TEST_F(CoreTest, ASecondInstanceDestroysItselfAndTheFirstKeepsItsState) {
  LoadEmptyScene();
  GameObject* first = GameObject::Create("first");
  // The second manager keeps the default 0, so reading 7 later tells which of the two survived.
  first->AddComponent<Manager>()->value = 7;
  GameObject* second = GameObject::Create("second");
  // The duplicate is freed at the end of the frame: only a reference may look at it after.
  Ref<Manager> dup(second->AddComponent<Manager>());
  Ref<GameObject> secondRef(second);
  Frame(0.1f);
  // The duplicate takes its whole object with it, not just the component.
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(dup && dup->started);
  ASSERT_TRUE(Manager::Instance());
  EXPECT_EQ(Manager::Instance()->gameObject(), first);
  EXPECT_EQ(Manager::Instance()->value, 7);
  EXPECT_TRUE(Manager::Instance()->started);
}

TEST_F(CoreTest, SceneLoadReportsProgressReplacesTheSceneAndKeepsSurvivors) {
  auto& scenes = Engine::Get().scenes();
  // Both scenes use the same builder, so loading the second brings a duplicate manager along with
  // a new scene-bound one.
  auto build = [](Scene&) {
    GameObject::Create("manager")->AddComponent<Manager>();
    GameObject::Create("bound")->AddComponent<SceneBound>();
    GameObject::Create("prop");
  };
  scenes.Register(0, "menu", build);
  scenes.Register(1, "play", build);
  scenes.LoadScene(0);
  Ref<Manager> survivor = Manager::Instance();
  Ref<SceneBound> oldBound = SceneBound::Instance();
  // Read while the object still lives. Ids are compared because a new object could be given the
  // old one's address.
  const auto oldBoundId = oldBound->GetInstanceID();
  Ref<GameObject> oldProp(GameObject::Find("prop"));

  auto op = scenes.LoadSceneAsync(1);
  // Asking for the load changes nothing yet; the next frame carries it out.
  EXPECT_FALSE(op->isDone);
  EXPECT_LT(op->progress, 0.9f);
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(scenes.activeScene()->buildIndex(), 1);
  EXPECT_FALSE(oldProp);
  EXPECT_FALSE(oldBound) << "the scene-bound manager died with its scene";
  // The old instance has to unregister before the new one wakes, or the new one would take itself
  // for a duplicate.
  ASSERT_TRUE(SceneBound::Instance()) << "the new scene's manager registered";
  EXPECT_NE(SceneBound::Instance()->GetInstanceID(), oldBoundId);
  EXPECT_TRUE(survivor);
  EXPECT_EQ(Manager::Instance(), survivor) << "the new scene's copy destroyed itself";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 3u);  // manager, bound, prop
}

TEST_F(CoreTest, AnObjectParentedUnderASurvivorSurvivesWithIt) {
  auto& scenes = Engine::Get().scenes();
  scenes.Register(0, "menu", [](Scene&) {
    GameObject* m = GameObject::Create("manager");
    m->AddComponent<Manager>();
  });
  scenes.Register(1, "play", [](Scene&) {});
  scenes.LoadScene(0);
  GameObject* canvas = GameObject::Create("canvas");
  // The canvas is an ordinary object that never registered anything; only its place under the
  // manager carries it through the load.
  canvas->transform().SetParent(&Manager::Instance()->transform(), true);
  Ref<GameObject> ref(canvas);
  scenes.LoadScene(1);
  EXPECT_TRUE(ref);
}

}  // namespace

namespace {
struct Base : Component {};
struct Derived : Base {};
struct Other : Behaviour {
  // Looks itself up while it is being added and while it is being destroyed.
  bool foundInAwake = false, foundInDestroy = false;
  void Awake() override { foundInAwake = gameObject()->GetComponent<Other>() == this; }
  void OnDestroy() override { foundInDestroy = gameObject()->GetComponent<Other>() == this; }
};
}  // namespace

// Lookups are answered from the last few answers: each add and destroy must change them.
TEST_F(CoreTest, GetComponentFollowsEveryAddAndDestroy) {
  LoadEmptyScene();
  GameObject* go = GameObject::Create("go");
  // Asked before anything is added, so that adding a Derived must also overturn the kept miss for
  // its base class.
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);  // a miss is kept too
  EXPECT_EQ(go->GetComponent<Other>(), nullptr);
  Derived* derived = go->AddComponent<Derived>();
  EXPECT_EQ(go->GetComponent<Base>(), derived);
  EXPECT_EQ(go->GetComponent<const Derived>(), derived);
  Other* other = go->AddComponent<Other>();
  EXPECT_TRUE(other->foundInAwake);
  // More types asked than answers kept: the older ones are looked up again.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(go->GetComponent<Other>(), other);
    EXPECT_EQ(go->GetComponent<Derived>(), derived);
    EXPECT_EQ(go->GetComponent<Base>(), derived);
    EXPECT_EQ(go->GetComponent<Behaviour>(), other);
    // With several matches the component added first wins: derived came before other.
    EXPECT_EQ(go->GetComponent<Component>(), derived);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  }

  Object::Destroy(derived);  // gone at once, freed at the frame's end
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_EQ(go->GetComponent<Component>(), other);
  // Added while the destroyed one still awaits freeing; the frame below must free the first
  // without losing the kept answer for this one.
  Derived* second = go->AddComponent<Derived>();
  EXPECT_EQ(go->GetComponent<Base>(), second);
  Frame();
  EXPECT_EQ(go->GetComponent<Base>(), second);
  EXPECT_EQ(go->GetComponents<Base>(), std::vector<Base*>{second});
  // The lists and the walks below an object answer from the same kept answers.
  GameObject* child = GameObject::Create("child", &go->transform());
  EXPECT_EQ(go->GetComponentsInChildren<Base>(), std::vector<Base*>{second});
  Derived* third = child->AddComponent<Derived>();
  Derived* fourth = child->AddComponent<Derived>();
  // The object's own components come first, then the child's in the order they were added.
  EXPECT_EQ(go->GetComponentsInChildren<Base>(), (std::vector<Base*>{second, third, fourth}));
  Object::Destroy(third);
  EXPECT_EQ(child->GetComponents<Base>(), std::vector<Base*>{fourth});
  EXPECT_EQ(go->GetComponentsInChildren<Derived>(), (std::vector<Derived*>{second, fourth}));

  Object::Destroy(go);
  // During OnDestroy a component can still find itself; once Destroy returns, the same lookup
  // gives null. Reading other is valid only because no frame has run since.
  EXPECT_TRUE(other->foundInDestroy);
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_EQ(go->GetComponent<Other>(), nullptr);
}
