#pragma once
// Engine: the one context every service hangs off. Tests call Engine::Reset() to start from a
// fresh engine; nothing else in the engine keeps mutable global state.
//
// One frame (Frame(dt)):
//   scene switch due -> Start pass -> services' BeginFrame (input; a time scale it changes
//   holds from here on) -> PrePhysicsUpdate -> Physics (game time) -> Start pass ->
//   Update -> services' AfterUpdate -> delayed calls and coroutines -> tweens -> LateUpdate ->
//   services' AfterLateUpdate -> Render -> OnGUI -> EndFrame (present) -> free destroyed objects
// The services' order within each of those is the Phase list (engine/core/Phase.h).
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;

class Engine {
 public:
  static Engine& Get();
  // Destroys every scene, service and pending call and starts a fresh engine.
  static Engine& Reset();
  ~Engine();
  // Destroys every object (with their callbacks) and every service.
  void Shutdown();

  // Runs one frame of `unscaledDeltaTime` seconds.
  void Frame(float unscaledDeltaTime);

  // While the application is paused (a full-screen ad has the device), frames gather input,
  // draw and present, but game time, physics and behaviours stand still.
  void SetApplicationPaused(bool paused) { applicationPaused_ = paused; }
  bool applicationPaused() const { return applicationPaused_; }

  TimeState& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenRunner& tweens() { return tweens_; }
  SceneManager& scenes() { return scenes_; }

  template <class S>
  S& Service() {
    if (S* found = FindService<S>()) return *found;
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    AddService(std::type_index(typeid(S)), std::move(owned));
    return ref;
  }
  template <class S>
  S* FindService() {
    // The map compares type names; the frame asks for services thousands of times and they
    // rarely change, so each type keeps its last answer until any service comes or goes.
    thread_local ServiceAnswer last;
    if (last.generation != servicesGeneration_ || last.engine != this) {
      auto it = services_.find(std::type_index(typeid(S)));
      last = {servicesGeneration_, this, it == services_.end() ? nullptr : it->second.get()};
    }
    return static_cast<S*>(last.service);
  }
  // Installs a specific implementation of a service (a backend chosen at start-up).
  template <class S>
  S& InstallService(std::unique_ptr<S> service) {
    S& ref = *service;
    AddService(std::type_index(typeid(S)), std::move(service));
    return ref;
  }
  const std::vector<System*>& systems() const { return ordered_; }

  // Construction batches: while one is open, Awake/OnEnable of new behaviours wait for it to
  // close (scene building, template copies).
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }
  // Closes the outermost batch without waking what it made: its behaviours are appended to
  // `held`, for WakeHeld to wake later (a scene built over several frames wakes as one batch).
  void EndConstructionHolding(std::vector<Behaviour*>& held);
  // Wakes held behaviours, in the order they were made, as the close of a batch does.
  void WakeHeld(std::vector<Behaviour*> held);

  // Lifecycle bookkeeping, called by GameObject.
  void RegisterBehaviour(Behaviour* b);
  void ActivateBehaviour(Behaviour* b);    // Awake if needed, then OnEnable if enabled
  void DeactivateBehaviour(Behaviour* b);  // OnDisable if OnEnable ran
  void QueueFree(GameObject* go);
  void QueueFree(Component* c);
  void RunStartPass();
  // Anything that may let a waiting behaviour start (an object switched on or moved, a
  // behaviour enabled or newly woken) counts here, so a start pass with nothing new skips its walk.
  static void NoteActivityChange() { ++activityEpoch_; }
  bool inFrame() const { return inFrame_; }

  // Kills and frees every object of a scene at once (scene unload).
  void DestroyScene(Scene& scene);

 private:
  struct ServiceAnswer {
    std::uint64_t generation = 0;
    const Engine* engine = nullptr;
    System* service = nullptr;
  };
  static inline std::uint64_t servicesGeneration_ = 1;  // bumped whenever services_ changes

  Engine();
  void AddService(std::type_index type, std::unique_ptr<System> service);
  void FreeDestroyed();
  template <class F>
  void ForEachSystem(F&& f);
  template <class F>
  void ForEachLiveBehaviour(std::uint8_t pass, F&& f);
  static void InsertInOrder(std::vector<Behaviour*>& list, Behaviour* b);

  TimeState time_;
  Scheduler scheduler_;
  TweenRunner tweens_;
  SceneManager scenes_;
  std::map<std::type_index, std::unique_ptr<System>> services_;
  std::vector<System*> ordered_;

  // Both in registration order. A scene holds thousands of behaviours that never wake (the
  // courses not being played, hidden screens): the per-frame passes only walk these two.
  std::vector<Behaviour*> startedBehaviours_;  // Start has run: the Update, LateUpdate and OnGUI passes
  std::vector<Behaviour*> unstarted_;          // awoken, waiting for Start (active and enabled)
  static inline std::uint64_t activityEpoch_ = 0;
  std::uint64_t startPassEpoch_ = ~std::uint64_t{0};  // the epoch the last walk of unstarted_ saw
  std::uint64_t nextOrder_ = 0;
  std::vector<Behaviour*> pendingAwake_;
  std::vector<GameObject*> freeObjects_;
  std::vector<Component*> freeComponents_;
  int constructionDepth_ = 0;
  bool inFrame_ = false;
  bool behavioursDirty_ = false;
  bool applicationPaused_ = false;
};

// Opens a construction batch for the scope's lifetime.
class ConstructionScope {
 public:
  ConstructionScope() { Engine::Get().BeginConstruction(); }
  ~ConstructionScope() { Engine::Get().EndConstruction(); }
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
