#pragma once
// Behaviour: a component with an enabled flag and the lifecycle callbacks the game relies on.
//
// Order for objects that come into being together (a scene that starts, a template copied):
// every Awake (then OnEnable if active and enabled), then every Start before the object's
// first Update. Each later activation calls OnEnable; each deactivation calls OnDisable.
// Destroy calls OnDisable (if enabled) and OnDestroy at once; memory goes at frame end.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/time/Coroutine.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // After the frame's input, before its physics: hand this frame's input to what the physics
  // moves, so it acts in this frame's steps (Update comes after them).
  // The frame passes' defaults mark the behaviour as one that has nothing to do in that pass, so
  // the pass skips it from then on (most behaviours override one pass or none).
  virtual void PrePhysicsUpdate() { idlePasses_ |= kIdlePrePhysics; }
  virtual void Update() { idlePasses_ |= kIdleUpdate; }
  virtual void LateUpdate() { idlePasses_ |= kIdleLateUpdate; }
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() { idlePasses_ |= kIdleOnGUI; }

  // Calls one of this behaviour's own methods after `seconds` of game time. Several calls
  // may be pending at once; they run even while the object is inactive, never once it died.
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    Invoke([self, method] { (self->*method)(); }, seconds);
  }
  void Invoke(std::function<void()> call, float seconds);
  void CancelInvoke();
  bool IsInvoking() const;

  // Starts a routine; its first step runs before this returns.
  void StartCoroutine(Coroutine routine);
  void StopAllCoroutines();

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class Engine;
  static constexpr std::uint8_t kIdlePrePhysics = 1, kIdleUpdate = 2, kIdleLateUpdate = 4, kIdleOnGUI = 8;
  std::uint8_t idlePasses_ = 0;  // the passes whose default (empty) method ran
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  std::uint64_t order_ = 0;  // registration order: Start, Update and the rest run in it
};

}  // namespace engine
