#pragma once
// A loader's message names what it read, and what it read may hold line breaks or other control
// characters (a JSON text can carry any of them escaped). Such a message must still be one line
// on the terminal, so those characters are written as escapes: \n, \r, \t, \xNN.
#include <string>
#include <string_view>

namespace content {

std::string OneLineMessage(std::string_view message);

}  // namespace content
