// A level list over a progress counter far outside 1..25 (a damaged or hand-edited store):
// it opens with the faces a completed category shows, and reads the counter only as often as
// it has buttons to draw.
#include <limits>

#include "PlayFixture.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiImage.h"
#include "game/levels/LevelsScreenHandler.h"

namespace {

// An in-memory store that counts the reads of the Beginner counter.
class CountingStore : public engine::SettingsStore {
 public:
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
    if (key == game::PreferenceManager::BeginnerLevelsUnlockedKey) ++reads;
    return inner.GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, std::int32_t value) override { inner.SetInt(key, value); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return inner.GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override { inner.SetString(key, value); }
  std::optional<engine::SettingValue> Find(std::string_view key) const override { return inner.Find(key); }
  std::vector<engine::SettingEntry> Entries() const override { return inner.Entries(); }

  engine::MemorySettingsStore inner;
  mutable long long reads = 0;
};

class LevelListStoredCounterTest : public PlayTest {};

TEST_F(LevelListStoredCounterTest, AHugeCounterOpensTheListAtOnceWithEveryLevelOpen) {
  auto owned = std::make_unique<CountingStore>();
  CountingStore& store = *owned;
  engine::SetSettings(std::move(owned));
  for (const int counter : {1000000, std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(counter);
    game::PreferenceManager::SetBeginnerLevelsUnlocked(counter);
    store.reads = 0;
    Press(game::GameScreens::MainScreen, "onlevelCategoryButtonClick", 1);
    Run(0.6f);
    ASSERT_TRUE(Shows(game::GameScreens::BeginnerLevelsScreen));
    ASSERT_LT(store.reads, 100);
    auto& list = *ui().Handler<game::LevelsScreenHandler>(game::GameScreens::BeginnerLevelsScreen);
    for (const auto& button : list.levelButtons)
      EXPECT_EQ(button->GetComponent<engine::UiImage>()->sprite, list.levelUnlockedSprite);
    Press(game::GameScreens::BeginnerLevelsScreen, "onCloseButtonClick");
    Run(0.6f);
  }
}

}  // namespace
