#pragma once
// The single-instance pattern of the game's managers:
//
//   class GameManager : public engine::Behaviour, public engine::SingleInstance<GameManager> {
//     void Awake() override { if (!RegisterInstance(this, /*surviveLoads=*/true)) return; ... }
//     // Optional: where the manager is made, for the report when it is used before it exists.
//     static constexpr const char* instanceMadeIn = "the scene builder that makes the managers (...)";
//   };
//
// `_instance` keeps naming the registered object even after it died (a scene unload), but then
// tests false, so the next scene's manager registers itself. A second live instance destroys
// its own object on creation and takes no further part.
//
// Instance() may be asked for at any time and tested (`if (auto ui = UIManager::Instance())`);
// using it (-> or *) while there is no live instance is a caller's misuse, reported with the
// manager's name and, when the manager says, the scene builder to add it to.
#include <string>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

namespace single_instance_detail {

// The report for a manager used with no live instance (made public for the tests).
std::string MissingInstanceWhat(const std::type_info& type, bool registeredOnce);
std::string MissingInstanceFix(const char* madeIn);
[[noreturn]] void FailMissingInstance(const std::type_info& type, bool registeredOnce, const char* madeIn);

}  // namespace single_instance_detail

// A Ref that says which manager is missing, and where to make it, when it is used empty.
template <class T>
class InstanceRef : public Ref<T> {
 public:
  InstanceRef(const Ref<T>& ref) : Ref<T>(ref) {}

  T* operator->() const {
    if (!this->alive()) single_instance_detail::FailMissingInstance(typeid(T), this->raw() != nullptr, MadeIn());
    return this->raw();
  }
  T& operator*() const { return *operator->(); }

  static const char* MadeIn() {
    if constexpr (requires { T::instanceMadeIn; })
      return T::instanceMadeIn;
    else
      return nullptr;
  }
};

template <class T>
class SingleInstance {
 public:
  static inline Ref<T> _instance;
  static InstanceRef<T> Instance() { return _instance; }
  static bool HasInstance() { return static_cast<bool>(_instance); }

 protected:
  // False when another live instance exists: this object has then been destroyed.
  static bool RegisterInstance(T* self, bool surviveLoads) {
    if (_instance && _instance.raw() != self) {
      Object::Destroy(self->gameObject());
      return false;
    }
    _instance = Ref<T>(self);
    if (surviveLoads) Object::DontDestroyOnLoad(self->gameObject());
    return true;
  }
};

}  // namespace engine
