#pragma once
// UTF-8 helpers for text drawing: decode a string into codepoints, encode one codepoint
// (an icon glyph written as text).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Malformed bytes decode as U+FFFD, one per byte, so a bad string still draws something.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(uint32_t codepoint);

}  // namespace engine
