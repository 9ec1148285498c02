/*
 * Reads a song from JSON text into a Song, and answers malformed, unknown or out-of-range input
 * with a SongFileError that names the place. LoadSongFile reads the bytes and ParseSong parses
 * them into a document that ReadSong then walks through Field, a pointer to one value plus its
 * dotted path. The readers start from default-built structs and overwrite what the file gives, so
 * an omitted optional field keeps its default. Reading stops at the first problem. Fields point
 * into the document and refer to the source name, so both must outlive them.
 */
#include "engine/audio/SongFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

std::string FormatNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// A JSON value with its place in the file, so every message names the field. Kept to this
// file on purpose: the reader has no dependency beyond the JSON library.
class Field {
 public:
  // A null value stands for an absent field, which keeps its path so an error can still name it;
  // test Present() before reading from it.
  Field(const json* value, const std::string& source, std::string path)
      : value_(value), source_(source), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    // Gives, for example, "song.json: bass.low: 200 is out of range [0, 127]"; the path is empty
    // for the document itself.
    throw SongFileError(source_ + ": " + (path_.empty() ? "" : path_ + ": ") + problem);
  }

  bool Present() const { return value_ != nullptr; }

  // Turns a misspelt optional field into an error instead of a silently kept default.
  void ExpectObject(std::initializer_list<const char*> allowed) const {
    if (!value_->is_object()) Fail("expected an object");
    const std::set<std::string> names(allowed.begin(), allowed.end());
    for (const auto& item : value_->items()) {
      if (!names.count(item.key())) Child(item.key()).Fail("unknown field");
    }
  }

  // The member `key`; absent (Present() false) when the object has none.
  Field Child(const std::string& key) const {
    auto it = value_->find(key);
    return Field(it == value_->end() ? nullptr : &*it, source_, path_.empty() ? key : path_ + "." + key);
  }

  Field Required(const std::string& key) const {
    Field f = Child(key);
    if (!f.Present()) f.Fail("missing");
    return f;
  }

  size_t Size(size_t minimum) const {
    if (!value_->is_array()) Fail("expected an array");
    if (value_->size() < minimum) Fail("expected at least " + std::to_string(minimum) + " entries");
    return value_->size();
  }

  // Does no bounds check: i must be below what Size returned.
  Field Element(size_t i) const { return Field(&(*value_)[i], source_, path_ + "[" + std::to_string(i) + "]"); }

  bool IsObject() const { return value_->is_object(); }

  double Number(double lo, double hi) const {
    // Whole numbers pass as well, so 120 and 120.0 are both accepted.
    if (!value_->is_number()) Fail("expected a number");
    const double v = value_->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
      Fail(FormatNumber(v) + " is out of range [" + FormatNumber(lo) + ", " + FormatNumber(hi) + "]");
    return v;
  }

  long long Integer(long long lo, long long hi) const {
    // A number written with a decimal point is refused even when whole, such as 4.0.
    if (!value_->is_number_integer()) Fail("expected an integer");
    const auto range = [&] { return " is out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]"; };
    // Checked before the signed conversion, which would turn 18446744073709551615 into -1 and let
    // it pass a range such as [-4, 4]. The cast of hi needs hi to be zero or more.
    if (value_->is_number_unsigned() && value_->get<unsigned long long>() > static_cast<unsigned long long>(hi))
      Fail(std::to_string(value_->get<unsigned long long>()) + range());
    const long long v = value_->get<long long>();
    if (v < lo || v > hi) Fail(std::to_string(v) + range());
    return v;
  }

  bool Bool() const {
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
  }

  std::string Text() const {
    if (!value_->is_string()) Fail("expected a text");
    return value_->get<std::string>();
  }

  // A pattern of one character per sixteenth, each one of `allowed`.
  std::string Pattern(const std::string& allowed, bool mayBeEmpty) const {
    std::string s = Text();
    if (s.empty() && !mayBeEmpty) Fail("must not be empty");
    // Room for sixteen bars of 16 steps.
    if (s.size() > 256) Fail("longer than 256 sixteenths");
    for (char c : s) {
      if (allowed.find(c) == std::string::npos) {
        std::string list;
        for (char a : allowed) list += std::string(list.empty() ? "" : " ") + a;
        Fail(std::string("'") + c + "' is not one of " + list);
      }
    }
    return s;
  }

 private:
  const json* value_;
  const std::string& source_;
  std::string path_;
};

