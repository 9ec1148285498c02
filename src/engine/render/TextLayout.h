#pragma once
// TextLayout: places the glyphs of a text run in a box: lines broken at '\n' and, with
// wrapping on, at spaces; each line aligned left, centred or right; the block aligned to the
// top, middle or bottom. Pixel positions are whole pixels so glyphs stay sharp.
// The UI measures with the same code the renderer draws with, so layouts agree.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FontAtlas.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  FontId font = FontId::Regular;
  int pixelSize = 16;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = false;
  float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct PlacedGlyph {
  Glyph glyph;
  glm::vec2 position;  // top-left of the glyph's bitmap
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // only glyphs with pixels
  glm::vec2 size{0.0f};             // widest line x height of all lines
  int lineCount = 0;
};

// Lays the text out in the box at `origin` of `boxSize` (a box width of 0 never wraps).
TextLayoutResult LayoutText(FontAtlas& atlas, std::string_view utf8, const TextStyle& style, glm::vec2 origin,
                            glm::vec2 boxSize);
// Width of the widest line and height of the block, as LayoutText would place it.
glm::vec2 MeasureTextWith(FontAtlas& atlas, std::string_view utf8, FontId font, int pixelSize, float wrapWidth = 0.0f,
                          float lineSpacing = 1.0f);

}  // namespace engine
