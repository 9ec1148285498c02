#pragma once
// Instrument: the recipe of a pitched voice (two oscillators or a two-operator FM tone, an
// amplitude envelope, a low-pass with its own envelope, vibrato) and the renderer of one note.
//
//   Instrument pad;  pad.wave = Waveform::Saw; pad.mix2 = 1; pad.detuneCents = 8;
//   pad.amp = {0.3f, 0.5f, 0.8f, 0.8f}; pad.cutoff = 1400;
//   RenderNote(buffer, pad, startSeconds, gateSeconds, MidiToHz(60), 0.8f);
#include "engine/audio/Envelope.h"
#include "engine/audio/MixBuffer.h"
#include "engine/audio/Oscillator.h"

namespace engine {

struct Instrument {
  Waveform wave = Waveform::Saw;
  Waveform wave2 = Waveform::Saw;
  float mix2 = 0.0f;         // level of the second oscillator; 0 leaves it out
  float detuneCents = 0.0f;  // second oscillator's offset from the note
  int octave2 = 0;           // second oscillator's octave offset
  float fmRatio = 0.0f;      // > 0: the first oscillator is phase-modulated by a sine at hz * ratio
  float fmIndex = 0.0f;      // modulation depth at note-on, in cycles
  float fmDecay = 0.3f;      // seconds for the modulation to fade (a bright, bell-like attack)
  Adsr amp;
  float cutoff = 16000.0f;  // low-pass cutoff, Hz
  float cutoffEnv = 0.0f;   // Hz added at the filter envelope's peak
  Adsr filterEnv{0.002f, 0.2f, 0.0f, 0.2f};
  float resonance = 0.0f;
  float keyTrack = 0.0f;  // 1: the cutoff rises with the note's pitch
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float vibratoDelay = 0.25f;  // seconds before the vibrato fades in
  float gain = 1.0f;
};

// Adds one note to `out`: starts at `start` seconds, held `gate` seconds, then released.
void RenderNote(MixBuffer& out, const Instrument& instrument, double start, double gate, float hz, float velocity);

}  // namespace engine
