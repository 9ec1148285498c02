#pragma once
// Checks on rendered 16-bit sound shared by the engine's synthesiser tests and the music tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

inline float PeakOf(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32767.0f;
}

inline float RmsOf(const std::vector<int16_t>& pcm, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += (pcm[i] / 32767.0) * (pcm[i] / 32767.0);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// The step across the loop point compared with the biggest steps just before it: a seamless
// loop jumps there no more than anywhere nearby. (The top of a loop may open with a drum hit,
// whose big steps would hide a cut, so only its first few steps count.)
inline void ExpectSeamless(const std::vector<int16_t>& pcm) {
  const size_t n = pcm.size();
  int nearby = 0;
  for (size_t i = 1; i < 256; ++i) nearby = std::max(nearby, std::abs(pcm[n - i] - pcm[n - i - 1]));
  for (size_t i = 1; i < 4; ++i) nearby = std::max(nearby, std::abs(pcm[i] - pcm[i - 1]));
  const int seam = std::abs(pcm.front() - pcm.back());
  EXPECT_LE(seam, nearby * 3 / 2 + 64) << "loop point jumps by " << seam << ", nearby steps at most " << nearby;
}
