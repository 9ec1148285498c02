#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderView.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

// A camera at z = 10 looking down -z, and helpers to place renderers and lights.
class RenderViewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* c = GameObject::Create("cam");
    c->transform().SetPosition({0, 0, 10});
    camera = c->AddComponent<Camera>();
    box = std::make_shared<Mesh>(Primitives::Box());
    ball = std::make_shared<Mesh>(Primitives::Sphere(0.5f, 8, 6));
    fallback = Material::Lit(glm::vec4(1));
  }

  MeshRenderer* Put(glm::vec3 p, MeshPtr mesh, MaterialPtr mat, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("r", parent);
    go->transform().SetLocalPosition(p);
    return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  }
  Light* AddLight(LightType type, glm::vec3 p, float intensity = 1.0f) {
    GameObject* go = GameObject::Create("light");
    go->transform().SetPosition(p);
    Light* l = go->AddComponent<Light>(type);
    l->intensity = intensity;
    return l;
  }
  RenderView Build() {
    scene.Gather();
    RenderView v;
    v.Build(scene, *camera, {1280, 720}, 50.0f, 1024, fallback.get());
    return v;
  }

  Camera* camera = nullptr;
  MeshPtr box, ball;
  MaterialPtr fallback;
  RenderScene scene;
};

TEST_F(RenderViewTest, SharedMeshAndMaterialBecomeOneInstancedBatch) {
  auto cone = Material::Lit({1, 0.5f, 0, 1});
  auto paint = Material::Lit({1, 0, 0, 1});
  for (int i = 0; i < 20; ++i) Put({i * 0.3f - 3, 0, 0}, box, cone);
  Put({0, 1, 0}, ball, cone);
  Put({0, -1, 0}, box, paint);
  RenderView v = Build();
  ASSERT_EQ(v.opaque.size(), 3u);
  uint32_t total = 0;
  for (const DrawBatch& b : v.opaque) total += b.instanceCount;
  EXPECT_EQ(total, 22u);
  EXPECT_EQ(v.instances.size(), 22u);
  bool twenty = false;
  for (const DrawBatch& b : v.opaque) twenty |= b.instanceCount == 20;
  EXPECT_TRUE(twenty);
}

TEST_F(RenderViewTest, CullsWhatIsOutOfViewInactiveOrSwitchedOff) {
  auto m = Material::Lit(glm::vec4(1));
  Put({0, 0, 0}, box, m);
  Put({0, 0, 20}, box, m);     // behind the camera
  Put({200, 0, 0}, box, m);    // far to the side
  Put({0, 0, -1000}, box, m);  // beyond the far plane
  Put({1, 0, 0}, box, m)->enabled = false;
  GameObject* parent = GameObject::Create("off");
  Put({0, 1, 0}, box, m, &parent->transform());
  parent->SetActive(false);
  Put({0, 2, 0}, nullptr, m);  // no mesh
  RenderView v = Build();
  EXPECT_EQ(v.instances.size(), 1u);
  EXPECT_EQ(v.culled, 3);
  // The camera's culling mask leaves out other layers.
  GameObject* layered = GameObject::Create("map only");
  layered->layer = 5;
  layered->AddComponent<MeshRenderer>(box, m);
  camera->cullingMask = ~(1u << 5);
  EXPECT_EQ(Build().instances.size(), 1u);
}

