#include "engine/core/SceneManager.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Assert.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, const std::string& sceneName, Builder builder) {
  builders_[buildIndex] = Entry{sceneName, std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  auto it = builders_.find(buildIndex);
  ENGINE_REQUIRE(it != builders_.end(), "no scene registered under that build index: register it first");
  Engine& engine = Engine::Get();
  if (active_) {
    engine.DestroyScene(*active_);
    active_.reset();
  }
  active_ = std::make_unique<Scene>(buildIndex, it->second.name);
  {
    ConstructionScope batch;
    it->second.builder(*active_);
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
  if (pending_) pending_->progress = 0.0f;  // a newer request replaces an older one
  pending_ = op;
  return op;
}

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  auto op = std::move(pending_);
  op->progress = 0.9f;
  LoadScene(op->buildIndex);
  op->progress = 1.0f;
  op->isDone = true;
}

void SceneManager::DestroyAll() {
  pending_.reset();
  Engine& engine = Engine::Get();
  if (active_) engine.DestroyScene(*active_);
  engine.DestroyScene(*persistent_);
  active_.reset();
}

}  // namespace engine
