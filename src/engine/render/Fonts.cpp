/*
 * Keeps one shared font atlas and fills it on first use, so text can be measured without a set-up
 * call. LoadDefaultFonts() and atlas() share the flag tried_: once either has run, atlas() does
 * not load again, even after a failure. MeasureText goes through atlas() and so may trigger the
 * load.
 */
#include "engine/render/Fonts.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/TextLayout.h"
#include "engine/core/Log.h"

namespace engine {

Fonts& Fonts::Get() { return Engine::Get().Service<Fonts>(); }

bool Fonts::LoadDefaultFonts(std::string* error) {
  tried_ = true;
  const std::pair<FontId, const char*> files[] = {
      {FontId::Regular, kRegularPath}, {FontId::Bold, kBoldPath}, {FontId::Icons, kIconsPath}};
  bool ok = true;
  for (auto [id, path] : files) {
    // Fonts already in the atlas are skipped, so a repeated call retries just the failed ones.
    if (atlas_.HasFont(id)) continue;
    if (!atlas_.LoadFontFile(id, path)) {
      // The first failure is the one reported, but the loop goes on to load the other fonts.
      if (error && ok)
        *error = std::string("cannot read font ") + path + " (install fonts-dejavu-core and fonts-font-awesome)";
      ok = false;
    }
  }
  return ok;
}

FontAtlas& Fonts::atlas() {
  if (!tried_) {
    std::string error;
    // Without a font the text is left out; say so once rather than on every draw.
    if (!LoadDefaultFonts(&error)) log::Error("render", "no fonts, so no text: " + error);
  }
  return atlas_;
}

glm::vec2 MeasureText(FontId font, float size, std::string_view text, float wrapWidth, float lineSpacing) {
  return MeasureTextWith(Fonts::Get().atlas(), text, font, int(std::lround(size)), wrapWidth, lineSpacing);
}

}  // namespace engine
