#pragma once
// Where the game finds its data files (courses, vehicles, build settings).
#include <filesystem>
#include <string>

namespace content {
// The assets folder: $PARKING_ASSETS when set, else the folder the build was configured with.
std::filesystem::path AssetDir();
std::filesystem::path AssetPath(const std::string& relative);
}  // namespace content
