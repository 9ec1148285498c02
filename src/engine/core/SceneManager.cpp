#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A service that never says it is ready must not hold the loading screen up for ever.
constexpr int kMostPrepareFrames = 240;
}  // namespace

void SceneSteps::AddAfterShown(std::function<void()> step) {
  if (keepAfterShown_)
    afterShown_.push_back(std::move(step));
  else
    step();
}

void SceneSteps::RunAll() {
  // By index: a step may add further steps behind it.
  for (size_t i = 0; i < steps_.size(); ++i) {
    auto step = std::move(steps_[i]);
    step();
  }
  steps_.clear();
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, const std::string& sceneName, Builder builder) {
  builders_[buildIndex] = Entry{sceneName, [b = std::move(builder)](Scene& scene, SceneSteps&) { b(scene); }};
}

void SceneManager::Register(int buildIndex, const std::string& sceneName, StepBuilder builder) {
  builders_[buildIndex] = Entry{sceneName, std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) { LoadNow(buildIndex, false); }

void SceneManager::LoadSceneShownFirst(int buildIndex) { LoadNow(buildIndex, true); }

void SceneManager::LoadNow(int buildIndex, bool keepAfterShown) {
  auto it = builders_.find(buildIndex);
  ENGINE_REQUIRE(it != builders_.end(), "no scene registered under that build index: register it first");
  if (building_) Discard(*building_);
  building_.reset();
  preparing_.reset();
  Engine& engine = Engine::Get();
  if (active_) {
    engine.DestroyScene(*active_);
    active_.reset();
  }
  afterShown_.clear();
  afterShownDone_ = 0;
  active_ = std::make_unique<Scene>(buildIndex, it->second.name);
  {
    ConstructionScope batch;
    SceneSteps steps;
    steps.keepAfterShown_ = keepAfterShown;
    it->second.builder(*active_, steps);
    steps.RunAll();
    afterShown_ = std::move(steps.afterShown_);
    afterShownWaiting_ = !afterShown_.empty();
  }
  ++loadCount_;
  // Outside a frame (start-up) the start pass runs now, so the first frame finds every
  // behaviour started; inside a frame the engine runs it right after the switch.
  if (!engine.inFrame()) engine.RunStartPass();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  ENGINE_REQUIRE(builders_.count(buildIndex), "no scene registered under that build index: register it first");
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  // A newer request replaces an older one, even one half built.
  if (pending_) pending_->progress = 0.0f;
  if (building_) {
    Discard(*building_);
    building_.reset();
  }
  if (preparing_) {
    // Its scene is in, but it is never shown as loaded: the newer load replaces it.
    preparing_->progress = 0.0f;
    preparing_.reset();
  }
  pending_ = op;
  return op;
}

void SceneManager::BuildInto(Scene& scene, std::vector<Behaviour*>& held, const std::function<void()>& work) {
  Engine& engine = Engine::Get();
  // The builders make their objects in the active scene and find the new scene's objects
  // there, as in a load at once; the old scene steps aside for the length of the step.
  std::unique_ptr<Scene> old = std::move(active_);
  active_.reset(&scene);
  engine.BeginConstruction();
  work();
  engine.EndConstructionHolding(held);
  active_.release();
  active_ = std::move(old);
}

void SceneManager::Discard(Building& building) {
  if (building.op) building.op->progress = 0.0f;
  if (!building.scene) return;
  Engine::Get().DestroyScene(*building.scene);
  building.scene.reset();
  building.unawoken.clear();
}

void SceneManager::RunAfterShownStep() {
  // Moved out first: a step that loads another scene clears the list under it.
  auto step = std::move(afterShown_[afterShownDone_++]);
  {
    ConstructionScope batch;
    step();
  }
  if (afterShownDone_ >= afterShown_.size()) {
    afterShown_.clear();
    afterShownDone_ = 0;
  }
}

void SceneManager::SwitchIn(std::unique_ptr<Scene> scene, std::vector<Behaviour*> unawoken) {
  Engine& engine = Engine::Get();
  afterShown_.clear();
  afterShownDone_ = 0;
  if (active_) {
    engine.DestroyScene(*active_);
    active_.reset();
  }
  active_ = std::move(scene);
  ++loadCount_;
  engine.WakeHeld(std::move(unawoken));
  if (!engine.inFrame()) engine.RunStartPass();
}

float SceneManager::BuildShare() const {
  // With nothing to prepare (headless) the steps fill the whole bar; otherwise two thirds.
  for (System* s : Engine::Get().systems())
    if (s->preparesLoadedScenes()) return 2.0f / 3.0f;
  return 1.0f;
}

void SceneManager::ProcessPendingLoad() {
  Engine& engine = Engine::Get();
  if (afterShownWaiting_)
    afterShownWaiting_ = false;
  else if (afterShownLeft() > 0)
    RunAfterShownStep();
  if (preparing_) {
    // The services had a frame's slice since the last call: ready, or how far along?
    float ready = 1.0f;
    for (System* s : engine.systems()) ready = std::min(ready, std::clamp(s->PrepareLoadedScene(*active_), 0.0f, 1.0f));
    if (ready >= 1.0f || ++prepareFrames_ >= kMostPrepareFrames) {
      preparing_->progress = 1.0f;
      preparing_->isDone = true;
      preparing_.reset();
    } else {
      preparing_->progress = 0.9f * (buildShare_ + (1.0f - buildShare_) * ready);
    }
    return;
  }
  if (pending_) {
    building_ = std::make_unique<Building>();
    building_->op = std::move(pending_);
    const int index = building_->op->buildIndex;
    building_->scene = std::make_unique<Scene>(index, builders_.at(index).name);
    buildShare_ = BuildShare();
  }
  if (!building_) return;
  Building& b = *building_;
  // One step a frame: the builder's own call first, then each step it added; the new scene
  // switches in at the end of the frame of the last one.
  if (!b.started) {
    b.started = true;
    BuildInto(*b.scene, b.unawoken, [&] { builders_.at(b.op->buildIndex).builder(*b.scene, b.steps); });
  } else {
    auto step = std::move(b.steps.steps_[b.done - 1]);
    BuildInto(*b.scene, b.unawoken, step);
  }
  ++b.done;
  if (b.done < b.steps.size() + 1) {
    b.op->progress = 0.9f * buildShare_ * float(b.done) / float(b.steps.size() + 1);
    return;
  }
  std::unique_ptr<Building> finished = std::move(building_);
  SwitchIn(std::move(finished->scene), std::move(finished->unawoken));
  std::shared_ptr<AsyncOperation> op = std::move(finished->op);
  float ready = 1.0f;
  for (System* s : engine.systems()) ready = std::min(ready, std::clamp(s->PrepareLoadedScene(*active_), 0.0f, 1.0f));
  if (ready >= 1.0f) {
    op->progress = 1.0f;
    op->isDone = true;
  } else {
    op->progress = 0.9f * buildShare_;
    preparing_ = std::move(op);
    prepareFrames_ = 0;
  }
}

void SceneManager::DestroyAll() {
  afterShown_.clear();
  afterShownDone_ = 0;
  pending_.reset();
  preparing_.reset();
  if (building_) Discard(*building_);
  building_.reset();
  Engine& engine = Engine::Get();
  if (active_) engine.DestroyScene(*active_);
  engine.DestroyScene(*persistent_);
  active_.reset();
}

}  // namespace engine
