/*
 * Decides by plain text checks whether an address may be opened: length and characters first, then
 * the scheme, then the first character of the host.
 */
#include "engine/device/WebAddress.h"

#include <cctype>

namespace engine {

// Only the text is lowered, so the prefix must be given in lower case.
static bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsWebAddress(std::string_view address) {
  if (address.size() > kMaxWebAddressLength) return false;
  for (char ch : address) {
    const auto c = static_cast<unsigned char>(ch);
    // The cast to unsigned matters: bytes of 0x80 and up would otherwise be negative where char is
    // signed, and be refused.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  size_t rest;
  if (StartsWithIgnoringCase(address, "https://"))
    rest = 8;
  else if (StartsWithIgnoringCase(address, "http://"))
    rest = 7;
  else
    return false;
  // A host must follow: not empty, not another slash, not straight into a path or query.
  if (rest >= address.size()) return false;
  const char first = address[rest];
  return first != '/' && first != '?' && first != '#' && first != '\\' && first != '@' && first != ':';
}

}  // namespace engine
