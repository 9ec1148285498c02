#pragma once
// SoundEffects: the recipes of the short sounds, rendered into MixBuffers.
// - Click: a short, soft wooden "tok" for buttons.
// - Spray: about a second of hissing, filtered noise (a paint can).
// - EngineStart: the starter cranking, then the engine catching, flaring and settling to idle.
// - EngineIdle: a one-second seamless loop of the idling engine; raise a source's pitch to
//   rev it (pitch 2 sounds like twice the revs).
namespace engine {

class MixBuffer;

class SoundEffects {
 public:
  static constexpr double kClickSeconds = 0.08;
  static constexpr double kSpraySeconds = 1.0;
  static constexpr double kEngineStartSeconds = 1.4;
  static constexpr double kEngineIdleSeconds = 1.0;
  static constexpr double kIdleFiringHz = 30.0;  // 900 rpm for a four-cylinder

  static MixBuffer Click(int sampleRate = 44100);
  static MixBuffer Spray(int sampleRate = 44100);
  static MixBuffer EngineStart(int sampleRate = 22050);
  static MixBuffer EngineIdle(int sampleRate = 22050);
};

}  // namespace engine
