#include "content/scenes/EnvironmentBake.h"
#include "engine/core/BackgroundTask.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include "content/levels/EnvironmentParts.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace content {

using environment::EnvironmentKit;

EnvironmentBake::~EnvironmentBake() {
  // The job must not outlive the engine it was started for; its kit goes with the bake.
  if (job_.valid()) job_.wait();
}

void EnvironmentBake::StartAfterFirstFrame() { engine::Engine::Get().Service<EnvironmentBake>().armed_ = true; }

void EnvironmentBake::BeginFrame() {
  if (armed_ && frameEnded_) Start();
}

void EnvironmentBake::Start() {
  armed_ = false;
  if (job_.valid() || engine::Engine::Get().FindService<EnvironmentKit>()) return;
  // Headless nothing draws the pictures: the kit is made when the play scene asks, unpainted.
  if (!engine::Renderer::Find()) return;
  job_ = engine::RunInBackground([] {
    // A low priority for this thread only: the frames come first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    return std::make_unique<EnvironmentKit>(EnvironmentKit::Painting::Now);
  });
}

void EnvironmentBake::Install() {
  engine::Engine& engine = engine::Engine::Get();
  EnvironmentBake* bake = engine.FindService<EnvironmentBake>();
  if (!bake || !bake->job_.valid()) return;
  // Not done yet (a level pressed in the first moments, or a machine too busy for a low
  // priority thread): painting it here is no slower than before, and never waits on it.
  if (bake->job_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  std::unique_ptr<EnvironmentKit> kit = bake->job_.get();
  if (!engine.FindService<EnvironmentKit>()) engine.InstallService(std::move(kit));
}

}  // namespace content
