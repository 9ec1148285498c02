#pragma once
// BlinkingObstacle: what the three blinking behaviours (Blinking, ConeBlinking,
// BarrierBlinking) share. Struck by a "Vehicle", an obstacle shows its second material at once
// and then alternates with its first every half second for as long as it exists. Each strike
// starts one more alternation beside those already running; none is ever cancelled. Display
// only: whether the touch fails the level is the "Obstacle" tag's business.
//
// A member says which renderers it paints and names its two steps; each step paints one
// material and schedules the other step by name.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class BlinkingObstacle : public engine::Behaviour {
 public:
  static constexpr float kBlinkSeconds = 0.5f;

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  // The step that shows material 2 (run at once on a strike).
  virtual void ShowMaterial2() = 0;
  // The renderers whose shared material is set, in order.
  virtual std::vector<engine::MeshRenderer*> Renderers() = 0;

  // Paints `material` as every target's shared material (the asset itself, no copy), then
  // schedules `next` of this behaviour after half a second.
  template <class T>
  void Show(const engine::MaterialPtr& material, void (T::*next)()) {
    Paint(material);
    Invoke(next, kBlinkSeconds);
  }
  // The renderer on a child of `object`'s transform, by index (nullptr if there is none).
  static engine::MeshRenderer* ChildRenderer(engine::Transform* parent, int index);

 private:
  void Paint(const engine::MaterialPtr& material);
};

}  // namespace game
