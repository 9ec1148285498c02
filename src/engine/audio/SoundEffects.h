#pragma once
// SoundEffects: the recipes of the short sounds, rendered into MixBuffers.
// - Click: a short, soft wooden "tok" for buttons.
// - Spray: about a second of hissing, filtered noise (a paint can).
// - EngineStart: the starter cranking, then the engine catching, flaring and settling to idle.
// - EngineIdle: a one-second seamless loop of the idling engine; raise a source's pitch to
//   rev it (pitch 2 sounds like twice the revs).
// - SensorBeep: a short, clean pip of a parking sensor; repeated faster as an obstacle nears.
// - SensorTone: the sensor's steady tone, a seamless loop for the last few centimetres.
namespace engine {

class MixBuffer;

class SoundEffects {
 public:
  static constexpr double kClickSeconds = 0.08;
  static constexpr double kSpraySeconds = 1.0;
  static constexpr double kEngineStartSeconds = 1.4;
  static constexpr double kEngineIdleSeconds = 1.0;
  static constexpr double kIdleFiringHz = 30.0;  // 900 rpm for a four-cylinder
  static constexpr double kSensorBeepSeconds = 0.07;
  static constexpr double kSensorToneSeconds = 0.25;
  static constexpr double kSensorHz = 2000.0;  // a whole number of cycles in the tone's loop

  static MixBuffer Click(int sampleRate = 44100);
  static MixBuffer Spray(int sampleRate = 44100);
  static MixBuffer EngineStart(int sampleRate = 22050);
  static MixBuffer EngineIdle(int sampleRate = 22050);
  static MixBuffer SensorBeep(int sampleRate = 44100);
  static MixBuffer SensorTone(int sampleRate = 44100);
};

}  // namespace engine
