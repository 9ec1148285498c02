#pragma once
// Scales, scale degrees and chords: everything the sequencer plays is quantised to a scale.
// A degree counts scale steps from the key's root (0 = root, 7 = root an octave up,
// -1 = the step below the root).
#include <array>
#include <vector>

namespace engine {

enum class Scale { Major, NaturalMinor, HarmonicMinor, Dorian, Mixolydian };

const std::array<int, 7>& ScaleSteps(Scale scale);
// MIDI note of scale degree `degree` in the key whose root is MIDI note `root`.
int DegreeToMidi(int root, Scale scale, int degree);
// Scale degree whose note is nearest to `midi` (ties go down).
int NearestDegree(int root, Scale scale, int midi);
float MidiToHz(float midi);

// A chord built by stacking thirds of the scale on `degree` (a triad, or a seventh chord).
struct Chord {
  int degree = 0;
  bool seventh = false;
};
// The chord's tones as scale degrees, from its root upwards.
std::vector<int> ChordDegrees(const Chord& chord);
bool IsChordTone(const Chord& chord, int degree);

}  // namespace engine
