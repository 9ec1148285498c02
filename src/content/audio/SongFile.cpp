/*
 * Turns a song's JSON into a Song, checking each field's name, type and range on the way.
 * ParseSong and LoadSongFile differ only in where the text comes from; both end in ReadSong, which
 * reads the song's own fields and then calls one reader for each kind of part. Those readers start
 * from a default-built struct and overwrite just the fields the file gives. The first fault
 * throws, so a caller gets a whole song or none.
 */
#include "content/audio/SongFile.h"

#include <cstdint>
#include <utility>

#include "content/JsonReader.h"

namespace content {

namespace {

using engine::Adsr;
using engine::Chord;
using engine::DrumPart;
using engine::Instrument;
using engine::LeadPart;
using engine::Scale;
using engine::Song;
using engine::SongPart;
using engine::Waveform;

// Nodes keep a pointer to the dialect, so it is a constant that lasts as long as the program.
constexpr JsonDialect kSongFile{": ", ": ", &RaiseAs<SongFileError>};

// Optional readers: leave `out` at its default when the field is absent.
void Read(const JsonNode& parent, const char* key, float& out, double lo, double hi) {
  // Has tests presence only: a field written as null counts as present and fails as not a number.
  // The range is checked on the double, before it is rounded to a float.
  if (parent.Has(key)) out = static_cast<float>(parent.Child(key).Number(lo, hi));
}
void Read(const JsonNode& parent, const char* key, int& out, int lo, int hi) {
  if (parent.Has(key)) out = parent.Child(key).Integer(lo, hi);
}

// Any text, the empty one too: a pattern may be empty, and a wrong name is told by its value.
std::string AnyText(const JsonNode& f) {
  if (!f.IsString()) f.Fail("expected a text");
  return f.value().get<std::string>();
}

// A pattern of one character per sixteenth, each one of `allowed`.
std::string Pattern(const JsonNode& f, const std::string& allowed, bool mayBeEmpty) {
  std::string s = AnyText(f);
  if (s.empty() && !mayBeEmpty) f.Fail("must not be empty");
  if (s.size() > 256) f.Fail("longer than 256 sixteenths");
  for (char c : s) {
    // The check stops at the first character outside the alphabet, so a message names one fault at
    // a time.
    if (allowed.find(c) == std::string::npos) {
      std::string list;
      // Puts a blank between the characters: "x-." is listed as "x - .".
      for (char a : allowed) list += std::string(list.empty() ? "" : " ") + a;
      f.Fail(std::string("'") + c + "' is not one of " + list);
    }
  }
  return s;
}

constexpr int kMidiLow = 0, kMidiHigh = 127;
// Limits shared by fields of one kind, so a change here moves them together. kMaxSeconds, for
// instance, bounds the envelope times, the vibrato delay and the drum decays.
constexpr double kMaxGain = 4.0, kMaxHz = 20000.0, kMaxSeconds = 10.0;
// Bounds both the length of a song and the bar numbers of its parts.
constexpr int kMaxBars = 256;

// The match is exact, so "Sine" with a capital fails. No return is needed after Fail, which always
// throws.
Waveform ReadWave(const JsonNode& f) {
  const std::string s = AnyText(f);
  if (s == "sine") return Waveform::Sine;
  if (s == "triangle") return Waveform::Triangle;
  if (s == "saw") return Waveform::Saw;
  if (s == "square") return Waveform::Square;
  f.Fail("'" + s + "' is not one of sine, triangle, saw, square");
}

Scale ReadScale(const JsonNode& f) {
  const std::string s = AnyText(f);
  if (s == "major") return Scale::Major;
  if (s == "naturalMinor") return Scale::NaturalMinor;
  if (s == "harmonicMinor") return Scale::HarmonicMinor;
  if (s == "dorian") return Scale::Dorian;
  if (s == "mixolydian") return Scale::Mixolydian;
  f.Fail("'" + s + "' is not one of major, naturalMinor, harmonicMinor, dorian, mixolydian");
}

// `out` arrives with its owner's defaults and loses only those the file replaces, so amp and
// filterEnv may start from different values.
void ReadEnvelope(const JsonNode& parent, const char* key, Adsr& out) {
  if (!parent.Has(key)) return;
  const JsonNode f = parent.Child(key);
  f.ExpectObject({"attack", "decay", "sustain", "release"});
  Read(f, "attack", out.attack, 0.0, kMaxSeconds);
  Read(f, "decay", out.decay, 0.0, kMaxSeconds);
  // A level from 0 to 1, where the other three are times.
  Read(f, "sustain", out.sustain, 0.0, 1.0);
  Read(f, "release", out.release, 0.0, kMaxSeconds);
}

Instrument ReadInstrument(const JsonNode& f) {
  // A field read below must also be named here, or files that use it fail with "unknown field".
  f.ExpectObject({"wave", "wave2", "mix2", "detuneCents", "octave2", "fmRatio", "fmIndex", "fmDecay", "amp", "cutoff",
                  "cutoffEnv", "filterEnv", "resonance", "keyTrack", "vibratoHz", "vibratoCents", "vibratoDelay",
                  "gain"});
  Instrument i;
  if (f.Has("wave")) i.wave = ReadWave(f.Child("wave"));
  if (f.Has("wave2")) i.wave2 = ReadWave(f.Child("wave2"));
  Read(f, "mix2", i.mix2, 0.0, kMaxGain);
  // 1200 cents make an octave, so the detune reaches one octave either way.
  Read(f, "detuneCents", i.detuneCents, -1200.0, 1200.0);
  Read(f, "octave2", i.octave2, -4, 4);
  Read(f, "fmRatio", i.fmRatio, 0.0, 32.0);
  Read(f, "fmIndex", i.fmIndex, 0.0, 32.0);
  Read(f, "fmDecay", i.fmDecay, 0.0, kMaxSeconds);
  ReadEnvelope(f, "amp", i.amp);
  Read(f, "cutoff", i.cutoff, 20.0, kMaxHz);
  // May be negative, unlike the cutoff itself.
  Read(f, "cutoffEnv", i.cutoffEnv, -kMaxHz, kMaxHz);
  ReadEnvelope(f, "filterEnv", i.filterEnv);
  Read(f, "resonance", i.resonance, 0.0, 1.0);
  Read(f, "keyTrack", i.keyTrack, 0.0, 1.0);
  Read(f, "vibratoHz", i.vibratoHz, 0.0, 20.0);
  Read(f, "vibratoCents", i.vibratoCents, 0.0, 1200.0);
  Read(f, "vibratoDelay", i.vibratoDelay, 0.0, kMaxSeconds);
  Read(f, "gain", i.gain, 0.0, kMaxGain);
  return i;
}

void ReadBars(const JsonNode& f, int& fromBar, int* toBar) {
  Read(f, "fromBar", fromBar, 0, kMaxBars);
  // The drums have no toBar and pass null here; their field list refuses the name as well.
  if (toBar) Read(f, "toBar", *toBar, 0, kMaxBars);
}

// bass, arp or chords; a part left out is silent.
SongPart ReadPart(const JsonNode& song, const char* key, const std::string& symbols) {
  SongPart p;
  if (!song.Has(key)) return p;
  const JsonNode f = song.Child(key);
  f.ExpectObject({"instrument", "pattern", "low", "gain", "fromBar", "toBar"});
  // The one required field of a part: once the part is present, leaving out its instrument fails
  // with "missing".
  p.instrument = ReadInstrument(f.Field("instrument"));
  // `symbols` is the alphabet of the part being read, which lets one reader serve all three.
  if (f.Has("pattern")) p.pattern = Pattern(f.Child("pattern"), symbols, true);
  Read(f, "low", p.low, kMidiLow, kMidiHigh);
  Read(f, "gain", p.gain, 0.0, kMaxGain);
  ReadBars(f, p.fromBar, &p.toBar);
  return p;
}

LeadPart ReadLead(const JsonNode& song) {
  LeadPart l;
  if (!song.Has("lead")) return l;
  const JsonNode f = song.Child("lead");
  f.ExpectObject({"instrument", "rhythms", "cadence", "low", "high", "seed", "gain", "fromBar", "toBar"});
  l.instrument = ReadInstrument(f.Field("instrument"));
  if (f.Has("rhythms")) {
    const JsonNode r = f.Child("rhythms");
    // Array(0) accepts an empty list, but an empty rhythm inside the list fails. Element adds the
    // index, so a fault in the third rhythm is reported at "lead.rhythms[2]".
    for (size_t i = 0, n = r.Array(0).size(); i < n; ++i) l.rhythms.push_back(Pattern(r.Element(i), "x-.", false));
  }
  if (f.Has("cadence")) l.cadence = Pattern(f.Child("cadence"), "x-.", true);
  Read(f, "low", l.low, kMidiLow, kMidiHigh);
  Read(f, "high", l.high, kMidiLow, kMidiHigh);
  // Compared after both reads, so a file that gives just one of the two is checked against the
  // other's default. Equal notes pass. Child names the place even when "high" is absent from the
  // file.
  if (l.high < l.low) f.Child("high").Fail(std::to_string(l.high) + " is below low (" + std::to_string(l.low) + ")");
  // The seed may use all 32 bits, up to 4294967295, which is beyond what Integer can return.
  if (f.Has("seed")) l.seed = static_cast<uint32_t>(f.Child("seed").WideInteger(0, UINT32_MAX));
  Read(f, "gain", l.gain, 0.0, kMaxGain);
  ReadBars(f, l.fromBar, &l.toBar);
  return l;
}

DrumPart ReadDrums(const JsonNode& song) {
  DrumPart d;
  if (!song.Has("drums")) return d;
  const JsonNode f = song.Child("drums");
  f.ExpectObject({"kit", "kick", "snare", "clap", "rim", "hat", "openHat", "shaker", "fill", "gain", "fromBar"});
  if (f.Has("kit")) {
    const JsonNode k = f.Child("kit");
    k.ExpectObject({"kickPitch", "kickSweep", "kickDecay", "snareTone", "snareDecay", "snareBright", "hatCutoff",
                    "hatDecay", "openHatDecay"});
    Read(k, "kickPitch", d.kit.kickPitch, 20.0, 1000.0);
    Read(k, "kickSweep", d.kit.kickSweep, 20.0, 2000.0);
    Read(k, "kickDecay", d.kit.kickDecay, 0.0, kMaxSeconds);
    Read(k, "snareTone", d.kit.snareTone, 20.0, 2000.0);
    Read(k, "snareDecay", d.kit.snareDecay, 0.0, kMaxSeconds);
    Read(k, "snareBright", d.kit.snareBright, 20.0, kMaxHz);
    Read(k, "hatCutoff", d.kit.hatCutoff, 20.0, kMaxHz);
    Read(k, "hatDecay", d.kit.hatDecay, 0.0, kMaxSeconds);
    Read(k, "openHatDecay", d.kit.openHatDecay, 0.0, kMaxSeconds);
  }
  // Ties each field name to the text it fills, so all lanes follow one rule. The pointers lead
  // into `d`, so this table must not outlive it.
  const std::pair<const char*, std::string*> lanes[] = {
      {"kick", &d.kick}, {"snare", &d.snare},     {"clap", &d.clap},     {"rim", &d.rim},
      {"hat", &d.hat},   {"openHat", &d.openHat}, {"shaker", &d.shaker}, {"fill", &d.fill}};
  for (const auto& [key, lane] : lanes) {
    if (f.Has(key)) *lane = Pattern(f.Child(key), "xo.", true);
  }
  Read(f, "gain", d.gain, 0.0, kMaxGain);
  ReadBars(f, d.fromBar, nullptr);
  return d;
}

// Accepts two spellings: a bare degree such as 4, or an object such as {"degree": 4, "seventh":
// true}. The bare form leaves `seventh` at Chord's default.
Chord ReadChord(const JsonNode& f) {
  Chord c;
  if (f.IsObject()) {
    f.ExpectObject({"degree", "seventh"});
    c.degree = f.Field("degree").Integer(0, 6);
    if (f.Has("seventh")) {
      const JsonNode s = f.Child("seventh");
      if (!s.IsBool()) s.Fail("expected true or false");
      c.seventh = s.value().get<bool>();
    }
  } else {
    // Whatever is not an object lands here, so a text in the progression fails with "expected an
    // integer".
    c.degree = f.Integer(0, 6);
  }
  return c;
}

Song ReadSong(const JsonNode& root) {
  root.ExpectObject({"format",       "name",        "bpm",           "bars",       "swing",     "root",
                     "scale",        "progression", "beatsPerChord", "chordLow",   "chordHigh", "echoBeats",
                     "echoFeedback", "echoMix",     "reverbMix",     "reverbSize", "duck",      "peak",
                     "sampleRate",   "drums",       "bass",          "arp",        "chords",    "lead"});
  // The wide range lets a format of 2 through to the message below, which says more than "out of
  // range" would.
  if (const JsonNode f = root.Field("format"); f.Integer(0, INT32_MAX) != kSongFormat)
    f.Fail("expected " + std::to_string(kSongFormat) + " (the only format this reader knows)");
  Song s;
  s.name = AnyText(root.Field("name"));
  // AnyText lets an empty text pass, so the name needs its own test.
  if (s.name.empty()) root.Child("name").Fail("must not be empty");
  // Required fields are taken with Field, which fails when they are absent; optional ones go
  // through Read and keep Song's defaults.
  s.bpm = static_cast<float>(root.Field("bpm").Number(20.0, 400.0));
  s.bars = root.Field("bars").Integer(1, kMaxBars);
  Read(root, "swing", s.swing, 0.0, 0.5);
  s.root = root.Field("root").Integer(kMidiLow, kMidiHigh);
  s.scale = ReadScale(root.Field("scale"));
  const JsonNode progression = root.Field("progression");
  // A song needs at least one chord, so an empty progression fails.
  for (size_t i = 0, n = progression.Array(1).size(); i < n; ++i)
    s.progression.push_back(ReadChord(progression.Element(i)));
  Read(root, "beatsPerChord", s.beatsPerChord, 1, 64);
  Read(root, "chordLow", s.chordLow, kMidiLow, kMidiHigh);
  Read(root, "chordHigh", s.chordHigh, kMidiLow, kMidiHigh);
  // Tested after both reads, so a default can be the one that conflicts.
  if (s.chordHigh < s.chordLow)
    root.Child("chordHigh")
        .Fail(std::to_string(s.chordHigh) + " is below chordLow (" + std::to_string(s.chordLow) + ")");
  Read(root, "echoBeats", s.echoBeats, 0.0, 16.0);
  // Kept below 1, because at full feedback an echo would repeat without fading.
  Read(root, "echoFeedback", s.echoFeedback, 0.0, 0.95);
  Read(root, "echoMix", s.echoMix, 0.0, 1.0);
  Read(root, "reverbMix", s.reverbMix, 0.0, 1.0);
  Read(root, "reverbSize", s.reverbSize, 0.0, 1.0);
  Read(root, "duck", s.duck, 0.0, 1.0);
  // Starts above 0, unlike the mix levels.
  Read(root, "peak", s.peak, 0.01, 1.0);
  Read(root, "sampleRate", s.sampleRate, 8000, 96000);
  s.drums = ReadDrums(root);
  // The three alphabets share "-" and "."; the bass adds letters, the arp the digits 0 to 5 and
  // the chords an x.
  s.bass = ReadPart(root, "bass", "rflotsa-.");
  s.arp = ReadPart(root, "arp", "012345-.");
  s.chords = ReadPart(root, "chords", "x-.");
  s.lead = ReadLead(root);
  return s;
}

}  // namespace

Song ParseSong(std::string_view text, const std::string& source) {
  // Held in a variable because the nodes refer to it; it must live until ReadSong returns.
  const nlohmann::json document = ParseJson(text, source, kSongFile);
  return ReadSong(JsonNode(document, source, kSongFile));
}

Song LoadSongFile(const std::filesystem::path& file) {
  const nlohmann::json document = ReadJsonFile(file, kSongFile);
  // The name without its directory, as ReadJsonFile uses in its own messages.
  return ReadSong(JsonNode(document, file.filename().string(), kSongFile));
}

}  // namespace content