// Optional readers: leave `out` at its default when the field is absent.
void Read(const Field& parent, const char* key, float& out, double lo, double hi) {
  // A present but wrong value still throws; the default covers absence alone. The type of out
  // picks the overload, so an int member such as octave2 refuses 1.5.
  if (Field f = parent.Child(key); f.Present()) out = static_cast<float>(f.Number(lo, hi));
}
void Read(const Field& parent, const char* key, int& out, int lo, int hi) {
  if (Field f = parent.Child(key); f.Present()) out = static_cast<int>(f.Integer(lo, hi));
}

constexpr int kMidiLow = 0, kMidiHigh = 127;
constexpr double kMaxGain = 4.0, kMaxHz = 20000.0, kMaxSeconds = 10.0;
constexpr int kMaxBars = 256;

Waveform ReadWave(const Field& f) {
  const std::string s = f.Text();
  if (s == "sine") return Waveform::Sine;
  if (s == "triangle") return Waveform::Triangle;
  if (s == "saw") return Waveform::Saw;
  if (s == "square") return Waveform::Square;
  // Fail does not return, so no value is needed here.
  f.Fail("'" + s + "' is not one of sine, triangle, saw, square");
}

Scale ReadScale(const Field& f) {
  const std::string s = f.Text();
  if (s == "major") return Scale::Major;
  if (s == "naturalMinor") return Scale::NaturalMinor;
  if (s == "harmonicMinor") return Scale::HarmonicMinor;
  if (s == "dorian") return Scale::Dorian;
  if (s == "mixolydian") return Scale::Mixolydian;
  f.Fail("'" + s + "' is not one of major, naturalMinor, harmonicMinor, dorian, mixolydian");
}

void ReadEnvelope(const Field& parent, const char* key, Adsr& out) {
  Field f = parent.Child(key);
  // The envelope stays as the Instrument set it up; one that is present may also give just some of
  // its stages.
  if (!f.Present()) return;
  f.ExpectObject({"attack", "decay", "sustain", "release"});
  Read(f, "attack", out.attack, 0.0, kMaxSeconds);
  Read(f, "decay", out.decay, 0.0, kMaxSeconds);
  Read(f, "sustain", out.sustain, 0.0, 1.0);
  Read(f, "release", out.release, 0.0, kMaxSeconds);
}

