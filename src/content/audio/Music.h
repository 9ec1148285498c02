#pragma once
// The game's background music: one song file per track in assets/music (docs/music.md).
//
// - AddMusicTo(library): reads every song and adds it to `library` as a deferred clip, so
//   nothing renders until a track is first needed (or prefetched). The main theme comes first.
//   Every file is read and checked on each call; tracks the library already holds keep their clip.
// - HoldsMusic(library): whether every track is in `library`.
// - Any fault in a file throws SongFileError (SongFile.h) with one line naming the file and the
//   field; a song whose name is not its file's name is one too.
#include <filesystem>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Song.h"

namespace content {

inline constexpr const char* kMusicBrightUpbeat = "bright-upbeat";
inline constexpr const char* kMusicRelaxedGroove = "relaxed-groove";
inline constexpr const char* kMusicSunnyLight = "sunny-light";
inline constexpr const char* kMusicNightCity = "night-city";
inline constexpr const char* kMusicNightPort = "night-port";
inline constexpr const char* kMusicEveningDowntown = "evening-downtown";
// Every track, the main theme first.
inline constexpr const char* kMusicTracks[] = {kMusicBrightUpbeat, kMusicRelaxedGroove, kMusicSunnyLight,
                                               kMusicNightCity,    kMusicNightPort,     kMusicEveningDowntown};

std::filesystem::path MusicDirectory();
engine::Song LoadSong(const std::string& name, const std::filesystem::path& directory = MusicDirectory());
void AddMusicTo(engine::ClipLibrary& library, const std::filesystem::path& directory = MusicDirectory());
bool HoldsMusic(const engine::ClipLibrary& library);

}  // namespace content
