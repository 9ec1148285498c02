/*
 * Keeps named clips in the order they were added and finds them by linear search. Load and the
 * prefetch both call the clip's own Load, while the readiness queries only look.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/core/BackgroundTask.h"
#include "engine/core/Assert.h"

namespace engine {

ClipLibrary::~ClipLibrary() {
  // Waiting on a future that never got a task is undefined, hence the valid() check.
  if (prefetch_.valid()) prefetch_.wait();
}

void ClipLibrary::Add(AudioClipPtr clip) {
  ENGINE_REQUIRE(clip && !Get(clip->name()), "add a clip, under a name the library does not hold yet");
  clips_.push_back(std::move(clip));
}

AudioClipPtr ClipLibrary::Get(const std::string& name) const {
  for (const AudioClipPtr& clip : clips_) {
    if (clip->name() == name) return clip;
  }
  return nullptr;
}

AudioClipPtr ClipLibrary::Load(const std::string& name) const {
  AudioClipPtr clip = Get(name);
  if (clip) clip->Load();
  return clip;
}

void ClipLibrary::PrefetchAll() {
  // The future stays valid after the work ends, so only the first call starts a run; clips added
  // later are not covered.
  if (prefetch_.valid()) return;
  // A copy of the list: the thread never touches the library itself.
  prefetch_ = engine::RunInBackground([clips = clips_] {
    for (const AudioClipPtr& clip : clips) clip->Load();
  });
}

bool ClipLibrary::IsReady(const std::string& name) const {
  AudioClipPtr clip = Get(name);
  return clip && clip->IsReady();
}

bool ClipLibrary::AllReady() const {
  for (const AudioClipPtr& clip : clips_) {
    if (!clip->IsReady()) return false;
  }
  // An empty library counts as ready.
  return true;
}

std::vector<ClipLibrary::Entry> ClipLibrary::Report() const {
  std::vector<Entry> entries;
  for (const AudioClipPtr& clip : clips_) {
    entries.push_back({clip->name(), clip->length(), clip->IsReady(), clip->generationSeconds()});
  }
  return entries;
}

}  // namespace engine
