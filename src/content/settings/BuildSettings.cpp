#include "content/settings/BuildSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace content {

namespace {

std::string Text(const nlohmann::json& obj, const char* key, const std::string& where, const std::string& file) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string())
    throw BuildSettingsError(file + ": " + where + key + " must be a text");
  return it->get<std::string>();
}

std::string Address(const nlohmann::json& obj, const char* key, const std::string& file) {
  std::string value = Text(obj, key, "addresses.", file);
  // Addresses are opened in the browser: only web addresses are accepted.
  if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0)
    throw BuildSettingsError(file + ": addresses." + key + " must start with http:// or https://");
  return value;
}

BuildSettings gCurrent;

}  // namespace

BuildSettings LoadBuildSettings(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::ifstream in(path);
  if (!in) throw BuildSettingsError(file + ": cannot be read");
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) throw BuildSettingsError(file + ": is not a JSON object");

  BuildSettings s;
  s.notice = Text(j, "notice", "", file);
  auto addresses = j.find("addresses");
  if (addresses == j.end() || !addresses->is_object()) throw BuildSettingsError(file + ": addresses must be an object");
  s.privacyPolicyAddress = Address(*addresses, "privacyPolicy", file);
  s.storePageAddress = Address(*addresses, "storePage", file);
  s.moreGamesAddress = Address(*addresses, "moreGames", file);
  s.facebookAddress = Address(*addresses, "facebook", file);
  s.linkedinAddress = Address(*addresses, "linkedin", file);
  auto ads = j.find("ads");
  if (ads == j.end() || !ads->is_object()) throw BuildSettingsError(file + ": ads must be an object");
  auto enabled = ads->find("enabled");
  if (enabled == ads->end() || !enabled->is_boolean()) throw BuildSettingsError(file + ": ads.enabled must be true or false");
  s.adsEnabled = enabled->get<bool>();
  s.androidBannerId = Text(*ads, "androidBannerId", "ads.", file);
  s.androidInterstitialId = Text(*ads, "androidInterstitialId", "ads.", file);
  return s;
}

const BuildSettings& CurrentBuildSettings() { return gCurrent; }
void SetCurrentBuildSettings(BuildSettings settings) { gCurrent = std::move(settings); }

}  // namespace content
