/*
 * Gathers raw pointers to the objects still alive in the persistent scene and then the active one,
 * skipping a missing active scene; the caller owns none of them.
 */
#include "app/LiveObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

std::vector<engine::GameObject*> LiveObjects() {
  std::vector<engine::GameObject*> out;
  auto& scenes = engine::Engine::Get().scenes();
  const engine::Scene* all[] = {&scenes.persistentScene(), scenes.activeScene()};
  for (const engine::Scene* scene : all) {
    if (!scene) continue;
    for (const auto& go : scene->objects())
      if (go->IsAlive()) out.push_back(go.get());
  }
  return out;
}

}  // namespace app
