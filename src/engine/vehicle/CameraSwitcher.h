// CameraSwitcher: steps the driving camera through its views when the player asks for the
// next one, and remembers the view across drives.
//
// How to use it
// - Put it on the object of the CarCamera (or point carCamera at one). At Start it reads the
//   remembered view through loadView and applies it; ChangeCamera() (the camera button of
//   the driving controls) moves on to the next view.
// - The views run 0, 2, 3, 4, 0, ...: view 1 exists on the camera but the switcher never
//   shows it. The first view applied is the remembered one as it is; each later one adds one.
//   A count above 4 (or below 0) starts again at 0, and 1 becomes 2.
// - Each applied view is handed to saveView before it is shown, so the next drive starts in
//   it. Without the two hooks the switcher starts at view 0 and remembers nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class CarCamera;

class CameraSwitcher : public Behaviour {
 public:
  Ref<CarCamera> carCamera;  // empty: the one on this object
  std::function<int()> loadView;
  std::function<void(int)> saveView;

  // The view counter as last applied.
  std::int32_t viewCounter() const { return counter_; }
  bool viewApplied() const { return applied_; }

  // Asks for the next view.
  void ChangeCamera();

  void Start() override;

  // What a counter becomes before it is shown.
  static std::int32_t Normalise(std::int32_t counter);

 private:
  void ApplyView();

  std::int32_t counter_ = 0;
  bool applied_ = false;
};

}  // namespace engine
