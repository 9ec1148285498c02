#pragma once
// FontAtlas: TrueType fonts rasterised on demand into 8-bit coverage pages, at exactly the pixel
// size asked for, so text is crisp at any window size. Pure CPU work (stb_truetype): the UI can
// measure text headless, and the GL backend uploads the pages that changed.
//
// Each page also holds a small block of solid pixels (whitePixel()), so untextured UI shapes and
// text share one texture and draw in one batch.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class FontId : uint8_t { Regular = 0, Bold = 1, Icons = 2 };
constexpr int kFontCount = 3;

struct Glyph {
  int page = -1;           // -1: nothing to draw (a space)
  glm::ivec2 atlasPos{0};  // top-left of the bitmap in its page
  glm::ivec2 size{0};      // bitmap size in pixels
  glm::ivec2 offset{0};    // bitmap top-left relative to the pen on the baseline (y down)
  float advance = 0.0f;    // pen advance in pixels
  int glyphIndex = 0;      // for kerning
  bool found = false;      // the font has this codepoint
};

struct FontMetrics {
  float ascent = 0.0f;   // above the baseline, positive
  float descent = 0.0f;  // below the baseline, positive
  float lineHeight = 0.0f;
};

class FontAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 6;

  struct Page {
    std::vector<uint8_t> pixels;  // kPageSize * kPageSize coverage values
    uint32_t version = 0;         // bumped whenever glyphs are added
  };

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The file is mapped, not copied: keep it in place while the atlas lives.
  bool LoadFontFile(FontId font, const std::string& path);
  bool LoadFontData(FontId font, std::vector<unsigned char> data);
  bool HasFont(FontId font) const;

  FontMetrics Metrics(FontId font, int pixelSize) const;
  // The glyph of `codepoint` at `pixelSize`, rasterised into a page the first time it is asked.
  Glyph GetGlyph(FontId font, int pixelSize, uint32_t codepoint);
  float Kerning(FontId font, int pixelSize, const Glyph& left, const Glyph& right) const;
  // The largest pixel size at which the glyph's outline fits in w x h pixels (icons).
  int PixelSizeToFit(FontId font, uint32_t codepoint, float w, float h) const;

  int pageCount() const { return static_cast<int>(pages_.size()); }
  const Page& page(int index) const { return pages_[index]; }
  // Centre of a 4x4 block of full coverage on every page.
  glm::vec2 whitePixel() const { return {2.0f, 2.0f}; }
  // Bumped when the atlas ran out of pages and started afresh (every glyph is re-rasterised).
  uint32_t generation() const { return generation_; }
  // Distinguishes one atlas from another one created later at the same address.
  uint64_t uid() const { return uid_; }

 private:
  struct FontData;
  struct Shelf {
    int y, height, x;
  };
  bool Install(FontId font, std::unique_ptr<FontData> data);
  bool Allocate(int w, int h, int& page, glm::ivec2& pos);
  void AddPage();
  void Reset();

  std::unique_ptr<FontData> fonts_[kFontCount];
  std::vector<Page> pages_;
  std::vector<std::vector<Shelf>> shelves_;
  std::vector<int> shelfTop_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  uint32_t generation_ = 0;
  uint64_t uid_;
};

}  // namespace engine
