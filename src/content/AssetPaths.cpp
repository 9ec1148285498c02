#include "content/AssetPaths.h"

#include <cstdlib>

namespace content {
std::filesystem::path AssetDir() {
  if (const char* dir = std::getenv("PARKING_ASSETS"); dir && *dir) return dir;
  return PARKING_ASSET_DIR;
}
std::filesystem::path AssetPath(const std::string& relative) { return AssetDir() / relative; }
}  // namespace content
