#pragma once
// A stored on/off choice. It is kept as the member's name ("ON" or "OFF"), never as a number;
// a text that is neither name matches no member.
#include <string>

namespace game {

enum class Switch { ON = 0, OFF = 1 };

inline const char* SwitchName(Switch s) { return s == Switch::ON ? "ON" : "OFF"; }
inline bool IsOn(const std::string& text) { return text == "ON"; }
inline bool IsOff(const std::string& text) { return text == "OFF"; }

}  // namespace game
