#pragma once
// BayGuidePanel: the HUD's small top-down picture of the bay, on the gameplay screen. While
// the running level's BayGuide has the vehicle inside, it shows the bay's outline, the spot,
// the vehicle as a small oriented shape and the reading as text ("0.8 m · 4°"); it hides
// outside the bay and once the level has failed.
//
// The picture keeps the vehicle pointing up the panel as it entered the bay (nose in or tail
// in), so turning the wheel turns the shape the way the player expects.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/BayGuide.h"

namespace game {

class BayGuidePanel : public engine::Behaviour {
 public:
  // The panel (scene data): its root, the drawing area whose centre is the bay's, the bay's
  // outline, the spot, the vehicle's shape and the text.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::RectTransform> drawing;
  engine::Ref<engine::RectTransform> bayOutline;
  engine::Ref<engine::RectTransform> spot;
  engine::Ref<engine::RectTransform> vehicleShape;
  engine::Ref<engine::Text> readout;

  // "0.8 m · 4°"
  static std::string Format(const BayGuide::Reading& reading);
  // The running level's guide, or nullptr outside a level.
  static BayGuide* Current();

  void OnEnable() override;
  void Update() override;

  bool showing() const { return showing_; }

 private:
  void Show(bool show);
  void Draw(const BayGuide& guide, const BayGuide::Reading& reading);
  // Current(), looked up again only when another level's course is running.
  BayGuide* Guide();

  bool showing_ = false;
  float flip_ = 1.0f;  // -1 draws the bay turned round
  engine::Ref<engine::GameObject> course_;
  engine::Ref<BayGuide> guide_;
  engine::Ref<engine::GameObject> vehicle_;
  glm::vec2 vehicleSize_{0.0f};  // across and along, metres
};

}  // namespace game
