#pragma once
// Adsr: attack-decay-sustain-release envelope, evaluated at any time after note-on, so a
// note can be rendered in one pass without per-voice state.
namespace engine {

struct Adsr {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.1f;     // seconds to (nearly) reach the sustain level
  float sustain = 1.0f;   // level held while the note is down, 0..1
  float release = 0.1f;   // seconds from note-off to silence

  // Level at `t` seconds after note-on for a note held for `gate` seconds. Exactly 0 from
  // gate + release on.
  float Level(float t, float gate) const;
  float Length(float gate) const { return gate + release; }
};

}  // namespace engine
