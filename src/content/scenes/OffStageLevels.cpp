#include "content/scenes/OffStageLevels.h"

#include <chrono>
#include <cmath>

#include "content/levels/CourseBuilder.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/Environment.h"
#include "content/levels/EnvironmentParts.h"
#include "content/scenes/EnvironmentBake.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace content {

namespace {

// Far from the showroom and from each other: no camera of the menu sees a preview, and no
// lamp of one category reaches another.
constexpr float kFirstPreviewX = 20000.0f;
constexpr float kPreviewSpacing = 4000.0f;

// Marks the engine's run as previewed: the menu scene is built again after every level.
class OffStageLevelsRecord : public engine::System {
 public:
  bool added = false;
};

using EnvironmentBuilder = CategoryEnvironment (*)(engine::Transform*);
constexpr EnvironmentBuilder kEnvironments[4] = {BuildBeginnerEnvironment, BuildIntermediateEnvironment,
                                                 BuildAdvanceEnvironment, BuildExpertEnvironment};

const Course* FirstCourseOf(CourseCategory category) {
  for (const Course& course : CourseCatalogue::Get().Courses())
    if (course.category == category) return &course;
  return nullptr;
}

// Where the driving camera first stands: behind the vehicle's start, looking over it.
void PlaceDrivingCamera(engine::Camera* camera, const engine::Transform& start) {
  const glm::vec3 forward = start.forward();
  camera->transform().SetPosition(start.position() - forward * 6.5f + glm::vec3(0.0f, 2.6f, 0.0f));
  camera->transform().LookAt(start.position() + forward * 8.0f);
}

// As MiniMapController sets up the map (at its default height and radius): straight down,
// unlit, into a picture of its own.
void PlaceMapCamera(engine::Camera* camera, const engine::Transform& start) {
  constexpr float kHeight = 80.0f, kViewRadius = 16.0f;
  camera->targetTexture = engine::Texture::CreateRenderTarget(256, 256, "off-stage map");
  camera->targetTexture->wrap = engine::TextureWrap::Clamp;
  camera->orthographic = true;
  camera->orthographicSize = kViewRadius;
  camera->renderShadows = false;
  camera->unlit = true;
  camera->clearFlags = engine::CameraClear::SolidColor;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = kHeight + 50.0f;
  camera->transform().SetPosition(start.position() + glm::vec3(0.0f, kHeight, 0.0f));
  camera->transform().LookAt(start.position(), glm::vec3(0.0f, 0.0f, -1.0f));
}

}  // namespace

int BuildOffStageLevels(engine::Transform* parent) {
  int cameras = 0;
  for (int i = 0; i < 4; ++i) {
    const auto category = static_cast<CourseCategory>(i + 1);
    // The builders place their parts in world units, about the origin: the preview is built
    // there and then moved off stage whole.
    engine::GameObject* root = engine::GameObject::Create("OffStageLevel", parent);
    kEnvironments[i](&root->transform());
    const Course* course = FirstCourseOf(category);
    BuiltCourse built;
    if (course) {
      built = BuildCourseRoot(*course, &root->transform());
      BuildCourseParts(*course, built, CourseOptionsFor(category));
    }
    root->transform().SetPosition({kFirstPreviewX + kPreviewSpacing * float(i), 0.0f, 0.0f});
    if (!built.start) continue;
    // The two night categories have no sun to cast shadows: their lamps light the courses.
    const bool sunlit = category == CourseCategory::Beginner || category == CourseCategory::Expert;
    auto* driving =
        engine::GameObject::Create("OffStageDrivingCamera", &root->transform())->AddComponent<engine::Camera>();
    driving->warmUpOnly = true;
    driving->fieldOfView = 55.0f;
    driving->farClipPlane = 800.0f;
    driving->renderShadows = sunlit;
    PlaceDrivingCamera(driving, *built.start);
    auto* map = engine::GameObject::Create("OffStageMapCamera", &root->transform())->AddComponent<engine::Camera>();
    map->warmUpOnly = true;
    PlaceMapCamera(map, *built.start);
    cameras += 2;
  }
  return cameras;
}

void OffStageLevels::LateUpdate() {
  const engine::Renderer* renderer = engine::Renderer::Find();
  if (!renderer) return;
  engine::Engine& engine = engine::Engine::Get();
  const bool covered = renderer->stats().windowCovered;
  const auto now = std::chrono::steady_clock::now();
  if (!started_) started_ = now;
  if (!covered && engine::Time::frameCount() > 2) splashOver_ = true;
  // Behind the splash only within its own three seconds of the clock: frames over a tenth of a
  // second do not advance its timer in full, so on a machine compiling slowly the splash would
  // stay up for every variant. Later covers (the level lists) take the rest; never a load's
  // frames, which have their own work.
  const bool inTime = splashOver_ || now - *started_ < std::chrono::duration<double>(kSplashSeconds);
  const bool show = covered && inTime && !engine.scenes().loadingScene();
  if (preview_) {
    // Drawn only by warm-up cameras: out of a cover it is put away, so no frame gathers it.
    if (preview_->activeSelf() != show) preview_->SetActive(show);
    return;
  }
  // The surroundings' pictures are baked on a worker thread: painting them here would stall
  // the frame, so the preview waits for the bake.
  EnvironmentBake::Install();
  if (!show || !engine.FindService<environment::EnvironmentKit>()) return;
  preview_ = engine::GameObject::Create("OffStageLevels");
  engine::ConstructionScope batch;
  BuildOffStageLevels(&preview_->transform());
}

void AddOffStageLevels() {
  engine::Engine& engine = engine::Engine::Get();
  const engine::Renderer* renderer = engine::Renderer::Find();
  if (!renderer || !renderer->preparesLoadedScenes()) return;
  OffStageLevelsRecord& record = engine.Service<OffStageLevelsRecord>();
  if (record.added) return;
  record.added = true;
  engine::GameObject::Create("OffStageLevelsBuilder")->AddComponent<OffStageLevels>();
}

}  // namespace content
