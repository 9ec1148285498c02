#pragma once
// GameObject: a named, tagged node of a scene with a transform and a list of components.
// Objects are owned by their scene; everybody else holds Ref<GameObject> or a plain pointer
// valid for the current frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  std::string tag = "Untagged";
  int layer = 0;

  // A new object in the active scene (or under the given parent, in the parent's scene),
  // placed at the parent's origin.
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  // The first active object of that name / tag in any loaded scene, or nullptr.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and reparenting, so asking costs no walk up the parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // The UI and the drive ask the same objects for the same types every frame: the last few
  // answers are kept (misses too) until a component is added or destroyed.
  template <class T>
  T* GetComponent() const {
    const void* type = &FoundKey<std::remove_cv_t<T>>::key;
    if (found_)
      for (const FoundSlot& slot : found_->slots)
        if (slot.type == type) return static_cast<T*>(slot.component);
    T* answer = nullptr;
    for (auto& c : components_)
      if (c->IsAlive())
        if ((answer = dynamic_cast<T*>(c.get()))) break;
    Remember(type, const_cast<std::remove_cv_t<T>*>(answer));
    return answer;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    if (!GetComponent<T>()) return out;  // a kept miss spares the casts
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine internals.
  explicit GameObject(std::string objectName);
  ~GameObject() override;
  void OnParentChanged(bool wasActiveInHierarchy);
  // Works activeInHierarchy() out again for this object and, where it changed, its subtree.
  void RefreshActiveInHierarchy();

 private:
  friend class Object;
  friend class Scene;
  friend class Engine;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    if (GetComponent<T>())
      for (auto& c : components_)
        if (c->IsAlive())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_->children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  template <class T>
  struct FoundKey {
    static constexpr char key = 0;
  };
  struct FoundSlot {
    const void* type = nullptr;
    void* component = nullptr;  // a T* of the slot's type, or null for "none"
  };
  struct FoundComponents {
    FoundSlot slots[4];
    unsigned next = 0;
  };
  void Remember(const void* type, void* component) const {
    if (!found_) found_ = std::make_unique<FoundComponents>();
    found_->slots[found_->next] = {type, component};
    found_->next = (found_->next + 1) % 4;
  }
  // After the component list or a component's liveness changed.
  void ForgetFound() {
    if (found_) *found_ = {};
    transform_->MarkChanged();
  }

  void Attach(std::unique_ptr<Component> component);
  void PropagateActivation(bool nowActive);
  void DestroyNow();
  static void MoveTreeToScene(GameObject* root, Scene* to);

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ here and on every parent
  Scene* scene_ = nullptr;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::unique_ptr<FoundComponents> found_;  // made at the first lookup
};

}  // namespace engine
