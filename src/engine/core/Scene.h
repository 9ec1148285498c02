#pragma once
// Scene: the objects of one build index. The engine also keeps one scene of its own for the
// objects that survive scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  ~Scene();
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  std::vector<GameObject*> RootObjects() const;
  size_t objectCount() const { return objects_.size(); }
  GameObject* Find(const std::string& name) const;  // active objects only
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Object;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
