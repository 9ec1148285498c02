#pragma once
// LevelTitle: the running level's number and name ("LEVEL 1 · First Steps") in a text.
// - Each time its object is shown, `text` reads the title of the level selected in the store;
//   `title` (content's course catalogue) gives the name for a level number.
// - With a hold time it is a banner: it shows for holdSeconds of game time, fades over
//   fadeSeconds and hides `banner`; without one it stays (the pause card's line).
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LevelTitle : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  // The part that fades and hides (the banner's backing, its text under it).
  engine::Ref<engine::GameObject> banner;
  std::function<std::string(int level)> title;
  float holdSeconds = 0.0f;
  float fadeSeconds = 0.6f;

  // "LEVEL 7 · Back Alley"; "LEVEL 7" when the name is empty.
  static std::string Line(int level, const std::string& name);

  void OnEnable() override;
  void Update() override;

  bool showing() const { return banner ? banner->activeSelf() : true; }

 private:
  void SetAlpha(float alpha);
  float shownFor_ = 0.0f;
};

}  // namespace game
