/*
 * Converts between scale degrees, MIDI notes and frequencies, with every scale held as seven
 * semitone offsets from the root. DegreeToMidi is the base that NearestDegree searches over, while
 * chords stay in degrees until a caller converts them.
 */
#include "engine/audio/MusicTheory.h"

#include <cmath>
#include <cstdlib>

namespace engine {

const std::array<int, 7>& ScaleSteps(Scale scale) {
  static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
  static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
  static constexpr std::array<int, 7> kHarmonic{0, 2, 3, 5, 7, 8, 11};
  static constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
  static constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
  switch (scale) {
    case Scale::Major: return kMajor;
    case Scale::NaturalMinor: return kMinor;
    case Scale::HarmonicMinor: return kHarmonic;
    case Scale::Dorian: return kDorian;
    case Scale::Mixolydian: return kMixolydian;
  }
  return kMajor;
}

int DegreeToMidi(int root, Scale scale, int degree) {
  // Rounds the octave down for negative degrees so step stays within 0..6: degree -1 gives octave
  // -1 and step 6, which in C major at root 60 is 59.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int step = degree - octave * 7;
  return root + 12 * octave + ScaleSteps(scale)[static_cast<size_t>(step)];
}

int NearestDegree(int root, Scale scale, int midi) {
  int best = 0;
  int bestDistance = 1 << 30;
  const int guess = (midi - root) * 7 / 12;
  // Runs upwards with a strict comparison below, so of two equally near degrees the lower wins.
  for (int d = guess - 3; d <= guess + 3; ++d) {
    const int distance = std::abs(DegreeToMidi(root, scale, d) - midi);
    if (distance < bestDistance) {
      best = d;
      bestDistance = distance;
    }
  }
  return best;
}

float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

std::vector<int> ChordDegrees(const Chord& chord) {
  std::vector<int> tones{chord.degree, chord.degree + 2, chord.degree + 4};
  if (chord.seventh) tones.push_back(chord.degree + 6);
  return tones;
}

bool IsChordTone(const Chord& chord, int degree) {
  // The second % 7 folds negative differences: -3 becomes 4, a fifth.
  const int rel = ((degree - chord.degree) % 7 + 7) % 7;
  return rel == 0 || rel == 2 || rel == 4 || (chord.seventh && rel == 6);
}

}  // namespace engine
