/*
 * Builds six background loops as Song values, each starting from the defaults with chosen fields
 * set over them. The private voice functions return a fresh Instrument by value, so a song can
 * adjust its own copy, while a change inside a voice function reaches every song that calls it.
 * Such an adjustment must come after the voice is assigned, because the assignment replaces the
 * whole Instrument. Pattern characters are steps of a quarter beat, so sixteen make a bar, and
 * roots are MIDI note numbers.
 */
#include "engine/audio/SongPresets.h"

namespace engine {

namespace {
// A small palette of voices the songs share, each returned ready to tweak.

Instrument Pad(float cutoff) {
  Instrument i;
  i.wave = Waveform::Saw;
  i.wave2 = Waveform::Saw;
  i.mix2 = 1.0f;
  // Two saws 9 cents apart beat slowly against each other: at 220 Hz the gap is about 1.15 Hz.
  i.detuneCents = 9.0f;
  // The slow 0.35 s attack needs long chords. SunnyLight and NightPort hold one for the whole bar,
  // 2.14 s at 112 bpm; a single step there lasts 0.13 s and would end before the pad had risen.
  i.amp = {0.35f, 0.8f, 0.8f, 0.9f};
  i.cutoff = cutoff;
  i.resonance = 0.1f;
  i.gain = 0.6f;
  return i;
}

Instrument ElectricPiano() {
  Instrument i;
  i.wave = Waveform::Sine;
  // A ratio of 1 keeps the FM partials on whole multiples of the note. The modulation decays in
  // 0.5 s against 1.4 s for the loudness, so a held note mellows while it still rings.
  i.fmRatio = 1.0f;
  i.fmIndex = 0.35f;
  i.fmDecay = 0.5f;
  i.wave2 = Waveform::Sine;
  i.mix2 = 0.25f;
  i.octave2 = 1;
  i.amp = {0.003f, 1.4f, 0.3f, 0.45f};
  return i;
}

Instrument Pluck(Waveform wave, float cutoff, float brightness) {
  Instrument i;
  i.wave = wave;
  // With a sustain of zero a note dies away by itself even while it is held. Songs that need a
  // held part, such as the chords of BrightUpbeat, replace amp afterwards.
  i.amp = {0.002f, 0.3f, 0.0f, 0.2f};
  i.cutoff = cutoff;
  i.cutoffEnv = brightness;
  i.filterEnv = {0.001f, 0.18f, 0.0f, 0.2f};
  return i;
}

Instrument Bell() {
  Instrument i;
  i.wave = Waveform::Sine;
  // A ratio of 3.5 puts the first sidebands at 2.5 and 4.5 times the note, off the harmonic
  // series, which gives the metallic strike. The short fmDecay then leaves something close to a
  // plain sine.
  i.fmRatio = 3.5f;
  i.fmIndex = 0.25f;
  i.fmDecay = 0.08f;
  i.amp = {0.001f, 0.5f, 0.0f, 0.35f};
  return i;
}

Instrument Marimba() {
  Instrument i;
  i.wave = Waveform::Sine;
  i.wave2 = Waveform::Sine;
  i.mix2 = 0.2f;
  // Two octaves up is four times the note's frequency, where a tuned marimba bar has its second
  // mode.
  i.octave2 = 2;
  i.amp = {0.001f, 0.35f, 0.0f, 0.2f};
  return i;
}

Instrument RoundBass() {
  Instrument i;
  i.wave = Waveform::Sine;
  i.wave2 = Waveform::Triangle;
  i.mix2 = 0.35f;
  i.amp = {0.006f, 0.4f, 0.7f, 0.08f};
  return i;
}

Instrument SynthBass(float cutoff) {
  Instrument i;
  i.wave = Waveform::Saw;
  i.wave2 = Waveform::Square;
  i.mix2 = 0.4f;
  // The square sounds an octave under the played note. For note 28, the bass.low of NightPort,
  // that is 20.6 Hz beneath 41.2 Hz, so there is little room to go lower.
  i.octave2 = -1;
  i.amp = {0.003f, 0.25f, 0.6f, 0.06f};
  i.cutoff = cutoff;
  i.cutoffEnv = 900.0f;
  i.filterEnv = {0.002f, 0.16f, 0.0f, 0.1f};
  i.resonance = 0.25f;
  return i;
}

Instrument Lead(Waveform wave, float cutoff) {
  Instrument i;
  i.wave = wave;
  i.amp = {0.012f, 0.25f, 0.7f, 0.15f};
  i.cutoff = cutoff;
  i.cutoffEnv = 1200.0f;
  i.filterEnv = {0.01f, 0.25f, 0.0f, 0.2f};
  i.vibratoHz = 5.5f;
  // Twelve cents is about 0.7 percent, or 3 Hz either way at 440 Hz.
  i.vibratoCents = 12.0f;
  return i;
}

Instrument Whistle() {
  Instrument i;
  i.wave = Waveform::Triangle;
  i.wave2 = Waveform::Sine;
  i.mix2 = 0.6f;
  i.octave2 = 1;
  i.amp = {0.03f, 0.3f, 0.75f, 0.12f};
  i.cutoff = 5000.0f;
  i.vibratoHz = 5.0f;
  i.vibratoCents = 15.0f;
  // Keeps short notes straight: a step at 112 bpm lasts 0.134 s, so a one-step note is over before
  // the vibrato sets in.
  i.vibratoDelay = 0.15f;
  return i;
}
}  // namespace

Song SongPresets::BrightUpbeat() {
  Song s;
  s.name = "bright-upbeat";
  s.bpm = 124.0f;
  s.bars = 12;
  s.root = 62;
  s.scale = Scale::Major;
  // Degrees count from 0 within the scale. From root 62 (D), {4} is the fifth step, note 69 (A).
  s.progression = {{0}, {4}, {5}, {3}};  // I V vi IV

  s.drums.kit.kickPitch = 55.0f;
  s.drums.kick = "x...x...x...x...";
  s.drums.clap = "....x.......x...";
  s.drums.hat = "..x...x...x...x.";
  s.drums.shaker = "o.o.o.o.o.o.o.o.";
  s.drums.fill = "....x.......oxox";
  s.drums.gain = 0.65f;

  s.bass.instrument = SynthBass(500.0f);
  s.bass.pattern = "r.r.r.r.r.r.r.a.";
  s.bass.low = 38;
  s.bass.gain = 0.6f;

  s.chords.instrument = Pluck(Waveform::Saw, 1400.0f, 1800.0f);
  // Swaps the envelope of Pluck for one with a sustain of 0.25, so the dash in the pattern has
  // something to hold.
  s.chords.instrument.amp = {0.003f, 0.22f, 0.25f, 0.12f};
  // Chords start on steps 2, 6, 10 and 14, between the kicks on 0, 4, 8 and 12.
  s.chords.pattern = "..x-..x-..x-..x-";
  s.chords.gain = 0.8f;

  s.arp.instrument = Bell();
  s.arp.pattern = "0212021202120212";
  s.arp.low = 74;
  s.arp.gain = 0.22f;

  s.lead.instrument = Lead(Waveform::Square, 2600.0f);
  s.lead.rhythms = {"x.x.x...x.x.x...", "x..x..x.x.......", "x.x.x.x.x...x..."};
  s.lead.cadence = "x...x...x-------";
  s.lead.low = 69;
  s.lead.high = 86;
  s.lead.seed = 11;
  s.lead.gain = 0.42f;
  s.lead.fromBar = 4;

  // Three quarters of a beat is three pattern steps, 0.363 s at 124 bpm, so repeats fall on the
  // step grid.
  s.echoBeats = 0.75f;
  s.echoMix = 0.18f;
  s.reverbMix = 0.2f;
  return s;
}

Song SongPresets::RelaxedGroove() {
  Song s;
  s.name = "relaxed-groove";
  s.bpm = 96.0f;
  s.bars = 8;
  s.swing = 0.22f;
  s.root = 65;
  s.scale = Scale::Major;
  // The flag adds the seventh: {4, true} in F major is C, E, G and B flat.
  s.progression = {{1, true}, {4, true}, {0, true}, {5, true}};  // ii7 V7 Imaj7 vi7

  s.drums.kit.kickPitch = 50.0f;
  s.drums.kit.snareDecay = 0.12f;
  s.drums.kick = "x......x..x.....";
  s.drums.snare = "....o.......o...";
  s.drums.rim = "..........o.....";
  s.drums.hat = "x.x.x.x.x.x.x.xo";
  s.drums.fill = "....o.......o.oo";
  s.drums.gain = 0.9f;

  s.bass.instrument = RoundBass();
  s.bass.pattern = "r..r..f.o...r.a.";
  s.bass.low = 36;
  s.bass.gain = 0.5f;

  s.chords.instrument = ElectricPiano();
  s.chords.pattern = "x-----.x-----...";
  s.chords.gain = 0.6f;
  s.chordLow = 55;
  s.chordHigh = 76;

  s.lead.instrument = Whistle();
  // Softens the 15 cents of Whistle for this song only; SunnyLight keeps the full amount.
  s.lead.instrument.vibratoCents = 8.0f;
  s.lead.rhythms = {"..x.x.x-..x.x...", "x-x.x...x-......", "..x.x.x.x.x-x..."};
  s.lead.cadence = "x-x.x---x-------";
  s.lead.low = 72;
  s.lead.high = 86;
  s.lead.seed = 23;
  s.lead.gain = 0.45f;

  s.echoBeats = 0.75f;
  s.echoMix = 0.25f;
  s.reverbMix = 0.28f;
  s.reverbSize = 0.65f;
  return s;
}

Song SongPresets::SunnyLight() {
  Song s;
  s.name = "sunny-light";
  s.bpm = 112.0f;
  s.bars = 12;
  s.root = 67;
  s.scale = Scale::Major;
  s.progression = {{0}, {5}, {3}, {4}};  // I vi IV V

  s.drums.kick = "x.......x.o.....";
  s.drums.clap = "....o.......o...";
  s.drums.shaker = "x.x.x.x.x.x.x.x.";
  s.drums.rim = "......o......o..";
  s.drums.fill = "....o.......o.oo";
  s.drums.gain = 0.8f;

  s.bass.instrument = Pluck(Waveform::Triangle, 1200.0f, 600.0f);
  s.bass.instrument.amp = {0.003f, 0.35f, 0.3f, 0.1f};
  s.bass.pattern = "r...f...r.o.f...";
  s.bass.low = 40;
  s.bass.gain = 0.9f;

  s.chords.instrument = Pad(1500.0f);
  s.chords.pattern = "x---------------";
  s.chords.gain = 0.35f;

  s.arp.instrument = Marimba();
  s.arp.pattern = "0.2.1.2.0.2.1.2.";
  s.arp.low = 67;
  s.arp.gain = 0.3f;

  s.lead.instrument = Whistle();
  s.lead.rhythms = {"x.x.x-..x.x.x-..", "x-..x.x.x-......", "x.x.x.x.x-..x..."};
  s.lead.cadence = "x-x-x-..x-------";
  s.lead.low = 71;
  s.lead.high = 88;
  s.lead.seed = 5;
  s.lead.gain = 0.36f;
  s.lead.fromBar = 4;

  s.echoBeats = 0.5f;
  s.echoMix = 0.15f;
  s.reverbMix = 0.22f;
  return s;
}

Song SongPresets::NightCity() {
  Song s;
  s.name = "night-city";
  s.bpm = 84.0f;
  s.bars = 8;
  s.swing = 0.15f;
  s.root = 57;
  s.scale = Scale::NaturalMinor;
  // The last chord stays a triad, G B D. Its seventh in this scale would be F, turning it into a
  // dominant chord that pulls towards C.
  s.progression = {{0, true}, {5, true}, {2, true}, {6}};  // i7 VImaj7 IIImaj7 VII

  s.drums.kit.kickPitch = 48.0f;
  s.drums.kit.kickDecay = 0.4f;
  s.drums.kit.snareBright = 1400.0f;
  s.drums.kick = "x.....x...x.....";
  s.drums.snare = "....x.......x...";
  s.drums.hat = "x.x.x.x.x.x.x.x.";
  s.drums.fill = "....x.......x.oo";
  s.drums.gain = 0.75f;

  s.bass.instrument = RoundBass();
  s.bass.pattern = "r-----..r-.f..r.";
  s.bass.low = 33;
  s.bass.gain = 0.45f;

  s.chords.instrument = ElectricPiano();
  // Longer than the 0.45 s of ElectricPiano. The two-step rest in the pattern lasts 0.357 s at 84
  // bpm, so the first chord is still fading when the second starts.
  s.chords.instrument.amp.release = 0.8f;
  s.chords.pattern = "x-------..x-----";
  s.chords.gain = 0.6f;
  s.chordLow = 52;
  s.chordHigh = 72;

  s.lead.instrument = Lead(Waveform::Triangle, 2200.0f);
  s.lead.instrument.amp = {0.02f, 0.4f, 0.6f, 0.3f};
  s.lead.rhythms = {"..x.x-..x-......", "x-..x.x-........", "..x.x.x-x-..x-.."};
  s.lead.cadence = "x---x---x-------";
  s.lead.low = 69;
  s.lead.high = 84;
  s.lead.seed = 31;
  s.lead.gain = 0.6f;

  s.echoBeats = 0.75f;
  s.echoFeedback = 0.4f;
  s.echoMix = 0.32f;
  s.reverbMix = 0.32f;
  s.reverbSize = 0.75f;
  return s;
}

Song SongPresets::NightPort() {
  Song s;
  s.name = "night-port";
  s.bpm = 100.0f;
  s.bars = 12;
  s.root = 52;
  s.scale = Scale::NaturalMinor;
  // Natural minor leaves the fifth chord minor: B D F sharp in E minor.
  s.progression = {{0}, {5}, {3}, {4}};  // i VI iv v

  s.drums.kit.kickPitch = 46.0f;
  s.drums.kit.kickDecay = 0.36f;
  s.drums.kit.hatCutoff = 8000.0f;
  s.drums.kick = "x...x...x...x...";
  s.drums.snare = "....o.......o...";
  s.drums.hat = "..x...x...x...x.";
  s.drums.fill = "....o.......oooo";
  s.drums.gain = 0.7f;

  s.bass.instrument = SynthBass(320.0f);
  s.bass.pattern = "r.r.r.o.r.r.r.o.";
  s.bass.low = 28;
  s.bass.gain = 0.65f;

  s.chords.instrument = Pad(900.0f);
  s.chords.pattern = "x---------------";
  s.chords.gain = 0.45f;
  s.chordLow = 50;
  s.chordHigh = 70;

  s.arp.instrument = Pluck(Waveform::Saw, 700.0f, 1500.0f);
  s.arp.pattern = "0.2.1.2.0.2.1.2.";
  s.arp.low = 64;
  s.arp.gain = 0.28f;

  s.lead.instrument = Lead(Waveform::Square, 1600.0f);
  s.lead.rhythms = {"x---x.x.x---....", "x.x.x---x-......", "x---x.x.x.x.x..."};
  s.lead.cadence = "x---x---x-------";
  s.lead.low = 64;
  s.lead.high = 79;
  s.lead.seed = 47;
  s.lead.gain = 0.38f;
  s.lead.fromBar = 4;

  // The pad's pumping follows the kick, which here falls on each beat, every 0.6 s. Changing the
  // kick pattern changes the pumping too.
  s.duck = 0.55f;
  s.echoBeats = 0.75f;
  s.echoMix = 0.22f;
  s.reverbMix = 0.26f;
  s.reverbSize = 0.7f;
  return s;
}

Song SongPresets::EveningDowntown() {
  Song s;
  s.name = "evening-downtown";
  s.bpm = 136.0f;
  s.bars = 16;
  s.root = 62;
  s.scale = Scale::HarmonicMinor;
  // The same degrees as NightPort, but harmonic minor raises the seventh step. The chord on {4}
  // becomes A C sharp E, a major V with a stronger pull back to D minor.
  s.progression = {{0}, {5}, {3}, {4}};  // i VI iv V

  s.drums.kit.kickPitch = 52.0f;
  s.drums.kit.kickDecay = 0.26f;
  s.drums.kit.snareBright = 2200.0f;
  s.drums.kick = "x.....x.x.......";
  s.drums.snare = "....x.......x...";
  s.drums.hat = "xoxoxoxoxoxoxoxo";
  s.drums.openHat = "..............o.";
  s.drums.fill = "....x.......xxxx";
  s.drums.gain = 0.75f;

  s.bass.instrument = SynthBass(450.0f);
  s.bass.pattern = "r.r.or.rr.r.or.a";
  s.bass.low = 38;
  s.bass.gain = 0.55f;

  s.chords.instrument = Pluck(Waveform::Saw, 1100.0f, 1500.0f);
  s.chords.instrument.amp = {0.004f, 0.3f, 0.35f, 0.15f};
  s.chords.pattern = "x--.....x--.....";
  s.chords.gain = 0.8f;

  s.arp.instrument = Pluck(Waveform::Square, 1500.0f, 1200.0f);
  // Four characters, one beat's worth, where the other patterns spell out all sixteen steps.
  s.arp.pattern = "0123";
  s.arp.low = 62;
  s.arp.gain = 0.2f;

  s.lead.instrument = Lead(Waveform::Saw, 2000.0f);
  s.lead.rhythms = {"x.x.x.x.x---x.x.", "x---x.x.x.x.x---", "x.x.x.x.x.x.x.x."};
  s.lead.cadence = "x-x-x-x-x-------";
  s.lead.low = 69;
  s.lead.high = 86;
  s.lead.seed = 59;
  s.lead.gain = 0.5f;
  s.lead.fromBar = 8;

  s.echoBeats = 0.5f;
  s.echoMix = 0.15f;
  s.reverbMix = 0.18f;
  return s;
}

}  // namespace engine
