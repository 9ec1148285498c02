#pragma once
// StandardSounds: the engine's ready-made clips, all synthesised at run time.
//   kClick, kSpray                     short effects (44.1 kHz)
//   kEngineStart, kEngineIdle          the car engine; the idle is a seamless loop
//   kSensorBeep, kSensorTone           the parking sensor's pip and its steady (looping) tone
// Songs are the app's to add (Synth::SongClip of a Song it reads from its files).
// Shared() is one library per process: the clips are immutable and every render of a
// recipe is identical, so a fresh engine (a new test) reuses what is already made.
#include "engine/audio/ClipLibrary.h"

namespace engine {

class StandardSounds {
 public:
  static constexpr const char* kClick = "click";
  static constexpr const char* kSpray = "spray";
  static constexpr const char* kEngineStart = "engine-start";
  static constexpr const char* kEngineIdle = "engine-idle";
  static constexpr const char* kSensorBeep = "sensor-beep";
  static constexpr const char* kSensorTone = "sensor-tone";

  // Adds every standard clip, deferred, to `library`.
  static void AddTo(ClipLibrary& library);
  static ClipLibrary& Shared();
};

}  // namespace engine
