#include "content/scenes/SceneBuilders.h"
#include "content/screens/ScreenTemplates.h"
#include "content/settings/BuildSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardSounds.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/screens/UIManager.h"

namespace content {

namespace {

void AddAudioManager() {
  using engine::StandardSounds;
  engine::ClipLibrary& clips = StandardSounds::Shared();
  engine::GameObject* go = engine::GameObject::Create("AudioManager");
  auto* audio = go->AddComponent<AudioManager>();
  auto* music = go->AddComponent<engine::AudioSource>();
  music->isMusic = true;
  music->SetLoop(true);  // the tracks are seamless loops
  audio->backgroundTrackAudioSource = music;
  audio->buttonAudioSource = go->AddComponent<engine::AudioSource>();
  audio->ButtonAudio = clips.Get(StandardSounds::kClick);
  audio->SprayAudio = clips.Get(StandardSounds::kSpray);
  audio->MainMenuTrack = clips.Get(StandardSounds::kMusicBrightUpbeat);
  audio->GarageTrack = clips.Get(StandardSounds::kMusicRelaxedGroove);
  audio->BeginnerCategoryTrack = clips.Get(StandardSounds::kMusicSunnyLight);
  audio->IntermediateCategoryTrack = clips.Get(StandardSounds::kMusicNightCity);
  audio->AdvanceCategoryTrack = clips.Get(StandardSounds::kMusicNightPort);
  audio->ExpertCategoryTrack = clips.Get(StandardSounds::kMusicEveningDowntown);
}

}  // namespace

void BuildMenuScene(engine::Scene&) {
  engine::Camera* camera = BuildDaylightLot();

  engine::GameObject::Create("GameManager")->AddComponent<GameManager>();

  auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  ui->MainCamera = camera;
  ui->MyCanvas = BuildScreensCanvas;
  ui->UIScreens = GameScreensList();

  AddAudioManager();

  auto* admob = engine::GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  admob->androidBannerADID = CurrentBuildSettings().androidBannerId;
  admob->androidRegularADID = CurrentBuildSettings().androidInterstitialId;
}

}  // namespace content
