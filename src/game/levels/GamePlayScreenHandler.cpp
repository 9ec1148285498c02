/*
 * Runs the HUD of a level: its buttons, the engine and headlight look, and the timed stand on the
 * passing cube. Contact with the cube opens the loading window and sets isDisplayLoading; Update
 * then fills the ring frame by frame until PassLevel closes the run, while leaving the cube or
 * failing clears the flag and stops it. The engine and headLights flags are the HUD's own record
 * and have to change together with the sprites and the selected vehicle's controller.
 */
#include "game/levels/GamePlayScreenHandler.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/ReferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelRunRecorder.h"
#include "game/levels/SelectedVehicle.h"
#include "game/levels/ShowMe.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetSprite(const engine::Ref<engine::Button>& button, const engine::SpritePtr& sprite) {
  if (!button) return;
  if (engine::UiImage* image = button->image()) image->sprite = sprite;
}

void SetFill(const engine::Ref<engine::UiImage>& image, float amount) {
  if (image) image->SetFillAmount(amount);
}

// Turns a spinner about its own z axis.
void Spin(const engine::Ref<engine::GameObject>& object, float degrees) {
  if (!object) return;
  engine::Transform& t = object->transform();
  t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void EnableCanvas(const engine::Ref<engine::GameObject>& object, bool enabled) {
  if (!object) return;
  if (auto* canvas = object->GetComponent<engine::Canvas>()) canvas->SetEnabled(enabled);
}

void SetMainCameraListener(bool enabled) {
  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  if (!camera) return;
  if (auto* listener = camera->GetComponent<engine::AudioListener>()) listener->SetEnabled(enabled);
}

}  // namespace

void GamePlayScreenHandler::OnEnable() {
  SetActive(pauseButton, true);
  SetActive(settingsButton, true);
  SetSprite(headLightsButton, headLightsOffTexture);
  SetSprite(engineButton, engineOffTexture);
  // The flags go back together with the off sprites, as the next click on either button decides
  // from them.
  headLights = false;
  engine = false;
  levelPassed = false;
  SetExhaust(0);
  SetLights(false);
  SelectedVehicle::SetVehicleControls();
  SetActive(levelPassedloadingWindow, false);
  SetFill(fillingOuterImage, 0.0f);
  SetFill(logoGlowImage, 0.0f);
}

void GamePlayScreenHandler::Update() {
  if (!isDisplayLoading) return;
  // A failed level never passes, whatever the window was doing when it failed.
  if (GameManager::Instance() && GameManager::Instance()->isLevelFailed) {
    // Checked before the ring, so a failure wins even on the frame that would have passed the
    // level.
    StopLevelPassedLoading();
    return;
  }
  // From empty, 0.005 a frame takes about 200 frames. The exact comparison needs the fill amount
  // to be capped at 1, since summed float steps need not land on it. Without a ring image the
  // level cannot pass here.
  if (fillingOuterImage && fillingOuterImage->fillAmount() == 1.0f) {
    PassLevel();
    return;
  }
  if (fillingOuterImage) fillingOuterImage->SetFillAmount(fillingOuterImage->fillAmount() + kFillStep);
  if (logoGlowImage) logoGlowImage->SetFillAmount(logoGlowImage->fillAmount() + kFillStep);
  Spin(rotateLoader1, 1.0f);
  Spin(rotateLoader2, -1.0f);
}

void GamePlayScreenHandler::PassLevel() {
  // The demo's park is no pass: no ad, no progress, no passed screen; the badge says "your turn".
  if (ShowMe::TakeDemoPark()) {
    isDisplayLoading = false;
    SetActive(levelPassedloadingWindow, false);
    return;
  }
  ShowMe::NoteLevelPassed();
  if (GameManager::Instance()) GameManager::Instance()->DisplayRegularAd.Raise();
  // Clearing this stops Update from passing the level again on the next frame; levelPassed then
  // keeps a new contact from restarting the fill.
  isDisplayLoading = false;
  levelPassed = true;
  SetActive(levelPassedloadingWindow, false);
  if (auto levels = LevelManager::Instance()) levels->UpdateLevels();
  // The recorder sits on this same object and is optional.
  if (auto* run = gameObject()->GetComponent<LevelRunRecorder>()) run->RecordPass();
  HideDrivingControls();
  UIManager::Instance()->ActivateScreen(GameScreens::LevelPassedScreen);
}

void GamePlayScreenHandler::OnCollisionEnterWithPassingCube() {
  // The level is over once it has passed: standing on the cube again changes nothing.
  if (levelPassed) return;
  // Pause and settings stay out of reach while the ring fills; leaving the cube brings them back.
  SetActive(pauseButton, false);
  SetActive(settingsButton, false);
  SetActive(levelPassedloadingWindow, true);
  isDisplayLoading = true;
  // Each contact starts from empty, so rolling off the cube at 0.9 and back on means a whole new
  // filling.
  SetFill(fillingOuterImage, 0.0f);
  SetFill(logoGlowImage, 0.0f);
  // Opening settings does not stop time, so the vehicle can roll onto the cube with that screen
  // still up.
  UIManager::Instance()->HideScreen(GameScreens::SettingsScreen);
  // The settings screen may have hidden the driving controls: bring them back.
  if (auto references = ReferenceManager::Instance()) {
    EnableCanvas(references->rccCanvas, true);
    EnableCanvas(references->miniMapanvas, true);
  }
  if (engine::VehicleController* controller = SelectedVehicle::Controller())
    controller->steeringWheelTexture = SelectedVehicle::SteeringWheelTexture();
}

