#pragma once
// Reverb: a small Schroeder-style room (four damped combs into two all-passes). Process()
// returns the wet signal only.
#include <array>
#include <cstddef>
#include <cstddef>
#include <vector>

namespace engine {

class Reverb {
 public:
  // `size` 0..1 sets the decay (bigger rooms ring longer); `damping` 0..1 darkens the tail.
  Reverb(float sampleRate, float size = 0.7f, float damping = 0.4f);
  float Process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  std::array<Comb, 4> combs_;
  std::array<AllPass, 2> allPasses_;
  float feedback_;
  float damping_;
};

}  // namespace engine
