/*
 * Reads a JSON settings file into a checked BuildSettings and holds the one copy the rest of the
 * program reads. Loading and storing are separate steps: LoadBuildSettings only returns its
 * result, and SetCurrentBuildSettings must be given it. Until then CurrentBuildSettings yields the
 * defaults, with empty texts and ads enabled.
 */
#include "content/settings/BuildSettings.h"

#include <fstream>

#include "content/JsonReader.h"

namespace content {

namespace {

// Messages name the whole path of the file, then the field and what it must be:
// "/.../build_settings.json: addresses.storePage must be a text".
constexpr JsonDialect kSettingsFile{": ", " ", &RaiseAs<BuildSettingsError>};

// Accepts only a JSON string, so a number such as 5 is refused; an empty string passes.
std::string Text(const JsonNode& obj, const char* key) {
  const JsonNode v = obj.Child(key);
  if (!v.IsString()) v.Fail("must be a text");
  return v.value().get<std::string>();
}

std::string Address(const JsonNode& addresses, const char* key) {
  std::string value = Text(addresses, key);
  // Addresses are opened in the browser: only web addresses are accepted.
  if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0)
    addresses.Child(key).Fail("must start with http:// or https://");
  return value;
}

BuildSettings gCurrent;

}  // namespace

BuildSettings LoadBuildSettings(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::ifstream in(path);
  if (!in) throw BuildSettingsError(file + ": cannot be read");
  // With exceptions off, a syntax error gives a discarded value, which the check below reports as
  // a BuildSettingsError like other bad input.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  const JsonNode root(j, file, kSettingsFile);
  if (j.is_discarded() || !root.IsObject()) root.Fail("is not a JSON object");

  BuildSettings s;
  s.notice = Text(root, "notice");
  const JsonNode addresses = root.Child("addresses");
  if (!addresses.IsObject()) addresses.Fail("must be an object");
  s.privacyPolicyAddress = Address(addresses, "privacyPolicy");
  s.storePageAddress = Address(addresses, "storePage");
  s.moreGamesAddress = Address(addresses, "moreGames");
  s.facebookAddress = Address(addresses, "facebook");
  s.linkedinAddress = Address(addresses, "linkedin");
  const JsonNode ads = root.Child("ads");
  if (!ads.IsObject()) ads.Fail("must be an object");
  const JsonNode enabled = ads.Child("enabled");
  if (!enabled.IsBool()) enabled.Fail("must be true or false");
  s.adsEnabled = enabled.value().get<bool>();
  s.androidBannerId = Text(ads, "androidBannerId");
  s.androidInterstitialId = Text(ads, "androidInterstitialId");
  return s;
}

// Returns the shared object itself, so a later SetCurrentBuildSettings shows through references
// already held.
const BuildSettings& CurrentBuildSettings() { return gCurrent; }
void SetCurrentBuildSettings(BuildSettings settings) { gCurrent = std::move(settings); }

}  // namespace content
