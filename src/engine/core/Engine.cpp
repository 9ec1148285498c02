#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "engine/core/Assert.h"

namespace engine {

static std::unique_ptr<Engine>& Slot() {
  static std::unique_ptr<Engine> engine;
  return engine;
}

Engine& Engine::Get() {
  auto& slot = Slot();
  if (!slot) slot.reset(new Engine());
  return *slot;
}

Engine& Engine::Reset() {
  auto& slot = Slot();
  if (slot) slot->Shutdown();
  slot.reset(new Engine());
  SetSettings(nullptr);  // a fresh engine reads a fresh, empty settings store
  return *slot;
}

Engine::Engine() { ++servicesGeneration_; }
Engine::~Engine() { ++servicesGeneration_; }

void Engine::Shutdown() {
  // Scenes go first, while the services their components talk to still exist.
  scenes_.DestroyAll();
  scheduler_.Clear();
  tweens_.CancelAll();
  FreeDestroyed();
  ordered_.clear();
  services_.clear();
  ++servicesGeneration_;
}

void Engine::AddService(std::type_index type, std::unique_ptr<System> service) {
  System* raw = service.get();
  auto old = services_.find(type);
  if (old != services_.end())
    ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), old->second.get()), ordered_.end());
  services_[type] = std::move(service);
  ++servicesGeneration_;
  ordered_.push_back(raw);
  // Stable: within a phase, services keep the order they came in.
  std::stable_sort(ordered_.begin(), ordered_.end(), [](System* a, System* b) { return a->phase() < b->phase(); });
}

void Engine::EndConstruction() {
  ENGINE_ASSERT(constructionDepth_ > 0, "every EndConstruction follows a BeginConstruction");
  if (--constructionDepth_ > 0) return;
  std::vector<Behaviour*> batch;
  batch.swap(pendingAwake_);
  for (Behaviour* b : batch)
    if (b->IsAlive() && b->gameObject()->activeInHierarchy()) ActivateBehaviour(b);
}

void Engine::EndConstructionHolding(std::vector<Behaviour*>& held) {
  ENGINE_ASSERT(constructionDepth_ == 1, "only the outermost construction batch can be held");
  --constructionDepth_;
  held.insert(held.end(), pendingAwake_.begin(), pendingAwake_.end());
  pendingAwake_.clear();
}

void Engine::WakeHeld(std::vector<Behaviour*> held) {
  BeginConstruction();
  pendingAwake_.insert(pendingAwake_.begin(), held.begin(), held.end());
  EndConstruction();
}

void Engine::InsertInOrder(std::vector<Behaviour*>& list, Behaviour* b) {
  // A new entry is almost always the newest, so this is nearly always a push at the end.
  auto later = [](std::uint64_t order, const Behaviour* x) { return order < x->order_; };
  list.insert(std::upper_bound(list.begin(), list.end(), b->order_, later), b);
}

void Engine::RegisterBehaviour(Behaviour* b) {
  b->order_ = nextOrder_++;
  if (constructing())
    pendingAwake_.push_back(b);
  else if (b->gameObject()->activeInHierarchy())
    ActivateBehaviour(b);
}

void Engine::ActivateBehaviour(Behaviour* b) {
  if (!b->IsAlive()) return;
  if (!b->awoken_) {
    if (constructing()) {
      if (std::find(pendingAwake_.begin(), pendingAwake_.end(), b) == pendingAwake_.end()) pendingAwake_.push_back(b);
      return;
    }
    b->awoken_ = true;
    InsertInOrder(unstarted_, b);
    NoteActivityChange();
    b->Awake();
    if (!b->IsAlive() || !b->gameObject()->activeInHierarchy()) return;
  }
  if (b->enabled_ && !b->enableCalled_) {
    b->enableCalled_ = true;
    b->OnEnable();
  }
}

void Engine::DeactivateBehaviour(Behaviour* b) {
  if (!b->enableCalled_) return;
  b->enableCalled_ = false;
  b->OnDisable();
}

void Engine::QueueFree(GameObject*) { behavioursDirty_ = true; }
void Engine::QueueFree(Component* c) {
  freeComponents_.push_back(c);
  behavioursDirty_ = true;
}

void Engine::RunStartPass() {
  // Index loop: a Start may create (and wake) objects whose Start then runs in this same pass.
  // One woken by a Start that registered before it lands behind the loop's position and waits
  // for the next pass, as it would in a list of every behaviour in registration order.
  // The waiting ones are mostly switched off (the courses not played, hidden screens): while
  // nothing has been switched on, enabled or woken since the last walk, none of them can start.
  if (startPassEpoch_ == activityEpoch_) return;
  startPassEpoch_ = activityEpoch_;  // a Start below that changes anything makes the next pass walk
  bool any = false;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Behaviour* b = unstarted_[i];
    if (b->IsAlive() && !b->started_ && b->isActiveAndEnabled()) {
      b->started_ = true;
      InsertInOrder(startedBehaviours_, b);
      any = true;
      b->Start();
    }
  }
  if (any)
    unstarted_.erase(
        std::remove_if(unstarted_.begin(), unstarted_.end(), [](Behaviour* b) { return !b->IsAlive() || b->started_; }),
        unstarted_.end());
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  // A system may create a service during its pass (the first Service<S>() of something), which
  // grows the list: the pass walks the list as it began, and the new service joins the next.
  const std::vector<System*> systems = ordered_;
  for (System* s : systems) f(s);
}