void GamePlayScreenHandler::OnCollisionExitWithPassingCube() {
  SetActive(pauseButton, true);
  SetActive(settingsButton, true);
  SetActive(levelPassedloadingWindow, false);
  isDisplayLoading = false;
}

void GamePlayScreenHandler::StopLevelPassedLoading() {
  // Does nothing unless a fill is running, so a failure elsewhere in the level leaves the buttons
  // and the window as they are, and a second call is harmless.
  if (!isDisplayLoading) return;
  OnCollisionExitWithPassingCube();
}

void GamePlayScreenHandler::OnPauseButtonClick() {
  // The time scale, music volume, listener and driving controls changed here are what the pause
  // screen's Resume has to put back; a new step added here needs its counterpart there.
  engine::Time::SetTimeScale(0.0f);
  if (auto audio = AudioManager::Instance(); audio && audio->backgroundTrackAudioSource)
    audio->backgroundTrackAudioSource->SetVolume(0.0f);
  SetMainCameraListener(false);
  HideDrivingControls();
  UIManager::Instance()->ActivateScreen(GameScreens::GamePausedScreen);
  if (auto audio = AudioManager::Instance()) audio->PlayButtonSound();
}

void GamePlayScreenHandler::OnSettingsButtonClick() {
  HideDrivingControls();
  UIManager::Instance()->ActivateScreen(GameScreens::SettingsScreen);
  if (auto audio = AudioManager::Instance()) audio->PlayButtonSound();
}

void GamePlayScreenHandler::OnHeadLightsButtonClick() {
  engine::VehicleController* controller = SelectedVehicle::Controller();
  // The flag flips even when no vehicle is selected, so the sprite and the flag stay in step.
  headLights = !headLights;
  if (controller) controller->headLightsOn = headLights;
  SetSprite(headLightsButton, headLights ? headLightsOnTexture : headLightsOffTexture);
  if (auto audio = AudioManager::Instance()) audio->PlayButtonSound();
}

void GamePlayScreenHandler::OnEngineButtonClick() {
  // The member engine shares its name with the namespace. Before :: the compiler considers only
  // namespaces and types, so engine::VehicleController still resolves inside these methods.
  if (engine) {
    SetExhaust(0);
    SetLights(false);
    SetSprite(engineButton, engineOffTexture);
    engine = false;
    // Stopping the engine also puts the headlights out.
    if (engine::VehicleController* controller = SelectedVehicle::Controller()) controller->headLightsOn = false;
    SetSprite(headLightsButton, headLightsOffTexture);
    // Left true, this flag would make the next headlights click switch off lights that are already
    // out.
    headLights = false;
  } else {
    SetExhaust(kExhaustParticlesRunning);
    SetLights(true);
    SetSprite(engineButton, engineOnTexture);
    engine = true;
  }
  // Called for both directions, after the HUD's flag and the vehicle's look have changed.
  SelectedVehicle::StartEngine();
}

void GamePlayScreenHandler::SetExhaust(int maxParticles) {
  engine::VehicleController* controller = SelectedVehicle::Controller();
  if (!controller) return;
  // A cap of 0 is the engine-off look and kExhaustParticlesRunning the running one; empty entries
  // are skipped.
  for (const engine::Ref<engine::ParticleSystem>& exhaust : controller->exhausts)
    if (exhaust) exhaust->maxParticles = maxParticles;
}

// Reverse lights first, then brake lights.
void GamePlayScreenHandler::SetLights(bool active) {
  engine::VehicleController* controller = SelectedVehicle::Controller();
  if (!controller) return;
  for (const engine::Ref<engine::GameObject>& light : controller->reverseLights) SetActive(light, active);
  for (const engine::Ref<engine::GameObject>& light : controller->brakeLights) SetActive(light, active);
}

void GamePlayScreenHandler::EnableDrivingCanvases(bool enabled) {
  auto references = ReferenceManager::Instance();
  if (!references) return;
  EnableCanvas(references->rccCanvas, enabled);
  EnableCanvas(references->miniMapanvas, enabled);
}

void GamePlayScreenHandler::HideDrivingControls() {
  // The wheel picture belongs to the controller rather than to a canvas, so switching the canvases
  // off would not remove it.
  if (engine::VehicleController* controller = SelectedVehicle::Controller()) controller->steeringWheelTexture = nullptr;
  EnableDrivingCanvases(false);
}

void GamePlayScreenHandler::ShowDrivingControls() {
  // The picture is fetched anew from SelectedVehicle, because hiding cleared the controller's
  // reference without keeping it.
  if (engine::VehicleController* controller = SelectedVehicle::Controller())
    controller->steeringWheelTexture = SelectedVehicle::SteeringWheelTexture();
  EnableDrivingCanvases(true);
}

}  // namespace game
