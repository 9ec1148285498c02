/*
 * Loads the shipped build settings and then a series of broken ones, checking that the loader's
 * error names both the file and the field at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/AssetPaths.h"
#include "content/settings/BuildSettings.h"

namespace {

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(path) << text;
  return path;
}

TEST(BuildSettingsTest, TheShippedFileLoads) {
  auto s = content::LoadBuildSettings(content::AssetPath("build_settings.json"));
  EXPECT_FALSE(s.notice.empty());
  // rfind from position 0 can match only at the very start, so a result of 0 means the address
  // begins with the scheme.
  EXPECT_EQ(s.storePageAddress.rfind("https://", 0), 0u);
  EXPECT_FALSE(s.androidBannerId.empty());
}

TEST(BuildSettingsTest, BadFilesAreRejectedWithTheFileAndFieldNamed) {
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {"not json", "is not a JSON object"},
      {R"({"addresses":{}})", "notice"},
      {R"({"notice":"n","addresses":{"privacyPolicy":"file:///etc/passwd"}})", "addresses.privacyPolicy"},
      {R"({"notice":"n","addresses":{"privacyPolicy":"https://a","storePage":"https://a","moreGames":"https://a",
           "facebook":"https://a","linkedin":"https://a"},"ads":{"enabled":"yes"}})",
       "ads.enabled"},
  };
  for (auto& c : cases) {
    // The cases share one file name; opening it for writing empties it, so the previous text is
    // gone.
    auto path = WriteTemp("bad_build_settings.json", c.text);
    try {
      content::LoadBuildSettings(path);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const content::BuildSettingsError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(path.string()), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg;
    }
  }
  EXPECT_THROW(content::LoadBuildSettings("/nonexistent/build_settings.json"), content::BuildSettingsError);
}

}  // namespace
