#pragma once
// SongPresets: six scores for background loops, each with its own mood and tempo.
//   BrightUpbeat     124 bpm, D major, four on the floor, bell arpeggio, bright lead
//   RelaxedGroove     96 bpm, F major sevenths, swung, electric piano and round bass
//   SunnyLight       112 bpm, G major, shaker and claps, marimba and a whistled tune
//   NightCity         84 bpm, A minor sevenths, laid-back beat, echoing soft lead
//   NightPort        100 bpm, E minor, pulsing bass, a pad that pumps with the kick
//   EveningDowntown  136 bpm, D harmonic minor, busy hats, stabs and a running arpeggio
#include "engine/audio/Song.h"

namespace engine {

class SongPresets {
 public:
  static Song BrightUpbeat();
  static Song RelaxedGroove();
  static Song SunnyLight();
  static Song NightCity();
  static Song NightPort();
  static Song EveningDowntown();
};

}  // namespace engine
