#include "content/audio/Music.h"

#include <vector>

#include "content/AssetPaths.h"
#include "content/audio/SongFile.h"
#include "engine/audio/Synth.h"

namespace content {

std::filesystem::path MusicDirectory() { return AssetPath("music"); }

engine::Song LoadSong(const std::string& name, const std::filesystem::path& directory) {
  const std::string fileName = name + ".json";
  engine::Song song = LoadSongFile(directory / fileName);
  // The clip is found by the song's name, so a copied file left unrenamed would shadow a track.
  if (song.name != name) throw SongFileError(fileName + ": name: '" + song.name + "' does not match the file name");
  return song;
}

void AddMusicTo(engine::ClipLibrary& library, const std::filesystem::path& directory) {
  // Every file is read (and so checked) each time, before any is added, so a bad one leaves
  // the library as it was; tracks already held keep their clip and whatever it has rendered.
  std::vector<engine::Song> songs;
  for (const char* name : kMusicTracks) songs.push_back(LoadSong(name, directory));
  for (const engine::Song& song : songs) {
    if (!library.Get(song.name)) library.Add(engine::Synth::SongClip(song));
  }
}

bool HoldsMusic(const engine::ClipLibrary& library) {
  for (const char* name : kMusicTracks) {
    if (!library.Get(name)) return false;
  }
  return true;
}

}  // namespace content
