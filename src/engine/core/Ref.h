#pragma once
// Ref<T>: the way one object refers to another. It names the object for as long as the Ref
// lives, but tests false once the object is destroyed; dereferencing a dead Ref asserts.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Assert.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = static_cast<const Object*>(object)->liveness();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.raw()), life_(other.token()) {}

  explicit operator bool() const { return ptr_ && life_ && life_->alive; }
  bool alive() const { return static_cast<bool>(*this); }

  T* operator->() const {
    ENGINE_REQUIRE(alive(), "dereferencing a destroyed object: test the Ref before using it");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  // The object if it is alive, otherwise nullptr.
  T* get() const { return alive() ? ptr_ : nullptr; }
  // The named object even if it has died (for identity comparisons only).
  T* raw() const { return ptr_; }
  const std::shared_ptr<Liveness>& token() const { return life_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Ref& a, const T* b) { return a.ptr_ == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace engine
