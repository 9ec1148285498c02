/*
 * Switches a behaviour on and off, and hands its delayed calls and coroutines to the engine's
 * scheduler under the behaviour's own pointer, by which they are later cancelled or queried.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::NoteActivityChange();
  if (gameObject()) transform().MarkChanged();  // a switched canvas shows or hides its tree
  // When a behaviour still waiting to wake is switched on under an inactive object or in an open
  // construction batch, only the flag is set: ActivateBehaviour reads it later.
  if (!IsAlive() || !gameObject()->activeInHierarchy() || Engine::Get().constructing()) return;
  if (value)
    Engine::Get().ActivateBehaviour(this);
  else
    Engine::Get().DeactivateBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && IsAlive() && gameObject()->activeInHierarchy(); }

void Behaviour::Invoke(std::function<void()> call, float seconds) {
  Engine::Get().scheduler().Invoke(this, std::move(call), seconds);
}
void Behaviour::CancelInvoke() { Engine::Get().scheduler().CancelInvoke(this); }
bool Behaviour::IsInvoking() const { return Engine::Get().scheduler().IsInvoking(this); }
void Behaviour::StartCoroutine(Coroutine routine) {
  Engine::Get().scheduler().StartCoroutine(this, std::move(routine));
}
void Behaviour::StopAllCoroutines() { Engine::Get().scheduler().StopCoroutines(this); }

}  // namespace engine
