#pragma once
// SongFile: reads a Song from its JSON text (the format is in docs/music.md), through the
// content files' one JSON reader.
//
// - ParseSong(text, source) reads one song; `source` names it in messages (the file name).
// - LoadSongFile(path) reads the file and parses it.
// Any fault throws SongFileError (a ContentError) with one line: "<file>: <field>: <problem>",
// e.g. "night-city.json: lead.rhythms[1]: 'y' is not one of x - .". Fields left out keep the
// defaults of Song, SongPart, LeadPart, DrumPart, DrumKit and Instrument.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/ContentError.h"
#include "engine/audio/Song.h"

namespace content {

class SongFileError : public ContentError {
 public:
  using ContentError::ContentError;
};

inline constexpr int kSongFormat = 1;

engine::Song ParseSong(std::string_view text, const std::string& source);
engine::Song LoadSongFile(const std::filesystem::path& file);

}  // namespace content
