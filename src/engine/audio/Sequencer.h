#pragma once
// Sequencer: renders a Song into a seamless loop.
//
// Each part is rendered into its own bus (drums, bass, chords, melody), the melody gets its
// echo, everything but the bass shares a small room reverb, chords and arp dip on the kick
// when the song asks for it, and the master goes through a gentle limiter and is normalised
// to the song's peak. All of it is circular, so the last sample flows into the first.
#include <cstdint>
#include <vector>

#include "engine/audio/MixBuffer.h"
#include "engine/audio/Song.h"

namespace engine {

class Sequencer {
 public:
  // The parts before mixing, each already at its level in the mix.
  struct Stems {
    MixBuffer drums, bass, chords, melody;
    std::vector<int64_t> kicks;  // frames where the kick hits
  };
  static Stems RenderStems(const Song& song);
  static MixBuffer Mix(const Song& song, const Stems& stems);
  static MixBuffer Render(const Song& song) { return Mix(song, RenderStems(song)); }
};

}  // namespace engine
