/*
 * Writes the 44-byte RIFF header field by field, then the samples, through two helpers that fix
 * the byte order whatever the machine's own. The sizes come from the sample count, so the header
 * is right in one pass with no seeking back.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>

namespace engine {

namespace {
void Put32(std::ofstream& out, uint32_t v) {
  // Lowest byte first, as RIFF wants: 0x00000124 goes out as 24 01 00 00.
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
}  // namespace

bool WavFile::Write(const std::string& path, AudioClip& clip) {
  const std::vector<int16_t>& pcm = clip.data();
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.frequency());
  const auto bytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
  out.write("RIFF", 4);
  // The RIFF size leaves out its own tag and size field, so 44 - 8 = 36 header bytes count: 100
  // mono samples give 200 + 36 = 236.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace engine
