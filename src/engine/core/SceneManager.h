#pragma once
// SceneManager: scene builders by build index, and loading (at once or in the background).
//
// - A builder may split its work into steps (SceneSteps::Add); a load at once runs them all in
//   a row, a background load runs one a frame, so no frame carries the whole build.
// - A background load is taken up as the next frame starts: its progress reads 0 until then.
//   While it builds, the new scene is not active: its objects wait, unawoken, and the old
//   scene carries on. In the frame of the last step the new scene replaces the old one (whose
//   objects are destroyed) and every object it made wakes as one batch, as in a load at once;
//   a builder with no steps is built and switched in within one frame.
//   Services that want to prepare what the new scene shows (the renderer compiling its shader
//   variants) then get a slice of a frame each until they are ready; the load is done after
//   that. Progress runs from 0 up to 0.9 through the steps and the preparation, and is 1 once
//   the load is done. Objects marked to survive loads carry on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Scene;

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  int buildIndex = -1;
};

// The further steps of a scene build, each run in a frame of its own by a background load.
class SceneSteps {
 public:
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Work the scene's first frame can do without (what a full-window cover hides at start-up):
  // a load that shows its first frame first (SceneManager::LoadSceneShownFirst) keeps it for
  // the frames after that one; every other load runs it here, in place, as a plain call.
  void AddAfterShown(std::function<void()> step);
  size_t size() const { return steps_.size(); }
  // Runs every step now, in order, those a step adds included: a build at once.
  void RunAll();

 private:
  friend class SceneManager;
  std::vector<std::function<void()>> steps_;
  bool keepAfterShown_ = false;
  std::vector<std::function<void()>> afterShown_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Builds what the first step needs and adds the rest to `steps`.
  using StepBuilder = std::function<void(Scene&, SceneSteps& steps)>;

  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, const std::string& name, Builder builder);
  void Register(int buildIndex, const std::string& name, StepBuilder builder);
  bool IsRegistered(int buildIndex) const { return builders_.count(buildIndex) > 0; }

  // Replaces the active scene now (start-up, tests).
  void LoadScene(int buildIndex);
  // As LoadScene, except the work its builder marks with SceneSteps::AddAfterShown: that runs
  // one step a frame from the second frame on, into the active scene, each step's objects
  // waking at its end and starting in that frame. So the first frame presented (start-up in a
  // window) carries only what it shows. A later load drops the steps not yet run.
  void LoadSceneShownFirst(int buildIndex);
  // Steps of LoadSceneShownFirst still to run.
  size_t afterShownLeft() const { return afterShown_.size() - afterShownDone_; }
  // Starts a background load; the switch happens at the start of a later frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  int loadCount() const { return loadCount_; }
  // A background load has switched its scene in and services are preparing it for its first
  // frame on show (the renderer draws nothing of it to the screen meanwhile).
  bool preparingScene() const { return preparing_ != nullptr; }
  // A background load is under way: asked for, being built or being prepared.
  bool loadingScene() const { return pending_ || building_ || preparing_; }

  // Called by the engine at the start of each frame.
  void ProcessPendingLoad();
  void DestroyAll();

 private:
  struct Entry {
    std::string name;
    StepBuilder builder;
  };
  // A background load in progress: the scene being built and what it made so far.
  struct Building {
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;
    SceneSteps steps;
    size_t done = 0;  // steps run, the builder's own call the first
    bool started = false;
    std::vector<Behaviour*> unawoken;
  };
  // Runs `work` with `scene` as the active scene, inside a construction batch whose behaviours
  // are held in `held` instead of waking.
  void BuildInto(Scene& scene, std::vector<Behaviour*>& held, const std::function<void()>& work);
  void Discard(Building& building);
  void SwitchIn(std::unique_ptr<Scene> scene, std::vector<Behaviour*> unawoken);
  float BuildShare() const;
  void LoadNow(int buildIndex, bool keepAfterShown);
  void RunAfterShownStep();

  std::map<int, Entry> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::shared_ptr<AsyncOperation> pending_;
  std::unique_ptr<Building> building_;
  std::shared_ptr<AsyncOperation> preparing_;
  float buildShare_ = 1.0f;  // the part of the progress bar the steps fill; preparation the rest
  int prepareFrames_ = 0;
  int loadCount_ = 0;
  std::vector<std::function<void()>> afterShown_;
  size_t afterShownDone_ = 0;
  bool afterShownWaiting_ = false;  // the first frame is still to come: it runs none
};

}  // namespace engine
