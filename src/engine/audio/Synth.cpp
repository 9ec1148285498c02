/*
 * Both factories hand the clip a mono render callback together with its frame count, so the length
 * is known before any sample exists.
 */
#include "engine/audio/Synth.h"

#include <cmath>

#include "engine/audio/Sequencer.h"
#include "engine/core/Assert.h"

namespace engine {

AudioClipPtr Synth::Deferred(std::string name, int sampleRate, double seconds, Render render) {
  // Rounded because a product can land just under a whole number: 0.29 * 100 gives 28.999...,
  // which a plain cast would cut to 28.
  const auto frames = static_cast<int64_t>(std::llround(seconds * sampleRate));
  return AudioClip::Deferred(std::move(name), 1, sampleRate, frames, [render = std::move(render), sampleRate] {
    const MixBuffer buffer = render();
    ENGINE_REQUIRE(buffer.sampleRate() == sampleRate, "render the sound at the sample rate the clip was declared with");
    return buffer.ToPcm();
  });
}

AudioClipPtr Synth::SongClip(const Song& song) {
  return AudioClip::Deferred(song.name, 1, song.sampleRate, SongFrames(song),
                             [song] { return Sequencer::Render(song).ToPcm(); });
}

}  // namespace engine
