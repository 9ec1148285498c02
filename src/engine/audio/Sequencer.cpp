/*
 * Turns a Song's patterns into four audio buses and blends them into one master track. RenderStems
 * walks the sixteenth-note grid, looks up the chord at a step, converts its degrees to MIDI notes
 * and then to Hz, and has the instrument or drum kit write into the bus. The drums also yield the
 * kick frames, which then shape the volume of the chord and melody buses. Mix leaves the stems
 * untouched and adds echo, reverb, rumble filtering and limiting to their sum.
 */
#include "engine/audio/Sequencer.h"
#include "engine/core/BackgroundTask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>

#include "engine/audio/Echo.h"
#include "engine/audio/OnePole.h"
#include "engine/audio/MelodyWriter.h"
#include "engine/audio/Reverb.h"

namespace engine {

int64_t SongFrames(const Song& song) { return static_cast<int64_t>(std::llround(SongSeconds(song) * song.sampleRate)); }

double SongSeconds(const Song& song) { return song.bars * 4.0 * 60.0 / song.bpm; }

namespace {
constexpr int kSteps = 16;

class Grid {
 public:
  explicit Grid(const Song& song) : song_(song), step_(60.0 / song.bpm / 4.0) {}
  // Odd sixteenths start late by swing steps, so lengths alternate: with swing 0.2 an even step
  // lasts 1.2 steps and an odd one 0.8. Length subtracts two such times, which keeps a slot's end
  // on the next slot's start.
  double Time(int64_t s) const { return s * step_ + ((s & 1) ? song_.swing * step_ : 0.0); }
  double Length(int64_t s, int steps) const { return Time(s + steps) - Time(s); }
  int64_t total() const { return static_cast<int64_t>(song_.bars) * kSteps; }
  int64_t stepsPerChord() const { return std::max(1, song_.beatsPerChord) * 4; }

