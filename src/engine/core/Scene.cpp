/*
 * Answers scene queries by scanning the object list in order, skipping destroyed objects still in
 * it.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->IsAlive() && !go->transform().parent()) out.push_back(go.get());
  return out;
}

GameObject* Scene::Find(const std::string& objectName) const {
  // Where several objects share the name, the earliest in the list wins.
  for (auto& go : objects_)
    if (go->IsAlive() && go->activeInHierarchy() && go->name == objectName) return go.get();
  return nullptr;
}

}  // namespace engine
