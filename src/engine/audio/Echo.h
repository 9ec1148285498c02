#pragma once
// Echo: a feedback delay with a darkening low-pass in the loop, for leads and arpeggios.
// Process() returns the echoes only (the wet signal); mix them in at the level you want.
#include <cstddef>
#include <vector>

#include "engine/audio/OnePole.h"

namespace engine {

class Echo {
 public:
  Echo(float delaySeconds, float feedback, float sampleRate);
  float Process(float x);

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float feedback_;
  OnePole tone_;
};

}  // namespace engine