 private:
  const Song& song_;
  double step_;
};

char At(const std::string& pattern, int64_t step) {
  // Indexed from the start of the song, not of the part: a 32-step pattern that enters at bar 1
  // begins with its character 16.
  return pattern.empty() ? '.' : pattern[static_cast<size_t>(step % static_cast<int64_t>(pattern.size()))];
}

// Calls `play(step, length, symbol)` for each note of a part's pattern.
void ForEachNote(const Song& song, const SongPart& part, const Grid& grid,
                 const std::function<void(int64_t, int, char)>& play) {
  if (part.pattern.empty()) return;
  const int64_t first = static_cast<int64_t>(std::max(0, part.fromBar)) * kSteps;
  const int64_t last = static_cast<int64_t>(std::min(song.bars, part.toBar)) * kSteps;
  for (int64_t s = first; s < last; ++s) {
    const char c = At(part.pattern, s);
    if (c == '.' || c == '-') continue;
    int length = 1;
    // A hold stops at a chord change and is not struck again: with 16 steps per chord, a note at
    // step 14 followed by holds lasts 2 steps, and the holds from step 16 on are silent until the
    // next symbol.
    while (s + length < last && At(part.pattern, s + length) == '-' && (s + length) % grid.stepsPerChord() != 0) {
      ++length;
    }
    play(s, length, c);
  }
}

// The chord root's MIDI note in the part's register: at or above `low`, within an octave.
int RootShift(const Song& song, int degree, int low) {
  const int midi = DegreeToMidi(song.root, song.scale, degree);
  int shifted = midi;
  while (shifted < low) shifted += 12;
  while (shifted >= low + 12) shifted -= 12;
  // The result is a whole number of octaves in semitones, to be added to the chord's other notes
  // as well: a root at 60 with low 36 gives -24.
  return shifted - midi;
}

void RenderBass(const Song& song, const Grid& grid, MixBuffer& out) {
  const SongPart& part = song.bass;
  ForEachNote(song, part, grid, [&](int64_t s, int length, char c) {
    const Chord& chord = ChordAt(song, s);
    const int shift = RootShift(song, chord.degree, part.low);
    int midi = 0;
    auto degreeNote = [&](int offset) { return DegreeToMidi(song.root, song.scale, chord.degree + offset) + shift; };
    switch (c) {
      case 'r': midi = degreeNote(0); break;
      case 'f': midi = degreeNote(4); break;
      // The shift places just the chord's root against part.low, so this note can fall below it.
      case 'l': midi = degreeNote(-3); break;
      case 'o': midi = degreeNote(7); break;
      case 't': midi = degreeNote(2); break;
      case 's': midi = degreeNote(6); break;
      case 'a': {
        // First step of the following chord: with 16 steps per chord, step 13 gives 16. The
        // approach note takes that chord's register, so it leads into the root as it will be
        // played.
        const int64_t next = (s / grid.stepsPerChord() + 1) * grid.stepsPerChord();
        const Chord& to = ChordAt(song, next);
        const int toShift = RootShift(song, to.degree, part.low);
        midi = DegreeToMidi(song.root, song.scale, to.degree - 1) + toShift;
        break;
      }
      default: return;
    }
    const float accent = s % 4 == 0 ? 1.0f : 0.85f;
    RenderNote(out, part.instrument, grid.Time(s), grid.Length(s, length) * 0.92, MidiToHz(static_cast<float>(midi)),
               accent * part.gain);
  });
}

void RenderArp(const Song& song, const Grid& grid, MixBuffer& out) {
  const SongPart& part = song.arp;
  ForEachNote(song, part, grid, [&](int64_t s, int length, char c) {
    if (c < '0' || c > '9') return;
    const Chord& chord = ChordAt(song, s);
    const std::vector<int> tones = ChordDegrees(chord);
    const int index = c - '0';
    const auto n = static_cast<int>(tones.size());
    // Digits past the last tone climb by octaves: on a triad '3' is the root an octave up, on a
    // seventh chord it is the seventh.
    const int degree = tones[static_cast<size_t>(index % n)] + 7 * (index / n);
    const int midi = DegreeToMidi(song.root, song.scale, degree) + RootShift(song, chord.degree, part.low);
    const float accent = s % 4 == 0 ? 1.0f : (s % 2 == 0 ? 0.85f : 0.7f);
    RenderNote(out, part.instrument, grid.Time(s), grid.Length(s, length) * 0.9, MidiToHz(static_cast<float>(midi)),
               accent * part.gain);
  });
}

// Picks the inversion and octave of `chord` closest to the previous voicing, so the chords
// move smoothly instead of jumping around.
std::vector<int> Voice(const Song& song, const Chord& chord, const std::vector<int>& previous) {
  const std::vector<int> tones = ChordDegrees(chord);
  const auto n = tones.size();
  std::vector<int> best;
  float bestCost = 1e9f;
  for (size_t inversion = 0; inversion < n; ++inversion) {
    for (int octave = -3; octave <= 3; ++octave) {
      std::vector<int> notes;
      for (size_t i = 0; i < n; ++i) {
        const size_t k = (inversion + i) % n;
        // Tones skipped by the inversion move up an octave, which keeps the notes rising, so front
        // and back are the lowest and highest: inversion 1 of 0, 2, 4 gives 2, 4, 7.
        const int degree = tones[k] + (k < inversion ? 7 : 0) + 7 * octave;
        notes.push_back(DegreeToMidi(song.root, song.scale, degree));
      }
      // If no candidate fits the range, best stays empty and the chord is silent.
      if (notes.front() < song.chordLow || notes.back() > song.chordHigh) continue;
      float cost = 0.0f;
      // Sums how far the voices move: from 60, 64, 67 to F major in the key of C, the voicing 60,
      // 65, 69 costs 3 and 65, 69, 72 costs 15. With no previous voicing of the same size, the one
      // nearest the middle of the range wins.
      if (previous.size() == notes.size()) {
        for (size_t i = 0; i < n; ++i) cost += static_cast<float>(std::abs(notes[i] - previous[i]));
      } else {
        float mean = 0.0f;
        for (int m : notes) mean += static_cast<float>(m);
        cost = std::abs(mean / static_cast<float>(n) - 0.5f * static_cast<float>(song.chordLow + song.chordHigh));
      }
      if (cost < bestCost) {
        bestCost = cost;
        best = notes;
      }
    }
  }
  return best;
}

void RenderChords(const Song& song, const Grid& grid, MixBuffer& out) {
  const SongPart& part = song.chords;
  std::vector<int> previous;
  ForEachNote(song, part, grid, [&](int64_t s, int length, char c) {
    if (c != 'x') return;
    // Carries over to the next strike, so strikes must be visited in time order.
    previous = Voice(song, ChordAt(song, s), previous);
    // Divides by the square root of the note count so triads and seventh chords come out about
    // equally loud; the minimum of 1 covers an empty voicing.
    const float each = part.gain / std::sqrt(static_cast<float>(std::max<size_t>(1, previous.size())));
    for (int midi : previous) {
      RenderNote(out, part.instrument, grid.Time(s), grid.Length(s, length) * 0.96, MidiToHz(static_cast<float>(midi)),
                 each);
    }
  });
}

void RenderLead(const Song& song, const Grid& grid, MixBuffer& out) {
  for (const NoteEvent& note : WriteMelody(song)) {
    const int length = static_cast<int>(std::min<int64_t>(note.length, grid.total() - note.step));
    RenderNote(out, song.lead.instrument, grid.Time(note.step), grid.Length(note.step, length) * 0.92,
               MidiToHz(static_cast<float>(note.midi)), note.velocity * song.lead.gain);
  }
}

float Velocity(char c) { return c == 'x' ? 1.0f : (c == 'o' ? 0.55f : 0.0f); }

std::vector<int64_t> RenderDrums(const Song& song, const Grid& grid, MixBuffer& out) {
  const DrumPart& d = song.drums;
  const DrumKit& kit = d.kit;
  std::vector<int64_t> kicks;
  for (int64_t s = static_cast<int64_t>(std::max(0, d.fromBar)) * kSteps; s < grid.total(); ++s) {
    const double t = grid.Time(s);
    const auto seed = static_cast<uint32_t>(s);
    const bool lastBar = s / kSteps == song.bars - 1;
    const float hatAccent = s % 4 == 0 ? 1.0f : (s % 2 == 0 ? 0.75f : 0.55f);
    if (float v = Velocity(At(d.kick, s)); v > 0.0f) {
      kit.Kick(out, t, v * d.gain);
      kicks.push_back(out.FrameAt(t));
    }
    // The fill is read at the song's step like the other lanes, so a 32-step fill in bar 7
    // (counting from 0) plays its second half.
    const std::string& snare = lastBar && !d.fill.empty() ? d.fill : d.snare;
    if (float v = Velocity(At(snare, s)); v > 0.0f) kit.Snare(out, t, 0.8f * v * d.gain, seed);
    if (float v = Velocity(At(d.clap, s)); v > 0.0f) kit.Clap(out, t, 0.5f * v * d.gain, seed);
    if (float v = Velocity(At(d.rim, s)); v > 0.0f) kit.Rim(out, t, 0.5f * v * d.gain);
    if (float v = Velocity(At(d.hat, s)); v > 0.0f) kit.HiHat(out, t, 0.35f * v * hatAccent * d.gain, false, seed);
    if (float v = Velocity(At(d.openHat, s)); v > 0.0f) kit.HiHat(out, t, 0.3f * v * d.gain, true, seed);
    if (float v = Velocity(At(d.shaker, s)); v > 0.0f) kit.Shaker(out, t, 0.35f * v * hatAccent * d.gain, seed);
  }
  return kicks;
}

// Sidechain-style pumping: the bus dips at each kick and swells back.
void Duck(MixBuffer& bus, const std::vector<int64_t>& kicks, float depth) {
  if (depth <= 0.0f || kicks.empty()) return;
  const int64_t n = bus.frames();
  const int rate = bus.sampleRate();
  std::vector<float> gain(static_cast<size_t>(n), 1.0f);
  const auto span = static_cast<int64_t>(0.4 * rate);
  const double attack = 0.006 * rate, recover = 0.11 * rate;
  for (int64_t k : kicks) {
    for (int64_t i = 0; i < span; ++i) {
      const double dip = depth * std::min(1.0, i / attack) * std::exp(-i / recover);
      // Wraps round the loop, so a kick near the end still dips the opening.
      float& g = gain[static_cast<size_t>(((k + i) % n + n) % n)];
      // Overlapping dips take the deeper one rather than multiplying.
      g = std::min(g, static_cast<float>(1.0 - dip));
    }
  }
  auto& s = bus.samples();
  // gain has one entry per frame, so the bus must hold one sample per frame.
  for (size_t i = 0; i < s.size(); ++i) s[i] *= gain[i];
}
}  // namespace

Sequencer::Stems Sequencer::RenderStems(const Song& song) {
  const int rate = song.sampleRate;
  const int64_t frames = SongFrames(song);
  const Grid grid(song);
  Stems stems{MixBuffer(rate, frames, true),
              MixBuffer(rate, frames, true),
              MixBuffer(rate, frames, true),
              MixBuffer(rate, frames, true),
              {}};
  // The parts do not touch one another's buses: the two biggest render on their own threads.
  auto chords = engine::RunInBackground([&] { RenderChords(song, grid, stems.chords); });
  // Arp and lead share a bus, so they run one after the other in the same task.
  auto melody = engine::RunInBackground([&] {
    RenderArp(song, grid, stems.melody);
    RenderLead(song, grid, stems.melody);
  });
  stems.kicks = RenderDrums(song, grid, stems.drums);
  RenderBass(song, grid, stems.bass);
  // Both tasks write into stems through references, so they must finish before the buses are
  // ducked or returned.
  chords.get();
  melody.get();
  Duck(stems.chords, stems.kicks, song.duck);
  Duck(stems.melody, stems.kicks, song.duck * 0.6f);
  return stems;
}

MixBuffer Sequencer::Mix(const Song& song, const Stems& stems) {
  const int rate = song.sampleRate;
  const int64_t frames = stems.drums.frames();
  const MixBuffer& drums = stems.drums;
  const MixBuffer& bass = stems.bass;
  const MixBuffer& chords = stems.chords;
  const MixBuffer& melody = stems.melody;
  const double beat = 60.0 / song.bpm;

  MixBuffer master(rate, frames, true);
  master.Mix(drums, 1.0f);
  master.Mix(bass, 1.0f);
  master.Mix(chords, 1.0f);
  master.Mix(melody, 1.0f);

  if (song.echoMix > 0.0f) {
    // A copy, so the dry melody stays as it is for the room below, which gets no echo.
    MixBuffer echoes = melody;
    Echo echo(static_cast<float>(song.echoBeats * beat), song.echoFeedback, static_cast<float>(rate));
    echoes.Process([&](float x) { return echo.Process(x); });
    master.Mix(echoes, song.echoMix);
  }
  if (song.reverbMix > 0.0f) {
    MixBuffer room(rate, frames, true);
    room.Mix(chords, 0.8f);
    room.Mix(melody, 1.0f);
    room.Mix(drums, 0.15f);
    Reverb reverb(static_cast<float>(rate), song.reverbSize, 0.45f);
    room.Process([&](float x) { return reverb.Process(x); });
    master.Mix(room, song.reverbMix);
  }

  // Off with any DC and sub-bass rumble, then a few dB of gentle limiting on the drum peaks.
  OnePole rumble(28.0f, static_cast<float>(rate));
  master.Process([&](float x) { return rumble.HighPass(x); });
  // Brings the mix to a known peak first, so the limit of 0.6 bites alike on quiet and loud songs;
  // limiting changes the peak, hence the second pass.
  master.Normalise(1.0f);
  master.Limit(0.6f);
  master.Normalise(song.peak);
  return master;
}

}  // namespace engine
