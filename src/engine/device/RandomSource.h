#pragma once
// RandomSource: the game's seeded random draws. The same seed gives the same draws on every
// machine: the generator is the standard's mt19937 (its sequence is fixed by the standard)
// and the mapping to a range is our own, since std::uniform_int_distribution differs
// between standard libraries.
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 5489u) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);

 private:
  std::mt19937 engine_;
};

}  // namespace engine
