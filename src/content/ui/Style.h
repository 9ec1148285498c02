#pragma once
// Style: the sizes every screen shares. Screens are laid out on a 1280 x 720 reference canvas
// (landscape) that the canvas scales to the window, so a 1920 x 1080 window shows the same
// layout one and a half times as large, with text rasterised at the final size.
//
// Spacing comes in steps of 8; corner radii, text sizes and button heights are fixed here so a
// new screen looks like the old ones without copying numbers around.
#include "engine/render/FontAtlas.h"

namespace content::ui::style {

// The reference canvas.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// Spacing.
inline constexpr float kXs = 4.0f;
inline constexpr float kS = 8.0f;
inline constexpr float kM = 16.0f;
inline constexpr float kL = 24.0f;
inline constexpr float kXl = 32.0f;
inline constexpr float kXxl = 48.0f;
// Distance of side panels and corner buttons from the edge of the screen.
inline constexpr float kEdge = 24.0f;

// Corners.
inline constexpr float kCardRadius = 28.0f;
inline constexpr float kButtonRadius = 18.0f;
inline constexpr float kWellRadius = 14.0f;

// Buttons: the lip is the darker band showing beneath the face.
inline constexpr float kButtonHeight = 72.0f;
inline constexpr float kSmallButtonHeight = 56.0f;
inline constexpr float kLip = 6.0f;
inline constexpr float kRoundButton = 76.0f;  // diameter of an icon-only round button
inline constexpr float kSmallRoundButton = 60.0f;
inline constexpr float kCloseButton = 60.0f;

// Text sizes (pixels on the reference canvas).
inline constexpr float kDisplaySize = 64.0f;  // the game's name on the splash
inline constexpr float kTitleSize = 40.0f;    // a card's title
inline constexpr float kHeadingSize = 30.0f;
inline constexpr float kButtonTextSize = 26.0f;
inline constexpr float kBodySize = 22.0f;
inline constexpr float kCaptionSize = 18.0f;

// Fonts: bold for titles and every button, regular for running text.
inline constexpr engine::FontId kTitleFont = engine::FontId::Bold;
inline constexpr engine::FontId kButtonFont = engine::FontId::Bold;
inline constexpr engine::FontId kBodyFont = engine::FontId::Regular;

// Motion.
inline constexpr float kSlideSeconds = 0.5f;

}  // namespace content::ui::style
