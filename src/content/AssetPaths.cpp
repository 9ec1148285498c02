/*
 * Chooses the assets folder at run time and builds file paths below it.
 */
#include "content/AssetPaths.h"

#include <cstdlib>
#include <system_error>

namespace content {

std::filesystem::path InstalledAssetDirFor(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  // Drops the file name and its folder: /usr/bin/parking gives /usr/share/parking/assets.
  std::filesystem::path dir = executable.parent_path().parent_path() / "share" / "parking" / "assets";
  std::error_code ec;
  // With the error code, a failed lookup counts as no folder instead of throwing.
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

namespace {

std::filesystem::path RunningBinary() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

}  // namespace

std::filesystem::path AssetDir() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("PARKING_ASSETS"); dir && *dir) return dir;
  // Looked up once: the binary does not move while it runs.
  static const std::filesystem::path installed = InstalledAssetDirFor(RunningBinary());
  if (!installed.empty()) return installed;
  return PARKING_ASSET_DIR;
}

std::filesystem::path AssetPath(const std::string& relative) { return AssetDir() / relative; }

}  // namespace content