TEST_F(RenderViewTest, TransparentOnesDrawBackToFrontAfterTheOpaque) {
  auto glass = Material::Transparent({1, 1, 1, 0.5f});
  auto solid = Material::Lit(glm::vec4(1));
  Put({0, 0, 5}, box, glass);
  Put({0, 0, -5}, box, glass);
  MeshRenderer* middle = Put({0, 0, 1}, ball, glass);
  Put({0, 0, 0}, box, solid);
  RenderView v = Build();
  // Far box, the ball, near box: three batches, as the ball sits between the boxes.
  ASSERT_EQ(v.transparent.size(), 3u);
  EXPECT_EQ(v.transparent[1].renderer, middle);
  std::vector<float> z;
  for (const DrawBatch& b : v.transparent)
    for (uint32_t i = 0; i < b.instanceCount; ++i) z.push_back(v.instances[b.firstInstance + i].model[3].z);
  EXPECT_EQ(z, (std::vector<float>{-5, 1, 5}));
  EXPECT_EQ(v.opaque.size(), 1u);
  // Two glasses next to each other in depth share one instanced draw, still back to front.
  middle->enabled = false;
  RenderView merged = Build();
  ASSERT_EQ(merged.transparent.size(), 1u);
  EXPECT_EQ(merged.instances[merged.transparent[0].firstInstance].model[3].z, -5.0f);
  // Glass casts no shadow.
  Light* sun = AddLight(LightType::Directional, {0, 10, 0});
  sun->transform().LookAt({0, 0, 0.1f});
  sun->shadows = true;
  RenderView lit = Build();
  ASSERT_TRUE(lit.shadow.enabled);
  EXPECT_EQ(lit.shadow.instances.size(), 1u);
}

TEST_F(RenderViewTest, LightsOffAtZeroIntensityAndLocalLightsCappedNearestFirst) {
  Light* dim = AddLight(LightType::Directional, {0, 5, 0}, 0.4f);
  Light* bright = AddLight(LightType::Directional, {0, 5, 0}, 0.9f);
  AddLight(LightType::Directional, {0, 5, 0}, 0.0f);
  scene.Gather();
  EXPECT_EQ(scene.lights.size(), 2u);
  ASSERT_GE(scene.mainLight, 0);
  EXPECT_EQ(scene.lights[scene.mainLight].light, bright);
  bright->intensity = 0.0f;
  scene.Gather();
  EXPECT_EQ(scene.lights[scene.mainLight].light, dim);
  dim->gameObject()->SetActive(false);
  scene.Gather();
  EXPECT_EQ(scene.mainLight, -1) << "no directional light on";

  for (int i = 0; i < 12; ++i) {
    Light* l = AddLight(LightType::Point, {0, 0, 8.0f - i * 2.0f});
    l->range = 1.0f;
  }
  AddLight(LightType::Spot, {0, 0, 30})->range = 1.0f;  // behind the camera, out of reach
  RenderView v = Build();
  ASSERT_EQ(v.localLights.size(), size_t(Light::kMaxLocalLights));
  for (size_t i = 1; i < v.localLights.size(); ++i)
    EXPECT_GT(scene.lights[v.localLights[i - 1]].position.z, scene.lights[v.localLights[i]].position.z);
}

TEST_F(RenderViewTest, AnUnlitCameraGathersNoLightAndNoShadow) {
  Light* sun = AddLight(LightType::Directional, {0, 10, 0});
  sun->transform().LookAt({0, 0, 0.1f});
  sun->shadows = true;
  AddLight(LightType::Point, {0, 0, -2})->range = 5.0f;
  Put({0, 0, -2}, box, Material::Lit(glm::vec4(1)));
  RenderView lit = Build();
  ASSERT_TRUE(lit.shadow.enabled);
  ASSERT_EQ(lit.localLights.size(), 1u);
  ASSERT_EQ(lit.opaque.size(), 1u);
  EXPECT_NE(lit.opaque[0].lightMask, 0);

  camera->unlit = true;
  RenderView plain = Build();
  EXPECT_FALSE(plain.shadow.enabled);
  EXPECT_TRUE(plain.localLights.empty());
  ASSERT_EQ(plain.opaque.size(), 1u);  // still drawn, in its own colour
  EXPECT_EQ(plain.opaque[0].lightMask, 0);
}

TEST_F(RenderViewTest, CamerasWithTexturesComeFirstThenByDepth) {
  GameObject* a = GameObject::Create("a");
  auto* overlay = a->AddComponent<Camera>();
  overlay->depth = 5;
  auto* under = GameObject::Create("b")->AddComponent<Camera>();
  under->depth = -1;
  auto* map = GameObject::Create("c")->AddComponent<Camera>();
  map->targetTexture = Texture::CreateRenderTarget(64, 64);
  map->depth = 10;
  auto* off = GameObject::Create("d")->AddComponent<Camera>();
  off->SetEnabled(false);
  scene.Gather();
  ASSERT_EQ(scene.cameras.size(), 4u);
  EXPECT_EQ(scene.cameras[0], map);
  EXPECT_EQ(scene.cameras[1], under);
  EXPECT_EQ(scene.cameras[2], camera);
  EXPECT_EQ(scene.cameras[3], overlay);
}

