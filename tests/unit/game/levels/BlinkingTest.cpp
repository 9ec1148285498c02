// The blinking obstacles: struck by a "Vehicle" they show material 2 at once and then change
// every half second for good; a cone paints its other part too, a barrier only its panel.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/BarrierBlinking.h"
#include "game/levels/Blinking.h"
#include "game/levels/ConeBlinking.h"

namespace {

// Each test hangs one blinking component on hand-made objects in an empty scene, strikes it by
// calling its collision callback directly, then steps the engine frame by frame and reads which
// material the renderers share. No physics takes part, so the strike happens at a known moment and
// every later change is due to time alone. Materials are compared by pointer, so an equal-looking
// copy would not pass. The engine is reset before and after each test, and the scene has to be
// loaded before the car and the obstacles are made.
class BlinkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // The scene's builder does nothing, so the tests create the objects they need themselves.
    engine::Engine::Get().scenes().Register(0, "test", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
    car = engine::GameObject::Create("Car");
    car->tag = "Vehicle";
  }
  void TearDown() override { engine::Engine::Reset(); }

  // The mesh is null because only the material matters here.
  static engine::MeshRenderer* Renderer(engine::GameObject* go) {
    return go->AddComponent<engine::MeshRenderer>(nullptr, original);
  }
  // Runs frames of 1/100 s (delays land on whole frames) until `seconds` have passed.
  static void Run(float seconds) {
    // The added 0.5 rounds to the nearest frame before the cast cuts the fraction off: 0.31 s
    // gives 31 frames even if the float product lands a hair under 31.
    for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) engine::Engine::Get().Frame(0.01f);
  }
  // Passes the strike to the behaviours on this very object, not to its parent or children, so a
  // test must strike the object that carries the blinking component.
  void Strike(engine::GameObject* obstacle) const {
    for (auto* b : obstacle->GetComponents<engine::Behaviour>()) b->OnCollisionEnter({car, {}, {}});
  }

  // Static because the static Renderer() hands it out; one and two are made afresh for each test.
  static inline engine::MaterialPtr original = engine::Material::Lit(glm::vec4(1.0f), "original");
  engine::MaterialPtr one = engine::Material::Lit(glm::vec4(0.5f), "one");
  engine::MaterialPtr two = engine::Material::Lit(glm::vec4(0.9f, 0.1f, 0.1f, 1.0f), "two");
  engine::GameObject* car = nullptr;
};

TEST_F(BlinkingTest, AStruckObstacleShowsMaterialTwoAtOnceThenAlternatesEveryHalfSecond) {
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  engine::MeshRenderer* r = Renderer(crate);
  auto* blink = crate->AddComponent<game::Blinking>();
  blink->material1 = one;
  blink->material2 = two;
  Run(1.0f);
  EXPECT_EQ(r->sharedMaterial(), original) << "nothing changes before the first strike";
  Strike(crate);
  EXPECT_EQ(r->sharedMaterial(), two);
  EXPECT_FALSE(r->hasOwnMaterial()) << "the asset itself, not a copy";
  // The first read of each round falls in the middle of a half second, the second right on its
  // end. Round 0 reads two at 0.25 s and one at 0.5 s; round 7 reads one at 3.75 s and, as (7 + 1)
  // % 8 wraps to 0, two at 4 s.
  const engine::MaterialPtr expected[] = {two, one, two, one, two, one, two, one};
  for (int half = 0; half < 8; ++half) {
    SCOPED_TRACE(half);
    Run(0.25f);
    EXPECT_EQ(r->sharedMaterial(), expected[half]);
    Run(0.25f);
    EXPECT_EQ(r->sharedMaterial(), expected[(half + 1) % 8]);
  }
}

