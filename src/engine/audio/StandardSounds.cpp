/*
 * Registers the built-in effects in a ClipLibrary as deferred clips, each pairing a name, rate and
 * length with a function that renders it. Shared fills one library for the whole process on its
 * first call and hands out the same one afterwards.
 */
#include "engine/audio/StandardSounds.h"

#include "engine/audio/SoundEffects.h"
#include "engine/audio/Synth.h"

namespace engine {

void StandardSounds::AddTo(ClipLibrary& library) {
  // The rate is written twice in each entry, once for the clip and once for the render; the two
  // must agree.
  library.Add(Synth::Deferred(kClick, 44100, SoundEffects::kClickSeconds, [] { return SoundEffects::Click(44100); }));
  library.Add(Synth::Deferred(kSpray, 44100, SoundEffects::kSpraySeconds, [] { return SoundEffects::Spray(44100); }));
  library.Add(Synth::Deferred(kEngineStart, 22050, SoundEffects::kEngineStartSeconds,
                              [] { return SoundEffects::EngineStart(22050); }));
  library.Add(Synth::Deferred(kEngineIdle, 22050, SoundEffects::kEngineIdleSeconds,
                              [] { return SoundEffects::EngineIdle(22050); }));
  library.Add(Synth::Deferred(kSensorBeep, 44100, SoundEffects::kSensorBeepSeconds,
                              [] { return SoundEffects::SensorBeep(44100); }));
  library.Add(Synth::Deferred(kSensorTone, 44100, SoundEffects::kSensorToneSeconds,
                              [] { return SoundEffects::SensorTone(44100); }));
}

ClipLibrary& StandardSounds::Shared() {
  // Initialisation of a local static runs once, even if several threads arrive together.
  static ClipLibrary* library = [] {
    // Never destroyed: a prefetch may still be running while the process exits.
    auto* l = new ClipLibrary();
    AddTo(*l);
    return l;
  }();
  return *library;
}

}  // namespace engine
