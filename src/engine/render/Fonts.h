#pragma once
// Fonts: the engine's font atlas as a service, with the three fonts the UI uses: DejaVu Sans
// (regular and bold) for text and Font Awesome 4.7 for icons. Loaded on first use; the app may
// call LoadDefaultFonts() at start-up to stop early with a clear message if one is missing.
//
//   glm::vec2 size = MeasureText(FontId::Bold, 28, "LEVEL 12");   // for layout, headless too
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/render/FontAtlas.h"

namespace engine {

class Fonts : public System {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kIconsPath = "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf";

  static Fonts& Get();

  // Loads the three fonts; false (and `error` naming the file) if one cannot be read.
  bool LoadDefaultFonts(std::string* error = nullptr);
  FontAtlas& atlas();

 private:
  FontAtlas atlas_;
  bool tried_ = false;
};

// Width of the widest line and height of all lines of `text`, in window pixels.
glm::vec2 MeasureText(FontId font, float size, std::string_view text, float wrapWidth = 0.0f, float lineSpacing = 1.0f);

}  // namespace engine
