/*
 * Picks one of the audio manager's four category tracks by number and hands it to the audio
 * service unless it is empty or already ready.
 */
#include "content/screens/CategoryTrackPrefetch.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"

namespace content {

void CategoryTrackPrefetch::OnEnable() {
  engine::Audio& audio = engine::Engine::Get().Service<engine::Audio>();
  engine::Ref<game::AudioManager> manager = game::AudioManager::Instance();
  if (audio.loading() != engine::Audio::Loading::InBackground || !manager) return;
  const engine::AudioClipPtr* tracks[4] = {&manager->BeginnerCategoryTrack, &manager->IntermediateCategoryTrack,
                                           &manager->AdvanceCategoryTrack, &manager->ExpertCategoryTrack};
  // Guards the index below: category 4 reads tracks[3], while 0 or 5 would read outside the array.
  if (category < 1 || category > 4) return;
  const engine::AudioClipPtr& clip = *tracks[category - 1];
  if (clip && !clip->IsReady()) audio.RenderInBackground(clip);
}

}  // namespace content
