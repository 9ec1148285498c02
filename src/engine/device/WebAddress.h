#pragma once
// Which addresses the game may hand to the browser: absolute http or https addresses with a
// host, nothing with spaces or control characters. Anything else (file:, javascript:, a bare
// path, an app scheme) is refused, so a bad address in the data can never open a local file
// or run a program.
#include <string_view>

namespace engine {

inline constexpr size_t kMaxWebAddressLength = 2048;

bool IsWebAddress(std::string_view address);

}  // namespace engine