TEST_F(RenderViewTest, ShadowMapCoversTheViewAndStaysStillAsTheCameraTurns) {
  Light* sun = AddLight(LightType::Directional, {0, 10, 0});
  sun->transform().LookAt({1, 0, 1});
  sun->shadows = true;
  Put({0, 0, 0}, box, Material::Lit(glm::vec4(1)));
  RenderView v = Build();
  ASSERT_TRUE(v.shadow.enabled);
  // Points inside the shadowed part of the view land inside the map.
  for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, -30), glm::vec3(10, -3, -20)}) {
    glm::vec4 s = v.shadow.viewProj * glm::vec4(p, 1);
    EXPECT_LE(std::abs(s.x / s.w), 1.0f);
    EXPECT_LE(std::abs(s.y / s.w), 1.0f);
    EXPECT_LE(std::abs(s.z / s.w), 1.0f);
  }
  // Turning the camera about its own position keeps the map's size (the sphere fit).
  glm::mat4 before = v.shadow.viewProj;
  camera->transform().SetEulerAngles({0, 30, 0});
  RenderView turned = Build();
  EXPECT_NEAR(turned.shadow.viewProj[0][0], before[0][0], 1e-5f);
  sun->shadows = false;
  EXPECT_FALSE(Build().shadow.enabled);
}

}  // namespace

namespace {

// Only objects where the shadow map reaches sample it; beyond it they are lit in full anyway.
TEST_F(RenderViewTest, OnlyObjectsTheShadowMapReachesSampleIt) {
  Light* sun = AddLight(LightType::Directional, {0, 10, 0});
  sun->transform().LookAt({1, 0, 1});
  sun->shadows = true;
  MaterialPtr lit = Material::Lit(glm::vec4(1));
  MeshRenderer* near = Put({0, 0, 0}, box, lit);
  MeshRenderer* far = Put({0, 0, -200}, ball, lit);  // in view, well past the 50 m of shadows
  MeshRenderer* opted = Put({2, 0, 0}, ball, Material::Lit(glm::vec4(0.5f)));
  opted->receiveShadows = false;
  MeshRenderer* straddling = Put({0, 0, -48}, box, Material::Lit(glm::vec4(0.2f)));
  straddling->transform().SetLocalScale({1, 1, 20});  // from 38 to 58 m away

  RenderView v = Build();
  ASSERT_TRUE(v.shadow.enabled);
  auto receives = [&](MeshRenderer* r) {
    for (const DrawBatch& b : v.opaque)
      if (b.renderer == r) return b.receiveShadows;
    ADD_FAILURE() << "no batch for the renderer";
    return false;
  };
  EXPECT_TRUE(receives(near));
  EXPECT_FALSE(receives(far));
  EXPECT_FALSE(receives(opted));
  EXPECT_TRUE(receives(straddling)) << "partly inside is inside";

  sun->shadows = false;
  v = Build();
  EXPECT_FALSE(receives(near)) << "no shadow map, no lookups";
}

}  // namespace

