#pragma once
// Song: the score of a looping background track, rendered by the Sequencer.
//
// Time runs in sixteenth notes, 16 to a bar of 4/4. Patterns are text with one character
// per sixteenth, cycled bar after bar across the song:
//   drums   'x' hit, 'o' soft hit, '.' rest
//   bass    'r' root, 'f' fifth, 'l' fifth below, 'o' octave up, 't' third, 's' seventh,
//           'a' approach note (a scale step below the next chord's root), '-' hold, '.' rest
//   arp     '0'..'5' chord tone counted from the bottom, '-' hold, '.' rest
//   chords  'x' strike the chord, '-' hold, '.' rest
//   lead    'x' a note, '-' hold, '.' rest (the pitches are written by the MelodyWriter)
// Held notes of bass, arp and chords end where the chord changes.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/DrumKit.h"
#include "engine/audio/Instrument.h"
#include "engine/audio/MusicTheory.h"

namespace engine {

struct SongPart {
  Instrument instrument;
  std::string pattern;  // empty: the part is silent
  int low = 48;         // MIDI note: the part's notes start at or above it
  float gain = 1.0f;
  int fromBar = 0;  // the part plays bars [fromBar, toBar)
  int toBar = INT_MAX;
};

struct LeadPart {
  Instrument instrument;
  std::vector<std::string> rhythms;  // bars 1-3 of each four-bar phrase, cycled
  std::string cadence;               // rhythm of each phrase's last bar
  int low = 67, high = 84;           // MIDI range of the tune
  uint32_t seed = 1;
  float gain = 1.0f;
  int fromBar = 0;
  int toBar = INT_MAX;
};

struct DrumPart {
  DrumKit kit;
  std::string kick, snare, clap, rim, hat, openHat, shaker;
  std::string fill;  // the snare of the song's last bar, leading back to the top
  float gain = 1.0f;
  int fromBar = 0;
};

struct Song {
  std::string name;
  float bpm = 120.0f;
  int bars = 8;
  float swing = 0.0f;  // 0..0.5: how late the off-beat sixteenths come, in sixteenths
  int root = 60;       // MIDI note of the key
  Scale scale = Scale::Major;
  std::vector<Chord> progression;
  int beatsPerChord = 4;

  SongPart bass, arp, chords;
  LeadPart lead;
  DrumPart drums;
  int chordLow = 53, chordHigh = 74;  // MIDI range the chords are voiced in

  float echoBeats = 0.75f;  // echo on lead and arp
  float echoFeedback = 0.3f;
  float echoMix = 0.2f;
  float reverbMix = 0.25f;
  float reverbSize = 0.6f;
  float duck = 0.0f;  // 0..1: how far chords and arp dip on each kick (pulsing)
  float peak = 0.8f;  // loudest sample of the finished track
  int sampleRate = 22050;
};

// Length of the loop in samples per channel.
int64_t SongFrames(const Song& song);
double SongSeconds(const Song& song);

}  // namespace engine
