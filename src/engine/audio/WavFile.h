#pragma once
// WavFile: writes a clip as a 16-bit PCM .wav file, for listening to generated sounds.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
 public:
  // Returns false (and writes nothing useful) when the file cannot be written.
  static bool Write(const std::string& path, AudioClip& clip);
};

}  // namespace engine
