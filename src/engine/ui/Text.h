#pragma once
// Text: a run of text laid out in its rectangle.
//
// - fontSize is in canvas units; the renderer rasterises it at the window's scale, so text is
//   sharp at every window size.
// - alignH / alignV place the lines in the rectangle; with wrap on, lines break at spaces to
//   fit its width (MeasureText in engine/render/Fonts.h measures exactly as it is drawn).
#include <optional>
#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  FontId font = FontId::Regular;
  float fontSize = 14.0f;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  std::optional<UiShadow> shadow;  // as UiShadow (offset y down), in canvas units
};

}  // namespace engine
