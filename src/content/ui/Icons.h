#pragma once
// The icons of the game's screens: Font Awesome 4.7 codepoints, the engine's set plus the few
// only the game's screens use.
#include <cstdint>

#include "engine/render/IconCodes.h"

namespace content::ui::icons {

using namespace engine::icons;

constexpr uint32_t Bell = 0xf0f3;
constexpr uint32_t BellSlash = 0xf1f6;
constexpr uint32_t Shield = 0xf132;
constexpr uint32_t Facebook = 0xf09a;
constexpr uint32_t Linkedin = 0xf0e1;
constexpr uint32_t SteeringWheel = 0xf1cd;  // the life ring reads as a wheel
constexpr uint32_t Arrows = 0xf047;
constexpr uint32_t FlagCheckered = 0xf11e;
constexpr uint32_t Leaf = 0xf06c;
constexpr uint32_t Bolt = 0xf0e7;
constexpr uint32_t Fire = 0xf06d;
constexpr uint32_t Undo = 0xf0e2;
constexpr uint32_t Eye = 0xf06e;  // show me
constexpr uint32_t Sliders = 0xf1de;
constexpr uint32_t ThLarge = 0xf009;
constexpr uint32_t Heart = 0xf004;
constexpr uint32_t Minus = 0xf068;
constexpr uint32_t Plus = 0xf067;
constexpr uint32_t Keyboard = 0xf11c;
constexpr uint32_t Desktop = 0xf108;
constexpr uint32_t Expand = 0xf065;  // fullscreen

}  // namespace content::ui::icons
