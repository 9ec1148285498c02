#pragma once
// Palette: every colour the game's screens use, in one place. Bright, saturated faces on white
// cards over the 3D scene; each coloured face has a darker "lip" drawn beneath it, which gives
// buttons their pressable, chunky mobile-game look.
#include <cstdint>

#include <glm/vec4.hpp>

namespace content::ui {

// 0xRRGGBB (sRGB) with an alpha.
constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// A button's colours: the face, the lip beneath it and what is written on it.
struct Swatch {
  glm::vec4 face;
  glm::vec4 lip;
  glm::vec4 ink;
};

namespace palette {

// Surfaces.
inline constexpr glm::vec4 Card = Hex(0xFFFFFF);
inline constexpr glm::vec4 CardTint = Hex(0xEEF4FF);      // wells and rows inside a card
inline constexpr glm::vec4 CardLine = Hex(0xD5E1F5);      // hairlines and card outlines
inline constexpr glm::vec4 Scrim = Hex(0x0B1530, 0.55f);  // behind a modal card
inline constexpr glm::vec4 Shadow = Hex(0x0B1530, 0.30f);

// Backdrops of full-screen screens (splash, loading): a deep blue sky.
inline constexpr glm::vec4 SkyTop = Hex(0x1F6FE0);
inline constexpr glm::vec4 SkyBottom = Hex(0x5AAEF5);
inline constexpr glm::vec4 Night = Hex(0x13224A);

// Text.
inline constexpr glm::vec4 Ink = Hex(0x1D2B4F);
inline constexpr glm::vec4 InkSoft = Hex(0x5B6B8C);
inline constexpr glm::vec4 InkOnColour = Hex(0xFFFFFF);

// Button faces.
inline constexpr Swatch Primary{Hex(0x1E88E5), Hex(0x1260B0), Hex(0xFFFFFF)};
inline constexpr Swatch Accent{Hex(0xFFC928), Hex(0xD99A00), Hex(0x3A2A00)};
inline constexpr Swatch Go{Hex(0x34C759), Hex(0x1F9A41), Hex(0xFFFFFF)};
inline constexpr Swatch Stop{Hex(0xFF4D5A), Hex(0xC92E3A), Hex(0xFFFFFF)};
inline constexpr Swatch Warm{Hex(0xFF9F1C), Hex(0xD07A00), Hex(0xFFFFFF)};
inline constexpr Swatch Violet{Hex(0x8C5CF5), Hex(0x6338CC), Hex(0xFFFFFF)};
inline constexpr Swatch Neutral{Hex(0xFFFFFF), Hex(0xC9D6EE), Hex(0x1D2B4F)};
inline constexpr Swatch Off{Hex(0xB8C2D6), Hex(0x8E9AB3), Hex(0xFFFFFF)};

// The four difficulty categories keep one colour each on every screen.
inline constexpr Swatch Beginner = Go;
inline constexpr Swatch Intermediate = Primary;
inline constexpr Swatch Advance = Warm;
inline constexpr Swatch Expert = Stop;

// The highlight ring of a chosen item.
inline constexpr glm::vec4 Highlight = Hex(0xFFC928);

}  // namespace palette

// The colours of category 1 (Beginner) to 4 (Expert); anything else gets the primary colours.
Swatch CategorySwatch(int category);

}  // namespace content::ui
