#pragma once
// StandardSounds: the engine's ready-made clips, all synthesised at run time.
//   kClick, kSpray                     short effects (44.1 kHz)
//   kEngineStart, kEngineIdle          the car engine; the idle is a seamless loop
//   kMusic...                          six background loops (22.05 kHz), see SongPresets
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
  static constexpr const char* kMusicBrightUpbeat = "bright-upbeat";
  static constexpr const char* kMusicRelaxedGroove = "relaxed-groove";
  static constexpr const char* kMusicSunnyLight = "sunny-light";
  static constexpr const char* kMusicNightCity = "night-city";
  static constexpr const char* kMusicNightPort = "night-port";
  static constexpr const char* kMusicEveningDowntown = "evening-downtown";

  // Adds every standard clip, deferred, to `library` (music first, the main theme leading).
  static void AddTo(ClipLibrary& library);
  static ClipLibrary& Shared();
};

}  // namespace engine
