#pragma once
// Codepoints of the Font Awesome 4.7 glyphs the engine and the game use as icons.
// Use them with Sprite::Icon() or as text in the icon font (UTF-8 of the codepoint).
#include <cstdint>

namespace engine::icons {

constexpr uint32_t Music = 0xf001;
constexpr uint32_t Search = 0xf002;
constexpr uint32_t Star = 0xf005;
constexpr uint32_t Check = 0xf00c;
constexpr uint32_t Times = 0xf00d;
constexpr uint32_t PowerOff = 0xf011;
constexpr uint32_t Cog = 0xf013;
constexpr uint32_t Home = 0xf015;
constexpr uint32_t Road = 0xf018;
constexpr uint32_t Repeat = 0xf01e;
constexpr uint32_t Refresh = 0xf021;
constexpr uint32_t Lock = 0xf023;
constexpr uint32_t VolumeOff = 0xf026;
constexpr uint32_t VolumeUp = 0xf028;
constexpr uint32_t Play = 0xf04b;
constexpr uint32_t Pause = 0xf04c;
constexpr uint32_t StepForward = 0xf051;
constexpr uint32_t ChevronLeft = 0xf053;
constexpr uint32_t ChevronRight = 0xf054;
constexpr uint32_t InfoCircle = 0xf05a;
constexpr uint32_t ArrowLeft = 0xf060;
constexpr uint32_t ArrowRight = 0xf061;
constexpr uint32_t ArrowUp = 0xf062;
constexpr uint32_t ArrowDown = 0xf063;
constexpr uint32_t ShareAlt = 0xf1e0;
constexpr uint32_t Trophy = 0xf091;
constexpr uint32_t SignOut = 0xf08b;
constexpr uint32_t Globe = 0xf0ac;
constexpr uint32_t Lightbulb = 0xf0eb;
constexpr uint32_t Mobile = 0xf10b;
constexpr uint32_t Gamepad = 0xf11b;
constexpr uint32_t Car = 0xf1b9;
constexpr uint32_t PaintBrush = 0xf1fc;
constexpr uint32_t Map = 0xf279;
constexpr uint32_t Tachometer = 0xf0e4;
constexpr uint32_t CircleONotch = 0xf1ce;

}  // namespace engine::icons
