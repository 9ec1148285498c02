#include "engine/device/RandomSource.h"

namespace engine {

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Reject the top sliver of draws that would make the low values more likely.
  const std::uint64_t draws = std::uint64_t{1} << 32;
  const std::uint64_t limit = draws - draws % span;
  std::uint64_t value;
  do {
    value = engine_();
  } while (value >= limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(value % span));
}

}  // namespace engine
