#pragma once
// GamePlayScreenHandler: the HUD over a running level.
//
// - Each time the gameplay screen is shown it gives its buttons, the selected vehicle's exhaust
//   and its brake and reverse lights the engine-off look and applies the stored control style.
// - Pause, settings, headlights and engine buttons.
// - The level-passed loading window: while the vehicle stands on the passing cube the ring
//   and the logo glow fill by 0.005 a frame (a per-frame step, not per second); the frame
//   that finds the ring full passes the level, once per filling.
// - The driving controls (the controller's steering wheel, the driving-controls canvas and
//   the minimap canvas) are hidden and shown together through HideDrivingControls and
//   ShowDrivingControls, which the collision rules and the pause and result screens use too.
//
// Two choices of this game: a failure stops a running fill, so a failed level never passes;
// and once a level has passed, neither obstacles nor the passing cube act on it any more
// (IsLevelPassed; the collision rules ask).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace game {

class GamePlayScreenHandler : public engine::Behaviour {
 public:
  static constexpr float kFillStep = 0.005f;
  static constexpr int kExhaustParticlesRunning = 50;

  engine::Ref<engine::GameObject> levelPassedloadingWindow;
  engine::Ref<engine::UiImage> fillingOuterImage;
  engine::Ref<engine::UiImage> logoGlowImage;
  engine::Ref<engine::GameObject> rotateLoader1;
  engine::Ref<engine::GameObject> rotateLoader2;
  engine::Ref<engine::GameObject> pauseButton;
  engine::Ref<engine::GameObject> settingsButton;
  engine::Ref<engine::Button> headLightsButton;
  engine::Ref<engine::Button> engineButton;
  engine::SpritePtr headLightsOnTexture;
  engine::SpritePtr headLightsOffTexture;
  engine::SpritePtr engineOnTexture;
  engine::SpritePtr engineOffTexture;

  // Each time the gameplay screen is shown.
  void OnEnable() override;
  // The loading window's step, once a frame.
  void Update() override;

  // The collision rules: the vehicle's contact with the passing cube begins / ends.
  void OnCollisionEnterWithPassingCube();
  void OnCollisionExitWithPassingCube();
  // The collision rules, at a failure: a running fill stops and the window closes.
  void StopLevelPassedLoading();

  void OnPauseButtonClick();
  void OnSettingsButtonClick();
  void OnHeadLightsButtonClick();
  void OnEngineButtonClick();

  bool IsDisplayLoading() const { return isDisplayLoading; }
  bool IsLevelPassed() const { return levelPassed; }
  bool HeadLightsOn() const { return headLights; }
  bool EngineOn() const { return engine; }

  // Clears the selected controller's steering-wheel picture, then switches off the
  // driving-controls canvas and the minimap canvas.
  static void HideDrivingControls();
  // Gives the controller its steering-wheel picture back and switches both canvases on.
  static void ShowDrivingControls();

 private:
  void PassLevel();
  void SetExhaust(int maxParticles);
  void SetLights(bool active);
  static void EnableDrivingCanvases(bool enabled);

  bool isDisplayLoading = false;
  bool headLights = false;
  bool engine = false;
  // Set when this level has passed; a new level's activation clears it.
  bool levelPassed = false;
};

}  // namespace game
