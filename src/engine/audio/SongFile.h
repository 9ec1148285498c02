#pragma once
// SongFile: reads a Song from its JSON text (the format is in docs/music.md).
//
// - ParseSong(text, source) reads one song; `source` names it in messages (the file name).
// - LoadSongFile(path) reads the file and parses it.
// Any fault throws SongFileError with one line: "<file>: <field>: <problem>", e.g.
// "night-city.json: lead.rhythms[1]: 'y' is not one of x - .". Fields left out keep the
// defaults of Song, SongPart, LeadPart, DrumPart, DrumKit and Instrument.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/Song.h"

namespace engine {

class SongFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kSongFormat = 1;

Song ParseSong(std::string_view text, const std::string& source);
Song LoadSongFile(const std::filesystem::path& file);

}  // namespace engine
