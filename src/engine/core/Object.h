#pragma once
// Object: the base of everything that lives in a scene (game objects and their components).
// Each object carries a shared liveness token, so handles (Ref<T>) can tell a destroyed
// object from a live one without touching freed memory.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;

struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  uint64_t GetInstanceID() const { return id_; }
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }

  // Destroys a game object (with its children) or a single component. Callbacks run at once;
  // the memory is released at the end of the frame, so pointers stay valid until then.
  static void Destroy(Object* object);
  // Moves a root object (and its children) out of the scene so it survives scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 protected:
  friend class GameObject;
  void MarkDead() { life_->alive = false; }

 private:
  uint64_t id_;
  std::shared_ptr<Liveness> life_;
};

}  // namespace engine
