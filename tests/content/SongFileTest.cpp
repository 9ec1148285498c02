// Reading a song from its JSON text: fields given are read, fields left out keep their
// defaults, and every fault is one line naming the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "content/audio/SongFile.h"

using namespace engine;
using content::ParseSong;
using content::SongFileError;

namespace {

// Checks both outcomes of ParseSong: a Song that matches the text or the defaults, or a
// SongFileError whose message starts with the file name and the path of the field. Both tests work
// from this one readable song. Replaced swaps a single fragment of it, so a variant differs from
// the good text in one place. Fragments are matched as exact text, so the spacing and key order
// written here are part of what the cases rely on.
const std::string kSong = R"({
  "format": 1, "name": "tune", "bpm": 90, "bars": 4, "root": 60, "scale": "dorian",
  "progression": [0, {"degree": 3, "seventh": true}],
  "drums": {"kit": {"kickPitch": 48}, "kick": "x...", "hat": "o.x."},
  "bass": {"instrument": {"wave": "sine", "amp": {"attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.1}},
           "pattern": "r.fa", "low": 36},
  "lead": {"instrument": {"wave": "square"}, "rhythms": ["x-x."], "cadence": "x---", "seed": 7, "fromBar": 2}
})";

// Swaps the first match only. A fragment that is not found fails the test without stopping it, and
// the song comes back unchanged.
std::string Replaced(const std::string& from, const std::string& to) {
  std::string s = kSong;
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The guard is needed because std::string::replace throws when its position is npos.
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

}  // namespace

TEST(SongFileTest, ReadsWhatIsWrittenAndKeepsTheDefaultsOfWhatIsNot) {
  const Song s = ParseSong(kSong, "tune.json");
  // A default-built Song supplies the expected values for omitted fields, so changing a default
  // needs no edit here.
  const Song d;
  EXPECT_EQ(s.name, "tune");
  EXPECT_EQ(s.bpm, 90.0f);
  EXPECT_EQ(s.scale, Scale::Dorian);
  ASSERT_EQ(s.progression.size(), 2u);
  // The first chord is written as a bare 0, the second as an object; only the object form sets the
  // seventh here.
  EXPECT_FALSE(s.progression[0].seventh);
  EXPECT_EQ(s.progression[1].degree, 3);
  EXPECT_TRUE(s.progression[1].seventh);
  EXPECT_EQ(s.drums.kit.kickPitch, 48.0f);
  EXPECT_EQ(s.drums.kit.kickDecay, d.drums.kit.kickDecay);
  EXPECT_EQ(s.drums.hat, "o.x.");
  EXPECT_TRUE(s.drums.snare.empty());
  EXPECT_EQ(s.bass.instrument.wave, Waveform::Sine);
  EXPECT_EQ(s.bass.instrument.amp.sustain, 0.5f);
  // Defaults also fill gaps inside an object that is given: the bass instrument is written out,
  // but without its filterEnv.
  EXPECT_EQ(s.bass.instrument.filterEnv.decay, d.bass.instrument.filterEnv.decay);
  EXPECT_EQ(s.bass.low, 36);
  EXPECT_TRUE(s.arp.pattern.empty()) << "a part left out is silent";
  EXPECT_EQ(s.lead.seed, 7u);
  EXPECT_EQ(s.lead.fromBar, 2);
  EXPECT_EQ(s.lead.toBar, d.lead.toBar);
  EXPECT_EQ(s.reverbMix, d.reverbMix);
  EXPECT_EQ(s.sampleRate, d.sampleRate);
  // 4294967295 is 2^32 - 1, too big for a signed 32-bit integer and rounded up to 4294967296 by a
  // float.
  EXPECT_EQ(ParseSong(Replaced("\"seed\": 7", "\"seed\": 4294967295"), "tune.json").lead.seed, 4294967295u)
      << "a seed takes all 32 bits";
}

TEST(SongFileTest, EveryFaultIsOneLineNamingTheFileAndTheField) {
  struct Case {
    std::string text;
    // Only the start of the message, so an entry may stop early, as "1.5 is out" does.
    std::string error;
  };
  // Big numbers must be quoted as written: 18446744073709551615 is 2^64 - 1 and would show as -1
  // if read as signed. In the last case the lead has no "low", so 20 is compared with the default
  // one.
  for (const Case& c : {
           Case{"{ \"format\": 1, ", "tune.json: not valid JSON"},
           Case{"[1]", "tune.json: expected an object"},
           Case{Replaced("\"format\": 1", "\"format\": 2"), "tune.json: format: expected 1"},
           Case{Replaced("\"bpm\": 90, ", ""), "tune.json: bpm: missing"},
           Case{Replaced("\"bpm\": 90", "\"bpm\": \"fast\""), "tune.json: bpm: expected a number"},
           Case{Replaced("\"bars\": 4", "\"bars\": 0"), "tune.json: bars: 0 is out of range [1, 256]"},
           Case{Replaced("\"bars\": 4", "\"bars\": 4.5"), "tune.json: bars: expected an integer"},
           Case{Replaced("\"root\": 60", "\"root\": 18446744073709551615"),
                "tune.json: root: 18446744073709551615 is out of range [0, 127]"},
           Case{Replaced("\"dorian\"", "\"lydian\""), "tune.json: scale: 'lydian' is not one of"},
           Case{Replaced("\"seventh\": true", "\"ninth\": true"), "tune.json: progression[1].ninth: unknown field"},
           Case{Replaced("\"degree\": 3", "\"degree\": 7"), "tune.json: progression[1].degree: 7 is out of range"},
           Case{Replaced("\"progression\": [0, {\"degree\": 3, \"seventh\": true}]", "\"progression\": []"),
                "tune.json: progression: expected at least 1 entries"},
           Case{Replaced("\"kickPitch\"", "\"kickPitchh\""), "tune.json: drums.kit.kickPitchh: unknown field"},
           Case{Replaced("\"o.x.\"", "\"o.X.\""), "tune.json: drums.hat: 'X' is not one of x o ."},
           Case{Replaced("\"r.fa\"", "\"r.f9\""), "tune.json: bass.pattern: '9' is not one of"},
           Case{Replaced("\"sine\"", "\"noise\""), "tune.json: bass.instrument.wave: 'noise' is not one of"},
           Case{Replaced("\"sustain\": 0.5", "\"sustain\": 1.5"), "tune.json: bass.instrument.amp.sustain: 1.5 is out"},
           Case{Replaced("\"bass\": {\"instrument\": {\"wave\": \"sine\", \"amp\": {\"attack\": 0.01, \"decay\": 0.2, "
                         "\"sustain\": 0.5, \"release\": 0.1}},",
                         "\"bass\": {"),
                "tune.json: bass.instrument: missing"},
           Case{Replaced("[\"x-x.\"]", "[\"x-x.\", \"\"]"), "tune.json: lead.rhythms[1]: must not be empty"},
           Case{Replaced("\"seed\": 7", "\"seed\": -1"), "tune.json: lead.seed: -1 is out of range"},
           Case{Replaced("\"seed\": 7", "\"seed\": 4294967296"),
                "tune.json: lead.seed: 4294967296 is out of range [0, 4294967295]"},
           Case{Replaced("\"dorian\"", "\"dor\\nian\""), "tune.json: scale: 'dor\\nian' is not one of"},
           Case{Replaced("\"fromBar\": 2", "\"fromBar\": 2, \"high\": 20"), "tune.json: lead.high: 20 is below low"},
       }) {
    SCOPED_TRACE(c.text);
    try {
      ParseSong(c.text, "tune.json");
      // Reached only when ParseSong returns. It does not end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << "read without an error";
    } catch (const SongFileError& e) {
      const std::string message = e.what();
      // rfind with position 0 can match only at the start, so a result of 0 means the message
      // begins with the expected text.
      EXPECT_EQ(message.rfind(c.error, 0), 0u) << message;
      // Matters most for the "dor\\nian" case: the JSON escape becomes a real line break when
      // parsed, and the message must show it as a backslash and an n again.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}
