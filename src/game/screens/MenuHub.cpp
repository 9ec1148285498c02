#include "game/screens/MenuHub.h"

#include <memory>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "game/audio/AudioManager.h"
#include "game/core/PreferenceManager.h"
#include "game/core/Switch.h"

namespace game {

namespace menu_hub {

namespace {
// The points are read each frame, not once: a window resized or a phone turned during the slide
// (or while the page held the game before its first frames) moves them with the layout, and a
// panel sent to where a point used to be would end off the screen.
void Slide(engine::GameObject* panel, engine::GameObject* from, engine::GameObject* to, float seconds) {
  engine::Transform* moved = &panel->transform();
  const glm::vec3 start = moved->position();
  const std::shared_ptr<engine::Liveness> fromLife = from ? from->liveness() : nullptr;
  const std::shared_ptr<engine::Liveness> toLife = to->liveness();
  engine::Engine::Get().tweens().Add(panel, seconds, [=](float e) {
    if (!toLife->alive) return;
    const glm::vec3 a = from && fromLife->alive ? from->transform().position() : start;
    const glm::vec3 b = to->transform().position();
    moved->SetPosition(e >= 1.0f ? b : glm::mix(a, b, e));
  });
}
}  // namespace

void SlideIn(engine::GameObject* panel, engine::GameObject* out, engine::GameObject* in, float seconds) {
  panel->transform().SetPosition(out->transform().position());
  Slide(panel, out, in, seconds);
}

void SlideOut(engine::GameObject* panel, engine::GameObject* out, float seconds) {
  Slide(panel, nullptr, out, seconds);
}

void DisplayMusicSwitch(engine::UiImage& musicButton, const engine::SpritePtr& onSprite,
                        const engine::SpritePtr& offSprite) {
  const std::string music = PreferenceManager::Music();
  if (music == SwitchName(Switch::ON)) {
    musicButton.sprite = onSprite;
    AudioManager::Instance()->PlayTrack();
  } else if (music == SwitchName(Switch::OFF)) {
    musicButton.sprite = offSprite;
    AudioManager::Instance()->MuteTrack();
  }
}

}  // namespace menu_hub

}  // namespace game
