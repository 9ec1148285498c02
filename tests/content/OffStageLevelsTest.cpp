// The off-stage preview the splash warms must meet the draw states of each category's first
// level as it is played, or the first load compiles them after all.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "content/levels/CourseCatalogue.h"
#include "content/scenes/OffStageLevels.h"
#include "content/scenes/PlayHarness.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderView.h"
#include "engine/render/VariantWarmUp.h"

namespace {

using engine::Camera;
using engine::WarmTargetKind;

bool OnAVehicle(const engine::MeshRenderer* r) {
  for (const engine::Transform* t = &r->transform(); t; t = t->parent())
    if (t->gameObject()->tag == "Vehicle") return true;
  return false;
}

// The draw states a camera's view meets, as the renderer's warm-up keys them (in a 1280x720
// window or the camera's own picture).
std::set<uint32_t> StatesOf(const engine::RenderScene& scene, Camera& cam, bool withVehicles) {
  const engine::RenderSettings& s = engine::RenderSettings::Get();
  const engine::MaterialPtr fallback = engine::Material::Lit({0.8f, 0.8f, 0.8f, 1});
  const glm::vec2 target =
      cam.targetTexture ? glm::vec2(cam.targetTexture->width(), cam.targetTexture->height()) : glm::vec2(1280, 720);
  engine::RenderView view;
  view.Build(scene, cam, target, s.EffectiveShadowDistance(), s.shadowResolution, fallback.get());
  const bool shadowsOn =
      view.shadow.enabled && scene.mainLight >= 0 && scene.lights[size_t(scene.mainLight)].light->shadowStrength > 0.0f;
  const WarmTargetKind kind = cam.targetTexture ? WarmTargetKind::RenderTexture : WarmTargetKind::Window;
  std::set<uint32_t> states;
  for (bool transparent : {false, true})
    for (const engine::DrawBatch& b : transparent ? view.transparent : view.opaque)
      if (withVehicles || !OnAVehicle(b.renderer))
        states.insert(engine::DrawStateKey(b, transparent, shadowsOn, cam.unlit, kind));
  return states;
}

int FirstLevelOf(content::CourseCategory category) {
  for (const content::Course& course : content::CourseCatalogue::Get().Courses())
    if (course.category == category) return course.level;
  return 0;
}

TEST(OffStageLevelsTest, ThePreviewMeetsEveryDrawStateOfEachCategorysFirstLevelButTheVehicles) {
  // What the splash warms: the preview built behind the menu scene, seen by its own cameras.
  engine::Engine::Reset();
  engine::Engine::Get().scenes().Register(0, "Menu", content::BuildMenuScene);
  engine::Engine::Get().scenes().LoadScene(0);
  int cameras = 0;
  {
    engine::ConstructionScope batch;
    cameras = content::BuildOffStageLevels(&engine::GameObject::Create("OffStageLevels")->transform());
  }
  EXPECT_EQ(cameras, 8);
  engine::RenderScene preview;
  preview.Gather();
  std::set<uint32_t> warmed;
  for (Camera* cam : preview.cameras)
    if (cam->warmUpOnly) warmed.merge(StatesOf(preview, *cam, true));

  for (auto category : {content::CourseCategory::Beginner, content::CourseCategory::Intermediate,
                        content::CourseCategory::Advance, content::CourseCategory::Expert}) {
    const int level = FirstLevelOf(category);
    SCOPED_TRACE("level " + std::to_string(level));
    const content::HeadlessLevel run = content::StartHeadlessLevel(level, 1);
    ASSERT_TRUE(run.started) << run.problem;
    // The first gameplay frame's views: the driving camera and the map.
    engine::RenderScene scene;
    scene.Gather();
    int views = 0;
    for (Camera* cam : scene.cameras) {
      if (cam->warmUpOnly) continue;
      ++views;
      for (uint32_t state : StatesOf(scene, *cam, false))
        EXPECT_TRUE(warmed.count(state)) << std::hex << "state 0x" << state << " of " << cam->gameObject()->name;
    }
    EXPECT_EQ(views, 2);
  }
  engine::Engine::Reset();
}

}  // namespace
