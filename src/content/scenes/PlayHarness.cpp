/*
 * Enters a level by stepping the engine frame by frame from a fresh start, with no real-time
 * waiting of its own. StartHeadlessLevel resets the engine, lets the menu scene come up, stores
 * the selection and opens the loading screen; the caller then steps frames and polls Passed and
 * Failed, which read the live managers, not the result's fields. The result points into the
 * running engine, so the next start ends its use.
 */
#include "content/scenes/PlayHarness.h"

#include "content/GameContent.h"
#include "content/levels/CourseCatalogue.h"
#include "content/scenes/PlayScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/LoadingScreenHandler.h"
#include "game/screens/UIManager.h"

namespace content {

using game::GameManager;
using game::GameScreens;
using game::LoadingScreenHandler;
using game::PreferenceManager;
using game::SelectedVehicle;
using game::UIManager;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Bounds each of the two waits separately: 600 frames at 1/60 s is 10 s of engine time.
constexpr int kMaxLoadFrames = 600;
}  // namespace

bool HeadlessLevel::Passed() const {
  return UIManager::Instance() && UIManager::Instance()->IsShowing(GameScreens::LevelPassedScreen);
}

bool HeadlessLevel::Failed() const { return GameManager::Instance() && GameManager::Instance()->isLevelFailed; }

void RunHeadlessFrame() { engine::Engine::Get().Frame(kFrame); }

HeadlessLevel StartHeadlessLevel(int level, int vehicle) {
  HeadlessLevel run;
  run.level = level;
  run.vehicle = vehicle;
  engine::Engine::Reset();
  RegisterGameScenes();
  engine::Engine::Get().scenes().LoadScene(0);
  // Past the splash screen, which hands over to the main menu after its own delay.
  RunHeadlessFrame();
  // Taken only after a frame has run, and still used once the play scene is in, so it relies on
  // the UIManager outliving the scene switch.
  UIManager& ui = *UIManager::Instance();
  for (int i = 0; i < kMaxLoadFrames && !ui.IsShowing(GameScreens::MainScreen); ++i) RunHeadlessFrame();

  PreferenceManager::SetLevelsSelected(level);
  PreferenceManager::SetVehicleSelected(vehicle);
  GameManager::Instance()->isGameStarted = true;
  // Stays 1 whatever `level` is: the chosen level travels through PreferenceManager.
  if (auto* loading = ui.Handler<LoadingScreenHandler>(GameScreens::LoadingScreen)) loading->levelNumber = 1;
  ui.ActivateSpecificScreen(GameScreens::LoadingScreen);
  for (int i = 0; i < kMaxLoadFrames && !ui.IsShowing(GameScreens::GamePlayScreen); ++i) RunHeadlessFrame();
  if (!ui.IsShowing(GameScreens::GamePlayScreen)) {
    run.problem = "the gameplay screen never showed";
    return run;
  }

  run.vehicleObject = SelectedVehicle::Object();
  run.controller = SelectedVehicle::Controller();
  run.course = &CourseCatalogue::Get().Level(level);
  // Levels count from 1 and entries from 0: level 37 is entry 36.
  run.built = &CurrentLevelWorld().courses.at(static_cast<size_t>(level - 1));
  run.started = run.vehicleObject && run.controller;
  if (!run.started) run.problem = "the play scene has no selected vehicle";
  return run;
}

}  // namespace content
