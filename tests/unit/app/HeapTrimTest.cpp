// The heap is trimmed when enough has been freed since the last look, counted from the lowest
// free figure seen since the last trim.
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeapTrim.h"

namespace {

constexpr std::size_t MB = 1u << 20;

long ResidentPages() {
  long size = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> size >> resident;
  return resident;
}

TEST(HeapTrimTest, TrimsOnceEnoughIsFreedOverTheLowestSeenSinceTheLastTrim) {
  app::HeapTrim trim;
  struct Look {
    std::size_t freeBytes;
    bool due;
  };
  const Look looks[] = {
      {20 * MB, false},  // the first look sets the mark, however much is free
      {23 * MB, false},  // 3 MB freed: not worth it
      {24 * MB, true},   // 4 MB over the mark
      {26 * MB, false},  // counted from the trim, not from the first look
      {12 * MB, false},  // reused by new allocations: the mark comes down
      {15 * MB, false},  // 3 MB over it
      {16 * MB, true},   // 4 MB over the new, lower mark
      {16 * MB, false},  // a trim leaves the bytes free: no trim again for the same ones
  };
  for (size_t i = 0; i < std::size(looks); ++i) EXPECT_EQ(trim.Due(looks[i].freeBytes), looks[i].due) << "look " << i;
}

// Under the address sanitizer the blocks come from its own allocator, not glibc's heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGlibcHeap = false;
#else
constexpr bool kGlibcHeap = true;
#endif
#else
constexpr bool kGlibcHeap = true;
#endif

TEST(HeapTrimTest, LooksOnlyEveryFewFramesAndTrimsWhatALargeFreeLeft) {
  if (!kGlibcHeap) GTEST_SKIP() << "the sanitizer's allocator holds the blocks";
  app::HeapTrim trim;
  for (int i = 0; i < 3 * app::HeapTrim::kCheckEvery; ++i) EXPECT_FALSE(trim.Frame(0.0));
  // A large block's worth of small ones freed: the next look trims them.
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 2048; ++i) {
    blocks.emplace_back(new char[4096]);
    blocks.back()[0] = char(i);  // touched, so resident
  }
  auto keep = std::make_unique<char[]>(64);  // above them, so they are not the heap's top alone
  blocks.clear();
  const long before = ResidentPages();
  bool trimmed = false;
  for (int i = 0; i < app::HeapTrim::kCheckEvery; ++i) trimmed = trim.Frame(0.0) || trimmed;
#ifdef __GLIBC__
  EXPECT_TRUE(trimmed);
  EXPECT_EQ(trim.trims(), 1);
  EXPECT_LT(ResidentPages(), before - long(4 * MB / 4096)) << "the freed pages are still resident";
  // Slow frames: once kCheckSeconds have passed, the very next frame looks. The blocks made
  // again take the freed place (a look sees it taken), and are freed once more.
  for (int i = 0; i < 2048; ++i) blocks.emplace_back(new char[4096])[0] = char(i);
  const double t = app::HeapTrim::kCheckSeconds;
  EXPECT_FALSE(trim.Frame(2 * t));
  blocks.clear();
  EXPECT_FALSE(trim.Frame(2.5 * t)) << "looked before kCheckSeconds had passed";
  EXPECT_TRUE(trim.Frame(3.5 * t));
  EXPECT_EQ(trim.trims(), 2);
#else
  EXPECT_FALSE(trimmed);
#endif
}

}  // namespace