TEST_F(BlinkingTest, OnlyAVehicleStartsTheBlinking) {
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  engine::MeshRenderer* r = Renderer(crate);
  auto* blink = crate->AddComponent<game::Blinking>();
  blink->material1 = one;
  blink->material2 = two;
  engine::GameObject* other = engine::GameObject::Create("Cone");
  other->tag = "Obstacle";
  blink->OnCollisionEnter({other, {}, {}});
  // Long enough for two changes, at 0.5 s and 1 s, had the blinking begun.
  Run(1.2f);
  EXPECT_EQ(r->sharedMaterial(), original);
  // Nothing is even scheduled, which an unchanged material alone would not prove.
  EXPECT_FALSE(blink->IsInvoking());
}

TEST_F(BlinkingTest, AConePaintsItselfAndItsParentsFirstChildTogether) {
  engine::GameObject* cone = engine::GameObject::Create("Cone");
  // Base must be created before Body: the order of creation makes it the parent's first child,
  // which is the part the component on Body paints besides its own.
  engine::MeshRenderer* base = Renderer(engine::GameObject::Create("Base", &cone->transform()));
  engine::GameObject* body = engine::GameObject::Create("Body", &cone->transform());
  engine::MeshRenderer* bodyRenderer = Renderer(body);
  auto* blink = body->AddComponent<game::ConeBlinking>();
  blink->coneMaterial1 = one;
  blink->coneMaterial2 = two;
  Strike(body);
  EXPECT_EQ(bodyRenderer->sharedMaterial(), two);
  EXPECT_EQ(base->sharedMaterial(), two);
  Run(0.5f);
  EXPECT_EQ(bodyRenderer->sharedMaterial(), one);
  EXPECT_EQ(base->sharedMaterial(), one);
}

TEST_F(BlinkingTest, ABarrierPaintsOnlyItsSecondChild) {
  engine::GameObject* barrier = engine::GameObject::Create("Barrier");
  engine::MeshRenderer* own = Renderer(barrier);
  // Frame comes first and Panel second, because the barrier's component picks its target by child
  // position; swapping these two lines would have the frame painted.
  engine::MeshRenderer* frame = Renderer(engine::GameObject::Create("Frame", &barrier->transform()));
  engine::MeshRenderer* panel = Renderer(engine::GameObject::Create("Panel", &barrier->transform()));
  auto* blink = barrier->AddComponent<game::BarrierBlinking>();
  blink->barrierMaterial1 = one;
  blink->barrierMaterial2 = two;
  Strike(barrier);
  EXPECT_EQ(panel->sharedMaterial(), two);
  EXPECT_EQ(own->sharedMaterial(), original);
  EXPECT_EQ(frame->sharedMaterial(), original);
  Run(0.5f);
  EXPECT_EQ(panel->sharedMaterial(), one);
  EXPECT_EQ(own->sharedMaterial(), original);
}

TEST_F(BlinkingTest, ASecondStrikeStartsASecondChainBesideTheFirst) {
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  engine::MeshRenderer* r = Renderer(crate);
  auto* blink = crate->AddComponent<game::Blinking>();
  blink->material1 = one;
  blink->material2 = two;
  Strike(crate);
  Run(0.2f);
  Strike(crate);
  EXPECT_EQ(r->sharedMaterial(), two) << "already showing; shown again at once";
  // The first chain is not cancelled: it shows material 1 half a second after the first
  // strike; the second does the same 0.2 s later, and from then on both set the same one.
  Run(0.31f);
  EXPECT_EQ(r->sharedMaterial(), one);
  // Now 0.71 s after the first strike, just past the second chain's own change at 0.7 s. If the
  // chains flipped one shared state, this change would have brought material 2 back.
  Run(0.2f);
  EXPECT_EQ(r->sharedMaterial(), one);
  // The reads go on one frame behind the changes: 1.01 s follows the first chain's turn to
  // material 2 at 1 s, 1.21 s the second chain's at 1.2 s, and 1.51 s the first chain's return to
  // material 1 at 1.5 s.
  Run(0.3f);
  EXPECT_EQ(r->sharedMaterial(), two);
  Run(0.2f);
  EXPECT_EQ(r->sharedMaterial(), two);
  Run(0.3f);
  EXPECT_EQ(r->sharedMaterial(), one);
}

}  // namespace
