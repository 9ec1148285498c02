#include "game/screens/MenuHub.h"

#include <string>

#include "engine/tween/TweenRunner.h"
#include "game/audio/AudioManager.h"
#include "game/core/PreferenceManager.h"
#include "game/core/Switch.h"

namespace game {

namespace menu_hub {

void SlideIn(engine::GameObject* panel, engine::GameObject* out, engine::GameObject* in, float seconds) {
  panel->transform().SetPosition(out->transform().position());
  engine::Tweens::Move(panel, in->transform().position(), seconds);
}

void SlideOut(engine::GameObject* panel, engine::GameObject* out, float seconds) {
  engine::Tweens::Move(panel, out->transform().position(), seconds);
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
