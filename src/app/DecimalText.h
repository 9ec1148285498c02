// Reads a decimal number written as the scripts and the command line write them: an optional
// '-', digits with an optional point, an optional exponent; nothing before or after it. The
// whole text must be the number. One reader for every build: the web build's standard library
// has no floating-point std::from_chars.
#pragma once

#include <string_view>

namespace app {

// True with `out` set when `text` is such a number and fits a double.
bool ParseDecimal(std::string_view text, double& out);

}  // namespace app
