#pragma once
// The build settings: the maker's notice, the five web addresses and the ad unit identifiers,
// read at start-up from assets/build_settings.json (documented in docs/build-settings.md).
#include <filesystem>
#include <string>

#include "content/ContentError.h"

namespace content {

struct BuildSettings {
  std::string notice;
  std::string privacyPolicyAddress;
  std::string storePageAddress;
  std::string moreGamesAddress;
  std::string facebookAddress;
  std::string linkedinAddress;
  bool adsEnabled = true;
  std::string androidBannerId;
  std::string androidInterstitialId;
};

// A missing or malformed settings file: the message names the file and the problem.
class BuildSettingsError : public ContentError {
 public:
  using ContentError::ContentError;
};

BuildSettings LoadBuildSettings(const std::filesystem::path& file);
// The settings of this run, loaded once at start-up by the app and read by the game.
const BuildSettings& CurrentBuildSettings();
void SetCurrentBuildSettings(BuildSettings settings);

}  // namespace content
