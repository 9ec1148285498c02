#pragma once
// Synth: the front door of the synthesiser. Turns a recipe (a Song, or any function that
// renders a MixBuffer) into an AudioClip whose samples are made the first time they are
// needed, so creating clips costs nothing until something plays them.
//
//   auto theme = Synth::SongClip(song);                         // instant: nothing renders yet
//   theme->LoadAsync();                                          // render in the background
//   if (theme->IsReady()) ...                                    // poll, never blocks
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixBuffer.h"
#include "engine/audio/Song.h"

namespace engine {

class Synth {
 public:
  using Render = std::function<MixBuffer()>;

  // `render` must produce a buffer of round(seconds * sampleRate) frames at `sampleRate`.
  static AudioClipPtr Deferred(std::string name, int sampleRate, double seconds, Render render);
  static AudioClipPtr SongClip(const Song& song);
};

}  // namespace engine