template <class F>
void Engine::ForEachLiveBehaviour(std::uint8_t pass, F&& f) {
  // Nothing starts during these passes (Start runs only in the start pass), so the list holds
  // still; behaviours that start later in the frame wait for the next one.
  const size_t count = startedBehaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = startedBehaviours_[i];
    if (!(b->idlePasses_ & pass) && b->isActiveAndEnabled()) f(b);
  }
}

void Engine::Frame(float dt) {
  ENGINE_REQUIRE(std::isfinite(dt) && dt >= 0.0f, "frame duration must be finite and not negative");
  ENGINE_REQUIRE(!inFrame_, "Frame() called from inside a frame: call it from the main loop only");
  inFrame_ = true;
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  if (applicationPaused_) {
    // A full-screen ad has the device: input, drawing and presenting only.
    time_.deltaTime = 0.0f;
    ForEachSystem([&](System* s) { s->BeginFrame(); });
    ForEachSystem([&](System* s) { s->Render(); });
    ForEachSystem([&](System* s) { s->EndFrame(); });
    FreeDestroyed();
    inFrame_ = false;
    return;
  }
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  // The frame, step by step (the services' own order within each step is in Phase.h).
  // 1. A scene switch that is due, then Start for what woke since the last frame.
  scenes_.ProcessPendingLoad();
  RunStartPass();
  // 2. Input: the frame's input state, fixed from here on.
  // When this frame's input changes the time scale (a pause button or key), the rest of the
  // frame runs at the new one, so nothing moves, touches or fills in the frame of the pause.
  const auto followTimeScale = [&](float scaleBefore) {
    if (time_.timeScale == scaleBefore) return;
    time_.time -= time_.deltaTime;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
  };
  const float scaleBeforeInput = time_.timeScale;
  ForEachSystem([&](System* s) { s->BeginFrame(); });
  followTimeScale(scaleBeforeInput);
  // 3. This frame's input reaches what the physics moves (the cars' pedals and wheel, the keys
  // that pause).
  const float scaleBeforeKeys = time_.timeScale;
  ForEachLiveBehaviour(Behaviour::kIdlePrePhysics, [](Behaviour* b) { b->PrePhysicsUpdate(); });
  followTimeScale(scaleBeforeKeys);
  // 4. Physics on game time.
  ForEachSystem([&](System* s) { s->Physics(time_.deltaTime); });
  // 5. Behaviours: Start for what the physics' callbacks made, then Update.
  RunStartPass();
  ForEachLiveBehaviour(Behaviour::kIdleUpdate, [](Behaviour* b) { b->Update(); });
  ForEachSystem([&](System* s) { s->AfterUpdate(); });
  // 6. Delayed calls and coroutines, then tweens, on game time.
  scheduler_.RunDue();
  tweens_.Step(time_.deltaTime);
  // 7. LateUpdate: everything has moved (cameras follow, the UI lays out).
  ForEachLiveBehaviour(Behaviour::kIdleLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
  ForEachSystem([&](System* s) { s->AfterLateUpdate(); });
  // 8. Drawing: the cameras and canvases, the immediate-mode GUI, then present.
  ForEachSystem([&](System* s) { s->Render(); });
  ForEachLiveBehaviour(Behaviour::kIdleOnGUI, [](Behaviour* b) { b->OnGUI(); });
  ForEachSystem([&](System* s) { s->EndFrame(); });
  // 9. Memory of what was destroyed during the frame.
  FreeDestroyed();
  inFrame_ = false;
}

void Engine::FreeDestroyed() {
  if (!behavioursDirty_) return;
  behavioursDirty_ = false;
  auto dead = [](Behaviour* b) { return !b->IsAlive(); };
  startedBehaviours_.erase(std::remove_if(startedBehaviours_.begin(), startedBehaviours_.end(), dead),
                           startedBehaviours_.end());
  unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), dead), unstarted_.end());
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead), pendingAwake_.end());

  // Components removed on their own (their object lives on).
  for (Component* c : freeComponents_) {
    GameObject* go = c->gameObject();
    if (!go->IsAlive()) continue;  // goes with its object below
    auto& list = go->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    go->ForgetFound();
  }
  freeComponents_.clear();

  // Dead objects: unhook from live parents, then release.
  for (Scene* scene : {scenes_.activeScene(), &scenes_.persistentScene()}) {
    if (!scene) continue;
    auto& objs = scene->objects_;
    for (auto& go : objs) {
      if (go->IsAlive()) continue;
      Transform* parent = go->transform().parent();
      if (parent && parent->gameObject()->IsAlive()) go->transform().DetachFromParent();
    }
    objs.erase(std::remove_if(objs.begin(), objs.end(), [](auto& go) { return !go->IsAlive(); }), objs.end());
  }
}

void Engine::DestroyScene(Scene& scene) {
  FreeDestroyed();
  ForEachSystem([&](System* s) { s->OnSceneUnloading(scene); });
  for (GameObject* root : scene.RootObjects()) root->DestroyNow();
  behavioursDirty_ = true;
  FreeDestroyed();
  scene.objects_.clear();
}

}  // namespace engine
