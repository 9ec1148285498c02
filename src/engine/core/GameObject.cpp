/*
 * Creates, finds, switches, reparents and destroys game objects, and keeps each one in the object
 * list of the scene that owns it. Activity is cached per object: a change first refreshes the
 * flags of the subtree, then sends the callbacks down it, parent before children. Those callbacks
 * may run game code that changes the same tree, so the loops here recheck state as they go.
 * Destroying only marks things dead; the engine releases the memory later.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Assert.h"

namespace engine {

GameObject::GameObject(std::string objectName) : transform_(std::make_unique<Transform>()) {
  name = std::move(objectName);
  // The transform is not in components_, so Attach never sets its owner and DestroyNow marks it
  // dead separately.
  transform_->gameObject_ = this;
  transform_->name = name;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& objectName, Transform* parent) {
  // A child joins its parent's scene, so one made under a persistent object is persistent too.
  Scene* scene = parent ? parent->gameObject()->scene() : Engine::Get().scenes().activeScene();
  ENGINE_REQUIRE(scene, "no scene is loaded: create objects inside a scene builder or after LoadScene");
  auto owned = std::make_unique<GameObject>(objectName);
  GameObject* go = owned.get();
  go->scene_ = scene;
  scene->objects_.push_back(std::move(owned));
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

static GameObject* FindIn(Scene* scene, const std::string& key, bool byTag) {
  if (!scene) return nullptr;
  // With duplicate names or tags the first in the scene's list wins, and inactive objects are
  // never found.
  for (auto& go : scene->objects())
    if (go->IsAlive() && go->activeInHierarchy() && (byTag ? go->tag : go->name) == key) return go.get();
  return nullptr;
}

GameObject* GameObject::Find(const std::string& objectName) {
  auto& sm = Engine::Get().scenes();
  if (auto* go = FindIn(sm.activeScene(), objectName, false)) return go;
  return FindIn(&sm.persistentScene(), objectName, false);
}

GameObject* GameObject::FindWithTag(const std::string& t) {
  auto& sm = Engine::Get().scenes();
  if (auto* go = FindIn(sm.activeScene(), t, true)) return go;
  return FindIn(&sm.persistentScene(), t, true);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
  std::vector<GameObject*> out;
  auto& sm = Engine::Get().scenes();
  for (Scene* s : {sm.activeScene(), &sm.persistentScene()})
    if (s)
      for (auto& go : s->objects())
        if (go->IsAlive() && go->activeInHierarchy() && go->tag == t) out.push_back(go.get());
  return out;
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  // Reads the parent's cached flag, so parents must be refreshed first. Switched on under an
  // inactive parent, an object gets true && false = false.
  const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // Unchanged here: every object below still agrees with it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine::NoteActivityChange();
  for (Transform* c : transform_->children()) c->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || !IsAlive()) return;
  const bool was = activeInHierarchy();
  activeSelf_ = value;
  transform_->MarkChanged();
  // The whole subtree answers anew before any callback runs.
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  // Under an inactive parent both values are false, so the switch is stored and no callback runs.
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  Engine& engine = Engine::Get();
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || !b->IsAlive()) continue;
    if (nowActive) {
      engine.ActivateBehaviour(b);
    } else {
      engine.DeactivateBehaviour(b);
      // Deactivating the object stops coroutines; SetEnabled(false) alone does not.
      engine.scheduler().StopCoroutines(b);
    }
    // A callback may have flipped our state again; that call propagated it already.
    if (!IsAlive() || activeInHierarchy() != nowActive) return;
  }
  // A copy, since callbacks may add or move children during the loop; the parent test below skips
  // those moved away.
  std::vector<Transform*> kids = transform_->children();
  for (Transform* c : kids) {
    GameObject* child = c->gameObject();
    if (child->IsAlive() && child->activeSelf_ && c->parent() == transform_.get())
      child->PropagateActivation(nowActive);
  }
}

// `wasActive` is the state before the move; callbacks run only if the new place changes it, and
// after the scene is settled.
void GameObject::OnParentChanged(bool wasActive) {
  // An object put under a surviving object survives with it, and the reverse.
  Scene* rootScene = transform_->root()->gameObject()->scene_;
  if (rootScene != scene_) MoveTreeToScene(this, rootScene);
  const bool now = activeInHierarchy();
  if (now != wasActive) PropagateActivation(now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  ENGINE_REQUIRE(IsAlive(), "adding a component to a destroyed object: test the object's Ref first");
  component->gameObject_ = this;
  component->name = name;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  ForgetFound();
  // Last, because outside a construction batch this can run Awake and OnEnable at once, and they
  // need the owner and the list entry in place.
  if (auto* b = dynamic_cast<Behaviour*>(raw)) Engine::Get().RegisterBehaviour(b);
}

void GameObject::DestroyNow() {
  if (!IsAlive()) return;
  Engine& engine = Engine::Get();
  // The object still counts as alive here, so a callback may attach components; the index loop
  // reaches those too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      engine.DeactivateBehaviour(b);
      // A behaviour that never woke gets no OnDestroy.
      if (b->awoken()) b->OnDestroy();
      engine.scheduler().CancelInvoke(b);
      engine.scheduler().StopCoroutines(b);
    }
  }
  // Marked only after the loop, so no callback finds a sibling component dead because of this
  // call.
  for (auto& c : components_) c->MarkDead();
  ForgetFound();
  MarkDead();
  transform_->MarkDead();
  std::vector<Transform*> kids = transform_->children();
  // Children go after their parent, so their callbacks find it already dead.
  for (Transform* c : kids) c->gameObject()->DestroyNow();
  engine.tweens().Cancel(this);
}

void GameObject::MoveTreeToScene(GameObject* root, Scene* to) {
  std::vector<Transform*> stack{&root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Pushed before the scene test, so the subtree of an object already in place is still visited.
    // Children A and B are handled as B, then A.
    for (Transform* c : t->children()) stack.push_back(c);
    GameObject* go = t->gameObject();
    Scene* from = go->scene_;
    if (from == to) continue;
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [&](auto& p) { return p.get() == go; });
    ENGINE_ASSERT(it != from->objects_.end(), "every object is listed in the scene it names");
    // Only ownership moves, so pointers to the object stay valid. The lists differ here, so the
    // append leaves `it` usable for the erase.
    to->objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    go->scene_ = to;
  }
}

}  // namespace engine
