#pragma once
// Where the settings live and how the game opens them.
//
// - DefaultDataDir(folderName): $XDG_DATA_HOME/folderName, or ~/.local/share/folderName when
//   that is unset or not an absolute path; empty when no home folder can be found. The app
//   passes its AppInfo's dataFolderName.
// - OpenSettingsStore(dir): the store for dir/settings.db, creating dir when missing. It never
//   fails: a damaged file is renamed to settings.db.corrupt-YYYYMMDD-HHMMSS and a fresh one
//   started; a folder or file that cannot be written gives an in-memory store (holding what
//   could still be read) that lasts for this run. So does a folder another copy of the game
//   holds (FolderLock): the second copy starts from the first's progress and writes nothing.
//   Each of these is said in one line on stderr.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {

inline constexpr const char* kSettingsFileName = "settings.db";

std::filesystem::path DefaultDataDir(const std::string& folderName);

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::filesystem::path& dir);

}  // namespace engine
