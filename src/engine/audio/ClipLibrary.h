#pragma once
// ClipLibrary: named clips, generated lazily.
//
// - Add deferred clips (Synth::SongClip, Synth::Deferred); Get hands out the clip at once,
//   without generating it. Whoever plays it first pays for it, unless it was prefetched.
// - PrefetchAll renders every clip not yet made, one after another on a single background
//   thread, in the order they were added (put the first one needed first).
// - Report lists each clip with its length, whether it is ready and how long it took.
#include <future>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
 public:
  struct Entry {
    std::string name;
    float length;
    bool ready;
    double generationSeconds;
  };

  ClipLibrary() = default;
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  void Add(AudioClipPtr clip);
  // The clip of that name, or nullptr. Never blocks.
  AudioClipPtr Get(const std::string& name) const;
  // The clip, generated now if it was not yet (blocks while it renders).
  AudioClipPtr Load(const std::string& name) const;
  void PrefetchAll();
  bool IsReady(const std::string& name) const;
  bool AllReady() const;
  std::vector<Entry> Report() const;
  const std::vector<AudioClipPtr>& clips() const { return clips_; }

 private:
  std::vector<AudioClipPtr> clips_;
  std::future<void> prefetch_;
};

}  // namespace engine
