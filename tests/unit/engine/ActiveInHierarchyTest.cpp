// activeInHierarchy() is kept as objects switch on and off and change parents: it always
// agrees with a walk up the parents, also inside the callbacks a change sets off.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

bool ByWalk(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

// Records what its own object and a watched one answer when it is switched on or off.
class Witness : public Behaviour {
 public:
  GameObject* watched = nullptr;
  std::vector<bool> seen;
  void OnEnable() override { Note(); }
  void OnDisable() override { Note(); }

 private:
  void Note() {
    EXPECT_EQ(gameObject()->activeInHierarchy(), ByWalk(*gameObject()));
    if (watched) seen.push_back(watched->activeInHierarchy());
  }
};

class ActiveInHierarchyTest : public EngineTest {};

}  // namespace

TEST_F(ActiveInHierarchyTest, AgreesWithAWalkUpTheParentsThroughAnyMixOfSwitchesAndMoves) {
  std::vector<GameObject*> all;
  for (int i = 0; i < 12; ++i) {
    Transform* parent = i == 0 ? nullptr : &all[static_cast<size_t>(i - 1) / 2]->transform();
    all.push_back(GameObject::Create("node", parent));
  }
  std::mt19937 random(19);
  auto pick = [&] { return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)]; };
  for (int step = 0; step < 400; ++step) {
    GameObject* a = pick();
    switch (step % 3) {
      case 0:
      case 1: a->SetActive(!a->activeSelf()); break;
      case 2: {
        GameObject* b = pick();
        if (b != a && !b->transform().IsChildOf(&a->transform()))
          a->transform().SetParent(&b->transform(), false);
        else
          a->transform().SetParent(nullptr, false);
        break;
      }
    }
    for (const GameObject* go : all) ASSERT_EQ(go->activeInHierarchy(), ByWalk(*go)) << "step " << step;
  }
}

TEST_F(ActiveInHierarchyTest, CallbacksOfAChangeSeeTheWholeSubtreeAlreadyChanged) {
  GameObject* root = GameObject::Create("root");
  GameObject* first = GameObject::Create("first", &root->transform());
  GameObject* second = GameObject::Create("second", &root->transform());
  GameObject* grandchild = GameObject::Create("grandchild", &second->transform());
  auto* early = first->AddComponent<Witness>();
  early->watched = grandchild;  // told before the grandchild's branch is visited

  root->SetActive(false);
  root->SetActive(true);
  // Moving a branch under an inactive parent switches it off as well.
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  first->transform().SetParent(&off->transform(), false);
  EXPECT_EQ(early->seen, (std::vector<bool>{false, true, true}));
  EXPECT_FALSE(first->activeInHierarchy());
}
