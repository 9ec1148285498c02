#include "content/scenes/PlayScene.h"

#include <memory>

#include "content/levels/CourseBuilder.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/Environment.h"
#include "content/levels/LevelSnapshot.h"
#include "content/levels/SensorsSnapshot.h"
#include "content/scenes/EnvironmentBake.h"
#include "content/scenes/SceneBuilders.h"
#include "content/vehicles/VehicleScene.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/core/ReferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/VehicleCollidingHandler.h"
#include "game/vehicles/VehicleManager.h"

namespace content {

namespace {

// Kept per engine, replaced by each build of the play scene.
class LevelWorldRecord : public engine::System {
 public:
  LevelWorld world;
};

engine::Light* BuildSun() {
  engine::GameObject* sun = engine::GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>(engine::LightType::Directional);
  // The level manager sets the intensity per category; colour and direction are the scene's.
  light->color = {1.0f, 0.96f, 0.88f};
  light->shadows = true;
  sun->transform().SetEulerAngles({-52.0f, 38.0f, 0.0f});
  return light;
}

// The ground every course stands on: its top at y = 0.
void BuildGround() {
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({900.0f, 1.0f, 900.0f});
}

// Builds its course's parts the first time the level manager switches the course on: the scene
// holds all 96 courses, one of which is played, and building every one made each load of the
// play scene take most of a second and keep every course in memory. The root and the start
// exist from the scene's start, so the catalogue is whole before anything is played.
class CourseOnDemand : public engine::Behaviour {
 public:
  const Course* course = nullptr;
  size_t index = 0;

  void Awake() override {
    LevelWorld& world = engine::Engine::Get().Service<LevelWorldRecord>().world;
    if (!course || index >= world.courses.size()) return;
    BuiltCourse& built = world.courses[index];
    // Its objects wake together once they are all there, as a scene's objects do.
    engine::ConstructionScope batch;
    BuildCourseParts(*course, built, CourseOptionsFor(course->category));
  }
};

}  // namespace

namespace {

// The level world's parts in the order they are built, so that a load in the background can
// spread them over its frames.
struct LevelWorldParts {
  LevelWorld world;
  engine::Transform* surroundings = nullptr;
  CategoryEnvironment environments[4];
};

using EnvironmentBuilder = CategoryEnvironment (*)(engine::Transform*);
constexpr EnvironmentBuilder kEnvironments[4] = {BuildBeginnerEnvironment, BuildIntermediateEnvironment,
                                                 BuildAdvanceEnvironment, BuildExpertEnvironment};

void BuildWorldBase(LevelWorldParts& parts) {
  EnvironmentBake::Install();
  BuildGround();
  parts.world.sun = BuildSun();
  parts.surroundings = &engine::GameObject::Create("Environments")->transform();
}

void BuildCourses(LevelWorldParts& parts) {
  LevelWorld& world = parts.world;
  const CategoryEnvironment& beginner = parts.environments[0];
  const CategoryEnvironment& intermediate = parts.environments[1];
  const CategoryEnvironment& advance = parts.environments[2];
  const CategoryEnvironment& expert = parts.environments[3];
  engine::GameObject* catalogue = engine::GameObject::Create("Levels");
  auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<game::LevelManager>();
  for (const Course& course : CourseCatalogue::Get().Courses()) {
    BuiltCourse built = BuildCourseRoot(course, &catalogue->transform());
    built.root->SetActive(false);
    auto* parts = built.root->AddComponent<CourseOnDemand>();
    parts->course = &course;
    parts->index = world.courses.size();
    levels->levels.push_back(LevelRecordFor(course, built));
    world.courses.push_back(std::move(built));
  }
  levels->DirectionalLight = world.sun;
  levels->BeginnerLevelSkyBox = beginner.sky;
  levels->IntermediateLevelSkyBox = intermediate.sky;
  levels->AdvanceLevelSkyBox = advance.sky;
  levels->ExpertLevelSkyBox = expert.sky;
  levels->BeginnerLevel = beginner.surroundings;
  levels->IntermediateLevel = intermediate.surroundings;
  levels->AdvanceLevel = advance.surroundings;
  levels->ExpertLevel = expert.surroundings;
  world.levelManager = levels;
  engine::Engine::Get().Service<LevelWorldRecord>().world = world;
}

void BuildEnvironments(LevelWorldParts& parts) {
  for (int i = 0; i < 4; ++i) parts.environments[i] = kEnvironments[i](parts.surroundings);
}

}  // namespace

LevelWorld BuildLevelWorld() {
  LevelWorldParts parts;
  BuildWorldBase(parts);
  BuildEnvironments(parts);
  BuildCourses(parts);
  return parts.world;
}

void DressVehicleForPlay(engine::GameObject* vehicleRoot) {
  vehicleRoot->tag = "Vehicle";
  vehicleRoot->AddComponent<game::VehicleCollidingHandler>();
  AddCentreProbe(vehicleRoot);
}

const LevelWorld& CurrentLevelWorld() { return engine::Engine::Get().Service<LevelWorldRecord>().world; }

void BuildPlayScene(engine::Scene&, engine::SceneSteps& steps) {
  // The level manager comes first, so the vehicle stands on its start before the roster
  // hands it to the driving camera. A load in the background takes one part a frame: every
  // frame of it also draws the loading screen, so the parts are few, each a few milliseconds.
  auto parts = std::make_shared<LevelWorldParts>();
  BuildWorldBase(*parts);
  BuildEnvironments(*parts);

  struct Rest {
    engine::Camera* camera = nullptr;
    game::VehicleManager* roster = nullptr;
  };
  auto rest = std::make_shared<Rest>();
  steps.Add([parts, rest] {
    BuildCourses(*parts);
    engine::GameObject* cameraObject = engine::GameObject::Create("RCCMainCamera");
    cameraObject->tag = "MainCamera";
    rest->camera = cameraObject->AddComponent<engine::Camera>();
    rest->camera->fieldOfView = 55.0f;
    rest->camera->farClipPlane = 800.0f;
    cameraObject->AddComponent<engine::AudioListener>();

    rest->roster = BuildVehicleRoster(/*drivable=*/true);
    for (const game::Vehicle& vehicle : rest->roster->vehicles)
      if (vehicle.vehcile) DressVehicleForPlay(vehicle.vehcile.get());
  });
  steps.Add([rest] {
    const DrivingSet set = BuildDrivingSet(rest->camera, rest->roster);
    auto* references = engine::GameObject::Create("ReferenceManager")->AddComponent<game::ReferenceManager>();
    references->rccCanvas = set.rccCanvas;
    references->miniMapanvas = set.miniMapCanvas;
    RegisterLevelSnapshot();
    RegisterSensorsSnapshot();
  });
}

}  // namespace content