Instrument ReadInstrument(const Field& f) {
  f.ExpectObject({"wave", "wave2", "mix2", "detuneCents", "octave2", "fmRatio", "fmIndex", "fmDecay", "amp", "cutoff",
                  "cutoffEnv", "filterEnv", "resonance", "keyTrack", "vibratoHz", "vibratoCents", "vibratoDelay",
                  "gain"});
  Instrument i;
  if (Field w = f.Child("wave"); w.Present()) i.wave = ReadWave(w);
  if (Field w = f.Child("wave2"); w.Present()) i.wave2 = ReadWave(w);
  Read(f, "mix2", i.mix2, 0.0, kMaxGain);
  Read(f, "detuneCents", i.detuneCents, -1200.0, 1200.0);
  Read(f, "octave2", i.octave2, -4, 4);
  Read(f, "fmRatio", i.fmRatio, 0.0, 32.0);
  Read(f, "fmIndex", i.fmIndex, 0.0, 32.0);
  Read(f, "fmDecay", i.fmDecay, 0.0, kMaxSeconds);
  ReadEnvelope(f, "amp", i.amp);
  Read(f, "cutoff", i.cutoff, 20.0, kMaxHz);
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

void ReadBars(const Field& f, int& fromBar, int* toBar) {
  Read(f, "fromBar", fromBar, 0, kMaxBars);
  // Null for the drums, which have no end bar. The two bars are not compared: in a part with toBar
  // at or below fromBar the sequencer's note loop runs zero times.
  if (toBar) Read(f, "toBar", *toBar, 0, kMaxBars);
}

SongPart ReadPart(const Field& f, const std::string& symbols) {
  SongPart p;
  if (!f.Present()) return p;  // a part left out is silent
  f.ExpectObject({"instrument", "pattern", "low", "gain", "fromBar", "toBar"});
  // Required once the part is there, while the pattern may be left out or empty, which also makes
  // the part silent.
  p.instrument = ReadInstrument(f.Required("instrument"));
  if (Field pat = f.Child("pattern"); pat.Present()) p.pattern = pat.Pattern(symbols, true);
  Read(f, "low", p.low, kMidiLow, kMidiHigh);
  Read(f, "gain", p.gain, 0.0, kMaxGain);
  ReadBars(f, p.fromBar, &p.toBar);
  return p;
}

LeadPart ReadLead(const Field& f) {
  LeadPart l;
  if (!f.Present()) return l;
  f.ExpectObject({"instrument", "rhythms", "cadence", "low", "high", "seed", "gain", "fromBar", "toBar"});
  l.instrument = ReadInstrument(f.Required("instrument"));
  if (Field r = f.Child("rhythms"); r.Present()) {
    // An empty list is accepted but an empty rhythm in it is not; the cadence may be empty.
    for (size_t i = 0, n = r.Size(0); i < n; ++i) l.rhythms.push_back(r.Element(i).Pattern("x-.", false));
  }
  if (Field c = f.Child("cadence"); c.Present()) l.cadence = c.Pattern("x-.", true);
  Read(f, "low", l.low, kMidiLow, kMidiHigh);
  Read(f, "high", l.high, kMidiLow, kMidiHigh);
  // Checked after both reads, so a default counts too: giving just high as 60 fails against the
  // default low of 67.
  if (l.high < l.low) f.Child("high").Fail(std::to_string(l.high) + " is below low (" + std::to_string(l.low) + ")");
  // Integer works in long long, so the full unsigned 32-bit range fits.
  if (Field s = f.Child("seed"); s.Present()) l.seed = static_cast<uint32_t>(s.Integer(0, UINT32_MAX));
  Read(f, "gain", l.gain, 0.0, kMaxGain);
  ReadBars(f, l.fromBar, &l.toBar);
  return l;
}

DrumPart ReadDrums(const Field& f) {
  DrumPart d;
  if (!f.Present()) return d;
  f.ExpectObject({"kit", "kick", "snare", "clap", "rim", "hat", "openHat", "shaker", "fill", "gain", "fromBar"});
  if (Field k = f.Child("kit"); k.Present()) {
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
  // Pairs a key with the string it fills; a new lane must be added here and to the allowed names
  // above, or ExpectObject rejects it.
  const std::pair<const char*, std::string*> lanes[] = {{"kick", &d.kick}, {"snare", &d.snare}, {"clap", &d.clap},
                                                        {"rim", &d.rim},   {"hat", &d.hat},     {"openHat", &d.openHat},
                                                        {"shaker", &d.shaker}, {"fill", &d.fill}};
  for (const auto& [key, lane] : lanes) {
    // Drum hits have no holds, so '-' is refused here.
    if (Field p = f.Child(key); p.Present()) *lane = p.Pattern("xo.", true);
  }
  Read(f, "gain", d.gain, 0.0, kMaxGain);
  ReadBars(f, d.fromBar, nullptr);
  return d;
}

Chord ReadChord(const Field& f) {
  Chord c;
  // Takes a bare degree or an object: 4 is a triad on degree 4, {"degree": 4, "seventh": true} its
  // seventh chord.
  if (f.IsObject()) {
    f.ExpectObject({"degree", "seventh"});
    c.degree = static_cast<int>(f.Required("degree").Integer(0, 6));
    if (Field s = f.Child("seventh"); s.Present()) c.seventh = s.Bool();
  } else {
    c.degree = static_cast<int>(f.Integer(0, 6));
  }
  return c;
}

Song ReadSong(const Field& root) {
  // Must come first: it proves the root is an object before Child looks into it.
  root.ExpectObject({"format", "name", "bpm", "bars", "swing", "root", "scale", "progression", "beatsPerChord",
                     "chordLow", "chordHigh", "echoBeats", "echoFeedback", "echoMix", "reverbMix", "reverbSize",
                     "duck", "peak", "sampleRate", "drums", "bass", "arp", "chords", "lead"});
  if (Field f = root.Required("format"); f.Integer(0, INT32_MAX) != kSongFormat)
    f.Fail("expected " + std::to_string(kSongFormat) + " (the only format this reader knows)");
  Song s;
  s.name = root.Required("name").Text();
  if (s.name.empty()) root.Child("name").Fail("must not be empty");
  s.bpm = static_cast<float>(root.Required("bpm").Number(20.0, 400.0));
  s.bars = static_cast<int>(root.Required("bars").Integer(1, kMaxBars));
  Read(root, "swing", s.swing, 0.0, 0.5);
  s.root = static_cast<int>(root.Required("root").Integer(kMidiLow, kMidiHigh));
  s.scale = ReadScale(root.Required("scale"));
  Field progression = root.Required("progression");
  // At least one chord is required, so an empty progression never gets from a file to the
  // sequencer.
  for (size_t i = 0, n = progression.Size(1); i < n; ++i) s.progression.push_back(ReadChord(progression.Element(i)));
  Read(root, "beatsPerChord", s.beatsPerChord, 1, 64);
  Read(root, "chordLow", s.chordLow, kMidiLow, kMidiHigh);
  Read(root, "chordHigh", s.chordHigh, kMidiLow, kMidiHigh);
  // As with the lead's range, a default takes part: chordHigh 50 alone fails against chordLow's
  // 53.
  if (s.chordHigh < s.chordLow)
    root.Child("chordHigh").Fail(std::to_string(s.chordHigh) + " is below chordLow (" + std::to_string(s.chordLow) + ")");
  Read(root, "echoBeats", s.echoBeats, 0.0, 16.0);
  Read(root, "echoFeedback", s.echoFeedback, 0.0, 0.95);
  Read(root, "echoMix", s.echoMix, 0.0, 1.0);
  Read(root, "reverbMix", s.reverbMix, 0.0, 1.0);
  Read(root, "reverbSize", s.reverbSize, 0.0, 1.0);
  Read(root, "duck", s.duck, 0.0, 1.0);
  Read(root, "peak", s.peak, 0.01, 1.0);
  Read(root, "sampleRate", s.sampleRate, 8000, 96000);
  s.drums = ReadDrums(root.Child("drums"));
  // These symbols mirror the cases in RenderBass plus hold and rest; a new bass symbol needs both
  // places, since RenderBass drops one it does not know.
  s.bass = ReadPart(root.Child("bass"), "rflotsa-.");
  // Digits stop at 5 here, though RenderArp would play up to 9.
  s.arp = ReadPart(root.Child("arp"), "012345-.");
  s.chords = ReadPart(root.Child("chords"), "x-.");
  s.lead = ReadLead(root.Child("lead"));
  return s;
}

}  // namespace

Song ParseSong(std::string_view text, const std::string& source) {
  json document;
  try {
    // Just the parse is inside the try, so a SongFileError from ReadSong passes through unwrapped.
    document = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {  // a syntax error, or a number out of range (1e400)
    throw SongFileError(source + ": not valid JSON: " + e.what());
  }
  // document is a local; ReadSong copies what it needs into the Song, so nothing points into it
  // afterwards.
  return ReadSong(Field(&document, source, ""));
}

Song LoadSongFile(const std::filesystem::path& file) {
  // Messages carry the bare file name; the full path is added when the file cannot be opened.
  const std::string name = file.filename().string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SongFileError(name + ": cannot be opened (" + file.string() + ")");
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives empty text, which ParseSong reports as invalid JSON.
  return ParseSong(text.str(), name);
}

}  // namespace engine
