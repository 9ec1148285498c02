#pragma once
// DrumKit: synthesised drums. Each hit is rendered into a MixBuffer at a time in seconds,
// with a velocity 0..1. The tuning fields give each song its own kit.
#include <cstdint>

#include "engine/audio/MixBuffer.h"

namespace engine {

struct DrumKit {
  float kickPitch = 52.0f;   // Hz the kick settles on
  float kickSweep = 160.0f;  // Hz it starts from
  float kickDecay = 0.32f;   // seconds
  float snareTone = 190.0f;  // Hz of the drum body
  float snareDecay = 0.16f;
  float snareBright = 1800.0f;  // Hz: the high-pass of the snare wires
  float hatCutoff = 7000.0f;    // Hz: the high-pass of the hats
  float hatDecay = 0.045f;
  float openHatDecay = 0.22f;

  void Kick(MixBuffer& out, double t, float velocity) const;
  void Snare(MixBuffer& out, double t, float velocity, uint32_t seed) const;
  void Clap(MixBuffer& out, double t, float velocity, uint32_t seed) const;
  void Rim(MixBuffer& out, double t, float velocity) const;
  void HiHat(MixBuffer& out, double t, float velocity, bool open, uint32_t seed) const;
  void Shaker(MixBuffer& out, double t, float velocity, uint32_t seed) const;
};

}  // namespace engine
