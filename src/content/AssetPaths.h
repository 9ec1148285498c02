#pragma once
// Where the game finds its data files (courses, vehicles, build settings).
#include <filesystem>
#include <string>

namespace content {
// The assets folder: $PARKING_ASSETS when set; else ../share/parking/assets beside the running
// binary, where `cmake --install` and the package put it; else the folder the build was
// configured with (a binary run from its build folder).
std::filesystem::path AssetDir();
std::filesystem::path AssetPath(const std::string& relative);
// The installed place for a binary at `executable`, when that folder exists.
std::filesystem::path InstalledAssetDirFor(const std::filesystem::path& executable);
}  // namespace content
