#pragma once
// Noise: white noise from a small xorshift generator, so every render of a sound is the
// same to the bit.
#include <cstdint>

namespace engine {

class Noise {
 public:
  // Nearby seeds give unrelated sequences: the seed is scrambled first.
  explicit Noise(uint32_t seed = 1) : state_(Scramble(seed)) {}
  static uint32_t Scramble(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h ? h : 0x9E3779B9u;
  }
  uint32_t NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  float Next() { return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

 private:
  uint32_t state_;
};

}  // namespace engine
