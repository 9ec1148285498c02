#include "engine/audio/MelodyWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/audio/Noise.h"

namespace engine {

namespace {
constexpr int kSteps = 16;
constexpr int kPhraseBars = 4;

struct Onset {
  int step;
  int length;
};

std::vector<Onset> ParseRhythm(const std::string& rhythm) {
  std::vector<Onset> onsets;
  for (int s = 0; s < kSteps && s < static_cast<int>(rhythm.size()); ++s) {
    if (rhythm[static_cast<size_t>(s)] == 'x') {
      onsets.push_back({s, 1});
    } else if (rhythm[static_cast<size_t>(s)] == '-' && !onsets.empty()) {
      ++onsets.back().length;
    }
  }
  return onsets;
}
// What a move of `interval` scale steps costs after a move of `lastMove`: steps are cheap,
// repeats and wide leaps dear; a run may go on in its direction, and a leap wants to be
// answered by a step back.
float StepCost(int interval, int lastMove) {
  const int size = std::abs(interval);
  static constexpr float kBySize[] = {1.5f, 0.2f, 0.5f, 1.2f, 1.8f};
  float cost = size < 5 ? kBySize[size] : 3.0f + static_cast<float>(size - 5);
  const bool reverses = interval * lastMove < 0;
  if (std::abs(lastMove) > 2 && !reverses && size > 0) cost += 1.0f;
  if (std::abs(lastMove) <= 2 && reverses) cost += 0.3f;
  return cost;
}
}  // namespace

const Chord& ChordAt(const Song& song, int64_t step) {
  static const Chord kTonic{};
  if (song.progression.empty()) return kTonic;
  const int64_t stepsPerChord = std::max(1, song.beatsPerChord) * 4;
  const auto n = static_cast<int64_t>(song.progression.size());
  return song.progression[static_cast<size_t>((step / stepsPerChord) % n)];
}

std::vector<NoteEvent> WriteMelody(const Song& song) {
  const LeadPart& lead = song.lead;
  std::vector<NoteEvent> notes;
  if (lead.rhythms.empty()) return notes;
  const int lo = NearestDegree(song.root, song.scale, lead.low);
  const int hi = NearestDegree(song.root, song.scale, lead.high);
  const float centre = 0.5f * static_cast<float>(lo + hi);
  const int firstBar = std::max(0, lead.fromBar);
  const int lastBar = std::min(song.bars, lead.toBar);

  int prev = 0;
  int lastMove = 0;
  for (int bar = firstBar; bar < lastBar; ++bar) {
    const int phrase = (bar - firstBar) / kPhraseBars;
    const int inPhrase = (bar - firstBar) % kPhraseBars;
    const bool answer = phrase % 2 == 1;
    if (inPhrase == 0) {
      // Every phrase starts from the same place, so an answer can echo its question.
      prev = static_cast<int>(std::lround(centre));
      lastMove = 0;
    }
    // Bars 1-2 of question and answer share a seed (and so their notes); bars 3-4 differ.
    Noise rng(lead.seed * 7919u + static_cast<uint32_t>(inPhrase) * 104729u +
              (answer && inPhrase >= 2 ? 15485863u : 0u));
    const bool cadenceBar = inPhrase == kPhraseBars - 1 && !lead.cadence.empty();
    const std::string& rhythm =
        cadenceBar ? lead.cadence : lead.rhythms[static_cast<size_t>(inPhrase) % lead.rhythms.size()];
    const std::vector<Onset> onsets = ParseRhythm(rhythm);

    for (size_t k = 0; k < onsets.size(); ++k) {
      const Onset& on = onsets[k];
      const int64_t step = static_cast<int64_t>(bar) * kSteps + on.step;
      const Chord& chord = ChordAt(song, step);
      const bool strong = on.step % 4 == 0 || k == 0;
      const bool last = cadenceBar && k + 1 == onsets.size();
      const float progress = (static_cast<float>(inPhrase) + on.step / 16.0f) / kPhraseBars;
      const float target =
          centre + 0.45f * static_cast<float>(hi - lo) * (std::sin(std::numbers::pi_v<float> * progress) - 0.3f);

      // Pass 0 applies the rule of this note's place; pass 1 relaxes a cadence to any chord
      // tone when the chord holds no suitable home note.
      int best = prev;
      float bestScore = 1e9f;
      for (int pass = 0; pass < 2 && bestScore >= 1e9f; ++pass) {
        for (int d = lo; d <= hi; ++d) {
          const int leap = std::abs(d - prev);
          if (last && pass == 0) {
            // The question ends open (third or fifth of the key), the answer comes home.
            const int rel = ((d % 7) + 7) % 7;
            const bool home = answer ? rel == 0 : (rel == 2 || rel == 4);
            if (!home || !IsChordTone(chord, d)) continue;
          } else if (strong || last) {
            if (!IsChordTone(chord, d)) continue;
          } else if (leap > 2) {
            continue;
          }
          float score =
              StepCost(d - prev, lastMove) + 0.6f * std::abs(static_cast<float>(d) - target) + rng.Unit() * 1.2f;
          if (score < bestScore) {
            bestScore = score;
            best = d;
          }
        }
      }
      lastMove = best - prev;
      prev = best;
      notes.push_back({step, on.length, DegreeToMidi(song.root, song.scale, best), strong ? 0.95f : 0.8f});
    }
  }
  return notes;
}

}  // namespace engine
