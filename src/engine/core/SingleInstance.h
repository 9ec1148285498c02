#pragma once
// The single-instance pattern of the game's managers:
//
//   class GameManager : public engine::Behaviour, public engine::SingleInstance<GameManager> {
//     void Awake() override { if (!RegisterInstance(this, /*surviveLoads=*/true)) return; ... }
//   };
//
// `_instance` keeps naming the registered object even after it died (a scene unload), but then
// tests false, so the next scene's manager registers itself. A second live instance destroys
// its own object on creation and takes no further part.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class SingleInstance {
 public:
  static inline Ref<T> _instance;
  static Ref<T> Instance() { return _instance; }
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
