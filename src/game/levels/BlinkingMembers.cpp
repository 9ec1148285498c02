// Which renderers each blinking obstacle paints.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/BarrierBlinking.h"
#include "game/levels/Blinking.h"
#include "game/levels/ConeBlinking.h"

namespace game {

// The entry is null when the object has no renderer; Paint skips it.
std::vector<engine::MeshRenderer*> Blinking::Renderers() {
  return {gameObject()->GetComponent<engine::MeshRenderer>()};
}

// Child 0 of the parent is looked up at each painting; a cone without a parent paints only itself.
std::vector<engine::MeshRenderer*> ConeBlinking::Renderers() {
  return {gameObject()->GetComponent<engine::MeshRenderer>(), ChildRenderer(transform().parent(), 0)};
}

// Index 1 is the barrier's second child.
std::vector<engine::MeshRenderer*> BarrierBlinking::Renderers() { return {ChildRenderer(&transform(), 1)}; }

}  // namespace game
