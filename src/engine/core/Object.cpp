/*
 * Hands out ids and liveness tokens and carries out destruction. Destroy leaves a game object to
 * DestroyNow and takes a component down itself; both paths end in QueueFree.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Assert.h"

namespace engine {

static std::atomic<uint64_t> gNextId{1};

Object::Object() : id_(gNextId++), life_(std::make_shared<Liveness>()) {}
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* object) {
  // A dead object is skipped, so a repeated Destroy does not queue it twice.
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->DestroyNow();
    Engine::Get().QueueFree(go);
    return;
  }
  auto* component = dynamic_cast<Component*>(object);
  ENGINE_REQUIRE(component, "only game objects and components can be destroyed");
  ENGINE_REQUIRE(!dynamic_cast<Transform*>(component), "a transform goes with its object: destroy the object");
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    Engine::Get().DeactivateBehaviour(b);
    if (b->awoken()) b->OnDestroy();
    Engine::Get().scheduler().CancelInvoke(b);
    Engine::Get().scheduler().StopCoroutines(b);
  }
  // Marked only after OnDestroy, so Refs to the component still test true inside that callback.
  component->MarkDead();
  // The kept GetComponent answers are returned without a liveness check, so they must be dropped
  // here.
  if (GameObject* go = component->gameObject()) go->ForgetFound();
  Engine::Get().QueueFree(component);
}

void Object::DontDestroyOnLoad(GameObject* object) {
  ENGINE_REQUIRE(object && object->IsAlive(), "DontDestroyOnLoad needs a live object: test its Ref first");
  // Given a child, this moves the whole tree it belongs to.
  Transform* root = object->transform().root();
  Scene& persistent = Engine::Get().scenes().persistentScene();
  if (root->gameObject()->scene() != &persistent) GameObject::MoveTreeToScene(root->gameObject(), &persistent);
}

}  // namespace engine
