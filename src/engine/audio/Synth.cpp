#include "engine/audio/Synth.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/Sequencer.h"

namespace engine {

AudioClipPtr Synth::Deferred(std::string name, int sampleRate, double seconds, Render render) {
  const auto frames = static_cast<int64_t>(std::llround(seconds * sampleRate));
  return AudioClip::Deferred(std::move(name), 1, sampleRate, frames,
                             [render = std::move(render), sampleRate] {
                               const MixBuffer buffer = render();
                               if (buffer.sampleRate() != sampleRate) {
                                 throw std::logic_error("rendered sound has the wrong sample rate");
                               }
                               return buffer.ToPcm();
                             });
}

AudioClipPtr Synth::SongClip(const Song& song) {
  return AudioClip::Deferred(song.name, 1, song.sampleRate, SongFrames(song),
                             [song] { return Sequencer::Render(song).ToPcm(); });
}

}  // namespace engine