namespace {

// The shadow map's placement steps in cells: a camera moving a little leaves it where it was,
// so the still casters' map stays valid; a step keeps the texel grid and the texel's size.
TEST_F(RenderViewTest, TheShadowMapStaysPutWhileTheCameraMovesInsideACell) {
  Light* sun = AddLight(LightType::Directional, {0, 10, 0});
  sun->transform().LookAt({1, 0, 1});
  sun->shadows = true;
  Put({0, 0, 0}, box, Material::Lit(glm::vec4(1)));
  RenderView v = Build();
  ASSERT_TRUE(v.shadow.enabled);
  const ShadowSetup first = v.shadow;
  // 16 cells across the setting's 1024 texels: 64 texels a cell, 46 texels of margin a side.
  EXPECT_EQ(first.resolution, 1024 + 2 * 46);
  const float texel = first.texelWorldSize;
  const glm::mat4& m = first.viewProj;  // an orthographic scale times a rotation
  const float mapWidth = 2.0f / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
  EXPECT_NEAR(mapWidth / texel, float(first.resolution), 0.05f) << "a texel covers what the setting gives it";

  // Twenty one-texel steps cross at most one cell edge on each of the map's three axes.
  int placements = 1;
  glm::mat4 last = first.viewProj;
  for (int i = 1; i <= 20; ++i) {
    camera->transform().SetPosition({texel * float(i), 0, 10});
    RenderView nudged = Build();
    if (nudged.shadow.viewProj != last) ++placements;
    last = nudged.shadow.viewProj;
  }
  EXPECT_LE(placements, 4);

  camera->transform().SetPosition({texel * 200, 0, 10});
  RenderView stepped = Build();
  EXPECT_NE(stepped.shadow.staticKey, first.staticKey);
  // The step is a whole number of texels: the map's edges land on the old texel grid.
  const glm::vec4 a = first.viewProj * glm::vec4(0, 0, 0, 1), b = stepped.shadow.viewProj * glm::vec4(0, 0, 0, 1);
  const float texels = (b.x - a.x) * 0.5f * float(first.resolution);
  EXPECT_NEAR(texels, std::round(texels), 0.02f);
  EXPECT_GT(std::fabs(texels), 1.0f);
}

// Casters that stood still kStillFrames frames go to the cached part; one that moves stays in
// (or goes back to) the moving part, and the key names only the still part and the placement.
TEST_F(RenderViewTest, CastersThatStandStillGoIntoTheCachedShadowMap) {
  Light* sun = AddLight(LightType::Directional, {0, 10, 0});
  sun->transform().LookAt({1, 0, 1});
  sun->shadows = true;
  MaterialPtr lit = Material::Lit(glm::vec4(1));
  MeshRenderer* wall = Put({-2, 0, 0}, box, lit);
  MeshRenderer* car = Put({2, 0, 0}, ball, lit);
  ShadowCasterHistory history;
  auto frame = [&](float carX) {
    car->transform().SetPosition({carX, 0, 0});
    scene.Gather();
    history.BeginFrame();
    RenderView v;
    v.Build(scene, *camera, {1280, 720}, 50.0f, 1024, fallback.get(), &history);
    return v;
  };
  auto has = [](const std::vector<DrawBatch>& batches, MeshRenderer* r) {
    for (const DrawBatch& b : batches)
      if (b.renderer == r) return true;
    return false;
  };
  RenderView v;
  for (int i = 0; i < ShadowCasterHistory::kStillFrames; ++i) {
    v = frame(2.0f + 0.01f * float(i));
    EXPECT_TRUE(has(v.shadow.moving, wall)) << "still for only " << i << " frames";
  }
  v = frame(2.5f);
  EXPECT_TRUE(has(v.shadow.batches, wall));
  EXPECT_TRUE(has(v.shadow.moving, car));
  EXPECT_FALSE(has(v.shadow.batches, car));
  EXPECT_EQ(v.shadow.instances.size(), 2u);
  const uint64_t key = v.shadow.staticKey;
  EXPECT_EQ(frame(2.6f).shadow.staticKey, key) << "the car moving leaves the cached map as it is";

  wall->transform().SetPosition({-2, 0.5f, 0});
  v = frame(2.7f);
  EXPECT_TRUE(has(v.shadow.moving, wall)) << "a still caster that moves is drawn every frame again";
  EXPECT_NE(v.shadow.staticKey, key);

  // Without a history nothing is cached.
  scene.Gather();
  RenderView plain;
  plain.Build(scene, *camera, {1280, 720}, 50.0f, 1024, fallback.get());
  EXPECT_TRUE(plain.shadow.batches.empty());
  EXPECT_EQ(plain.shadow.moving.size(), 2u);
}

}  // namespace
