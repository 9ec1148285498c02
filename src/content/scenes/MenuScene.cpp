// The menu scene (build index 0): the showroom with the five vehicles on their podiums, the
// camera rig that tours it behind the menus and circles the chosen vehicle in the garage, and
// the managers that live for the whole run.

#include "content/audio/Music.h"
#include "content/menu/MenuCameraRig.h"
#include "content/menu/MenuSnapshot.h"
#include "content/menu/Showroom.h"
#include "content/levels/RouteToDriveAutopilot.h"
#include "content/scenes/OffStageLevels.h"
#include "content/scenes/SceneBuilders.h"
#include "content/vehicles/VehicleScene.h"
#include "content/vehicles/VehicleDesign.h"
#include "content/screens/ScreenTemplates.h"
#include "content/settings/BuildSettings.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "content/audio/SongFile.h"
#include "engine/audio/StandardSounds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/levels/ShowMe.h"
#include "game/screens/ScreenFocus.h"
#include "game/screens/KeyCommands.h"
#include "game/screens/UIManager.h"
#include "engine/core/Log.h"

namespace content {

namespace {

void AddAudioManager() {
  using engine::StandardSounds;
  engine::ClipLibrary& clips = StandardSounds::Shared();
  try {
    if (!HoldsMusic(clips)) AddMusicTo(clips);  // start-up read them; a scene built alone reads them now
  } catch (const SongFileError& e) {
    // Start-up reads the songs first and stops on a bad file; a scene built alone plays silent.
    engine::log::Error("content", e.what());
  }
  engine::GameObject* go = engine::GameObject::Create("AudioManager");
  auto* audio = go->AddComponent<game::AudioManager>();
  auto* music = go->AddComponent<engine::AudioSource>();
  music->isMusic = true;
  music->SetLoop(true);  // the tracks are seamless loops
  audio->backgroundTrackAudioSource = music;
  audio->buttonAudioSource = go->AddComponent<engine::AudioSource>();
  audio->ButtonAudio = clips.Get(StandardSounds::kClick);
  audio->SprayAudio = clips.Get(StandardSounds::kSpray);
  audio->sensorAudioSource = go->AddComponent<engine::AudioSource>();
  audio->SensorBeepAudio = clips.Get(StandardSounds::kSensorBeep);
  audio->SensorToneAudio = clips.Get(StandardSounds::kSensorTone);
  audio->MainMenuTrack = clips.Get(kMusicBrightUpbeat);
  audio->GarageTrack = clips.Get(kMusicRelaxedGroove);
  audio->BeginnerCategoryTrack = clips.Get(kMusicSunnyLight);
  audio->IntermediateCategoryTrack = clips.Get(kMusicNightCity);
  audio->AdvanceCategoryTrack = clips.Get(kMusicNightPort);
  audio->ExpertCategoryTrack = clips.Get(kMusicEveningDowntown);
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  engine::SceneSteps steps;
  BuildMenuSceneStepped(scene, steps);
  steps.RunAll();
}

void BuildMenuSceneStepped(engine::Scene&, engine::SceneSteps& steps) {
  // At start-up the splash covers the showroom for three seconds: the lot and its cars, most
  // of the scene's build, are made in the frames behind it, not before the first.
  steps.AddAfterShown(menu::BuildShowroom);
  steps.AddAfterShown([] {
    std::vector<VehiclePose> spots;
    for (const menu::ShowroomMark& mark : menu::ShowroomMarks()) spots.push_back({mark.position, mark.yaw});
    try {
      BuildVehicleRoster(/*drivable=*/false, spots);
    } catch (const VehicleDesignError& e) {
      engine::log::Error("content", e.what());
    }
  });
  engine::Camera* camera = menu::BuildMenuCameraRig(menu::ShowroomMarks());
  menu::RegisterMenuSnapshot();

  engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  // The show-me drive is driven by the same course autopilot as the proof runs.
  engine::GameObject::Create("ShowMe")->AddComponent<game::ShowMe>()->engageAutopilot =
      [](std::string& why) -> engine::Behaviour* { return RouteToDriveAutopilot::EngageOnSelectedVehicle(why); };

  auto* ui = engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
  ui->MainCamera = camera;
  ui->MyCanvas = BuildScreensCanvas;
  ui->UIScreens = GameScreensList();
  ui->gameObject()->AddComponent<game::ScreenFocus>();
  engine::Engine::Get().Service<engine::UiFocus>().ringStyle = ui::FocusRing();
  // The keys and pad buttons of the screens go with the screens, across loads.
  ui->gameObject()->AddComponent<game::KeyCommands>();

  AddAudioManager();
  BuildFrameRateReadout();

  auto* admob = engine::GameObject::Create("AdmobManager")->AddComponent<game::AdmobManager>();
  admob->androidBannerADID = CurrentBuildSettings().androidBannerId;
  admob->androidRegularADID = CurrentBuildSettings().androidInterstitialId;

  // The levels' shader variants, compiled behind the splash rather than in the first load.
  AddOffStageLevels();
}

}  // namespace content
