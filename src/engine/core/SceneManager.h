#pragma once
// SceneManager: scene builders by build index, and loading (at once or in the background).
// A background load is taken up as the next frame starts: its progress reads 0 until then, 0.9
// while the scene is built in that one step, and 1 once it has replaced the old scene (whose
// objects are destroyed) and is done. Objects marked to survive loads carry on.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  int buildIndex = -1;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, const std::string& name, Builder builder);
  bool IsRegistered(int buildIndex) const { return builders_.count(buildIndex) > 0; }

  // Replaces the active scene now (start-up, tests).
  void LoadScene(int buildIndex);
  // Starts a background load; the switch happens at the start of a later frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  int loadCount() const { return loadCount_; }

  // Called by the engine at the start of each frame.
  void ProcessPendingLoad();
  void DestroyAll();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  std::map<int, Entry> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::shared_ptr<AsyncOperation> pending_;
  int loadCount_ = 0;
};

}  // namespace engine
