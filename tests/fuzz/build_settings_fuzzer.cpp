// The build settings file: any bytes as build_settings.json. The loader either returns
// settings whose addresses are all web addresses, or throws BuildSettingsError with one line.
#include <cstdlib>
#include <string>

#include "content/settings/BuildSettings.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzScratch.h"

namespace {

bool IsWebAddress(const std::string& a) { return a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const auto file = fuzz::WriteScratchFile("build_settings.json", data, size);
  try {
    const content::BuildSettings s = content::LoadBuildSettings(file);
    for (const std::string* a :
         {&s.privacyPolicyAddress, &s.storePageAddress, &s.moreGamesAddress, &s.facebookAddress, &s.linkedinAddress})
      FUZZ_REQUIRE(IsWebAddress(*a));
  } catch (const content::BuildSettingsError& e) {
    const std::string message = e.what();
    FUZZ_REQUIRE(message.rfind(file.string(), 0) == 0);
    FUZZ_REQUIRE(message.find('\n') == std::string::npos);
  }
  return 0;
}
