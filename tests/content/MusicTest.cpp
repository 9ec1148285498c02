// The game's music: every song file reads, renders to a long seamless loop in which every part
// is heard, and a faulty file is refused with one line naming the file and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AudioChecks.h"
#include "ScratchDir.h"
#include "content/audio/Music.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MelodyWriter.h"
#include "engine/audio/Sequencer.h"
#include "content/audio/SongFile.h"
#include "engine/audio/StandardSounds.h"

using namespace engine;

namespace {

// FNV-1a over the samples' bytes: a change to the reader or the synthesiser that alters a
// single sample of a track shows here.
uint64_t HashOf(const std::vector<int16_t>& pcm) {
  uint64_t h = 1469598103934665603ull;
  for (int16_t s : pcm) {
    // Going through unsigned makes the shift well defined for negative samples, and taking the low
    // byte first keeps the hash independent of the machine's byte order. A sample of -2 becomes
    // 0xfffe and is hashed as 0xfe, then 0xff.
    const auto u = static_cast<uint16_t>(s);
    for (uint8_t byte : {static_cast<uint8_t>(u & 0xff), static_cast<uint8_t>(u >> 8)}) {
      h ^= byte;
      h *= 1099511628211ull;
    }
  }
  return h;
}

// Reads the files again on every call and returns the songs by value, so a test may shorten or
// strip its own copies without affecting another test.
std::vector<Song> AllSongs() {
  std::vector<Song> songs;
  for (const char* name : content::kMusicTracks) songs.push_back(content::LoadSong(name));
  return songs;
}

}  // namespace

class MusicLoopTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicLoopTest, IsALongSeamlessLoopThatNeverClipsOrFallsSilent) {
  ClipLibrary& library = StandardSounds::Shared();
  // Each track's case runs this on the same shared library, so it relies on adding the music again
  // being harmless.
  content::AddMusicTo(library);
  AudioClipPtr clip = library.Load(GetParam());
  const std::vector<int16_t>& pcm = clip->data();
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GE(clip->length(), 16.0f);
  EXPECT_LE(clip->length(), 30.0f);
  const float peak = PeakOf(pcm);
  EXPECT_LE(peak, 0.9f);
  EXPECT_GE(peak, 0.5f);
  const size_t second = 22050;
  // Steps through whole seconds only, and a shorter remainder is left out. With 512129 samples, 23
  // windows are measured and the last 4979 samples are not.
  for (size_t from = 0; from + second <= pcm.size(); from += second) {
    EXPECT_GT(RmsOf(pcm, from, second), 0.03f) << "quiet second at " << from / second << " s";
  }
  ExpectSeamless(pcm);
  EXPECT_GT(clip->generationSeconds(), 0.0);
  // Every track renders to the very samples it was tuned by ear to, to the bit.
  const std::map<std::string, std::pair<size_t, uint64_t>> rendered = {
      {"bright-upbeat", {512129, 0x3781f32471d5d5a1}}, {"relaxed-groove", {441000, 0xebf837434b875401}},
      {"sunny-light", {567000, 0xaa6458cac8d6d753}},   {"night-city", {504000, 0xd4124e2055fc825d}},
      {"night-port", {635040, 0xfe8fe7d6eb142b5f}},    {"evening-downtown", {622588, 0x1b3a3e085817f52e}},
  };
  // Stops here for a track with no entry in the table, since at() below would throw. A new track
  // therefore needs its size and hash added above.
  ASSERT_TRUE(rendered.count(GetParam()));
  EXPECT_EQ(pcm.size(), rendered.at(GetParam()).first);
  // On a mismatch the new hash is printed in hex, the form the table uses.
  EXPECT_EQ(HashOf(pcm), rendered.at(GetParam()).second) << std::hex << HashOf(pcm);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicLoopTest, ::testing::ValuesIn(content::kMusicTracks), [](const auto& info) {
  std::string name = info.param;
  // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "night-city"
  // becomes "night_city".
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

TEST(MelodyWriterTest, EveryTuneStaysOnItsScaleAndPutsChordTonesOnTheBeat) {
  for (const Song& song : AllSongs()) {
    SCOPED_TRACE(song.name);
    const std::vector<NoteEvent> notes = WriteMelody(song);
    // Without a minimum count, a melody with no notes would pass every check in the loop below.
    ASSERT_GT(notes.size(), 20u);
    const auto& steps = ScaleSteps(song.scale);
    int repeats = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
      const NoteEvent& n = notes[i];
      // In C++ the remainder of a negative number is negative, hence the second step. A note 3
      // semitones below the root gives -3, then 9, which is its place in the octave above the
      // root.
      const int pitchClass = ((n.midi - song.root) % 12 + 12) % 12;
      EXPECT_NE(std::find(steps.begin(), steps.end(), pitchClass), steps.end()) << "off the scale at " << n.step;
      EXPECT_GE(n.midi, song.lead.low - 2);
      EXPECT_LE(n.midi, song.lead.high + 2);
      // Every fourth step counts as a beat. Notes between beats may leave the chord but must still
      // be on the scale.
      if (n.step % 4 == 0) {
        EXPECT_TRUE(IsChordTone(ChordAt(song, n.step), NearestDegree(song.root, song.scale, n.midi)))
            << "a beat without a chord tone at " << n.step;
      }
      if (i > 0 && notes[i - 1].midi == n.midi) ++repeats;
    }
    // Fewer than a third of the notes may repeat the one before: of 30 notes, 9 repeats pass and
    // 10 fail.
    EXPECT_LT(repeats * 3, static_cast<int>(notes.size())) << "a tune moves";
  }
}

TEST(SequencerTest, RendersTheSameLoopToTheBitEveryTime) {
  Song song = content::LoadSong(content::kMusicNightPort);
  song.bars = 2;
  // The lead may enter later than the two bars kept here, so it is moved to the start to be part
  // of the comparison.
  song.lead.fromBar = 0;
  const MixBuffer a = Sequencer::Render(song), b = Sequencer::Render(song);
  EXPECT_EQ(a.frames(), SongFrames(song));
  EXPECT_EQ(a.samples(), b.samples());
}

TEST(SequencerTest, WhatRingsPastTheLoopPointIsHeardAtTheTop) {
  // One chord in the last bar only, and nothing else: its release, echo and room must come
  // round to the start, as they would when the loop repeats.
  Song song = content::LoadSong(content::kMusicSunnyLight);
  song.bars = 2;
  song.drums = {};
  song.bass.pattern.clear();
  song.arp.pattern.clear();
  song.lead.rhythms.clear();
  // Bars count from 0, so the chords play in the second bar only. Anything heard in the first bar
  // has wrapped round from the end.
  song.chords.fromBar = 1;
  const MixBuffer mix = Sequencer::Render(song);
  const auto& s = mix.samples();
  float head = 0.0f, middle = 0.0f;
  for (size_t i = 0; i < 2205; ++i) head = std::max(head, std::abs(s[i]));
  // With two bars the midpoint is the bar line. The window stops 2205 samples short of it, clear
  // of the chord's entry, and lies late enough in the bar for the wrapped tail to have faded.
  for (size_t i = s.size() / 2 - 4410; i < s.size() / 2 - 2205; ++i) middle = std::max(middle, std::abs(s[i]));
  EXPECT_GT(head, 0.05f) << "the first 0.1 s carries the last chord's tail";
  EXPECT_LT(middle, 0.02f) << "and the first bar is otherwise quiet";
}

TEST(SequencerTest, EveryPartOfEverySongIsHeard) {
  for (Song song : AllSongs()) {
    SCOPED_TRACE(song.name);
    song.bars = 4;  // four bars have every part but the late-entering lead
    song.lead.fromBar = 0;
    // Each part is measured on its own stem, because in the full mix a silent part would be hidden
    // by the others.
    const Sequencer::Stems stems = Sequencer::RenderStems(song);
    EXPECT_GT(stems.drums.Rms(), 0.05f);
    EXPECT_GT(stems.bass.Rms(), 0.05f);
    EXPECT_GT(stems.chords.Rms(), 0.05f);
    EXPECT_GT(stems.melody.Rms(), 0.05f);
    EXPECT_FALSE(stems.kicks.empty());
  }
}

// A copy of the music folder with one file replaced, for the faults only a folder can show.
class MusicFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ScratchDirFor("parking-music");
    // Leftovers from an interrupted run must go first, as copy() without options fails on a file
    // that already exists.
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(content::MusicDirectory(), dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Turns the outcome into text: the message of a SongFileError, or an empty string on success.
  // Any other exception escapes and fails the test.
  std::string AddError() {
    try {
      content::AddMusicTo(library_, dir_);
    } catch (const content::SongFileError& e) {
      return e.what();
    }
    return "";
  }
  std::filesystem::path dir_;
  ClipLibrary library_;
};

TEST_F(MusicFolderTest, TheFolderAddsEveryTrackOnceAndAddingAgainKeepsTheClips) {
  ASSERT_EQ(AddError(), "");
  EXPECT_TRUE(content::HoldsMusic(library_));
  const AudioClipPtr theme = library_.Get(content::kMusicBrightUpbeat);
  ASSERT_EQ(AddError(), "");
  EXPECT_EQ(library_.clips().size(), std::size(content::kMusicTracks));
  // Compares pointers, so a clip replaced by an identical new one would fail too.
  EXPECT_EQ(library_.Get(content::kMusicBrightUpbeat), theme);
}

TEST_F(MusicFolderTest, AMissingMisnamedOrBrokenFileIsOneLineAndAddsNothing) {
  struct Case {
    const char* what;
    std::string text;  // empty: the file is removed
    std::string error;
  };
  // The text is read once, before the loop deletes the file, so that each faulty version starts
  // from the intact song.
  const std::string nightCity = [&] {
    std::ifstream in(dir_ / "night-city.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = nightCity;
    const size_t at = s.find(from);
    // A fatal ASSERT cannot be used in a lambda that returns a value. If the text is not found,
    // replace() throws for the bad position.
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  for (const Case& c : {
           Case{"missing", "", "night-city.json: cannot be opened"},
           Case{"misnamed", replaced("\"night-city\"", "\"night-port\""),
                "night-city.json: name: 'night-port' does not match the file name"},
           Case{"bad pattern", replaced("\"r-----..r-.f..r.\"", "\"r-----..r-.f..rx\""),
                "night-city.json: bass.pattern: 'x' is not one of r f l o t s a - ."},
       }) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ / "night-city.json");
    if (!c.text.empty()) std::ofstream(dir_ / "night-city.json") << c.text;
    const std::string error = AddError();
    // Matches the start of the message only, so further detail may follow the expected words.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The library is shared by the three cases, so the good files beside the faulty one must not
    // have left a clip in any of them.
    EXPECT_TRUE(library_.clips().empty()) << "a bad folder adds no track";
  }
}
