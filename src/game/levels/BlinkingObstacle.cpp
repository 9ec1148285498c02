/*
 * Starts the blinking when a "Vehicle" strikes and paints whichever renderers the derived class
 * lists, asking for that list afresh at each step.
 */
#include "game/levels/BlinkingObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void BlinkingObstacle::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Vehicle")) ShowMaterial2();
}

void BlinkingObstacle::Paint(const engine::MaterialPtr& material) {
  for (engine::MeshRenderer* renderer : Renderers())
    if (renderer) renderer->SetSharedMaterial(material);
}

// An index at or past the child count gives nullptr, which Paint passes over.
engine::MeshRenderer* BlinkingObstacle::ChildRenderer(engine::Transform* parent, int index) {
  if (!parent || index >= parent->childCount()) return nullptr;
  return parent->GetChild(index)->gameObject()->GetComponent<engine::MeshRenderer>();
}

}  // namespace game
