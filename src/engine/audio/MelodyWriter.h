#pragma once
// MelodyWriter: writes the lead tune of a Song from its rhythms and chords.
//
// Phrases are four bars. Strong beats land on chord tones, the notes between move by small
// scale steps, the line rises and falls in an arch, and phrases come in pairs: the answer
// repeats the first two bars of the question and resolves to the root where the question
// ended open. The same seed always writes the same tune.
#include <cstdint>
#include <vector>

#include "engine/audio/Song.h"

namespace engine {

struct NoteEvent {
  int64_t step = 0;  // sixteenth from the top of the song
  int length = 1;    // sixteenths
  int midi = 60;
  float velocity = 1.0f;
};

// The chord sounding at a sixteenth of the song.
const Chord& ChordAt(const Song& song, int64_t step);

std::vector<NoteEvent> WriteMelody(const Song& song);

}  // namespace engine
