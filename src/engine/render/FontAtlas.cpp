/*
 * Loads TrueType fonts and rasterises their glyphs on demand into shared coverage pages. Both
 * loaders end in Install, which parses the font and clears the atlas. GetGlyph answers from its
 * cache or else reserves a rectangle through Allocate, draws into it and raises the page's
 * version. When the pages are full it calls Reset, so atlas positions returned earlier may no
 * longer hold; generation_ changes whenever that happens. The vectors pages_, shelves_ and
 * shelfTop_ share one index and must grow and clear together.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define ENGINE_FONT_MMAP 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#define ENGINE_FONT_MMAP 0
#endif

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {
// Atomic, so atlases created on different threads still get distinct ids.
std::atomic<uint64_t> nextAtlasUid{1};
constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;
}  // namespace

// The font's bytes: a file mapped read-only (only the tables and outlines glyphs are baked from
// are ever read into memory, and the page cache shares them), or bytes handed over in memory.
struct FontAtlas::FontData {
  std::vector<unsigned char> bytes;
  const unsigned char* data = nullptr;
  size_t size = 0;
  void* mapped = nullptr;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float EmScale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize)); }

  FontData() = default;
  // Copying would unmap the same memory twice and leave data pointing into the other object's
  // bytes.
  FontData(const FontData&) = delete;
  FontData& operator=(const FontData&) = delete;
  ~FontData() {
#if ENGINE_FONT_MMAP
    if (mapped) munmap(mapped, size);
#endif
  }
};

FontAtlas::FontAtlas() : uid_(nextAtlasUid++) { AddPage(); }
FontAtlas::~FontAtlas() = default;

bool FontAtlas::LoadFontFile(FontId font, const std::string& path) {
#if ENGINE_FONT_MMAP
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Starting as failed lets the one check below cover a failed fstat, an empty file and a failed
  // mmap.
  void* mapped = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size > 0)
    mapped = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping holds the file
  if (mapped == MAP_FAILED) return false;
  auto data = std::make_unique<FontData>();
  // From here FontData owns the mapping, and its destructor unmaps it even when Install refuses
  // the font.
  data->mapped = mapped;
  data->data = static_cast<const unsigned char*>(mapped);
  data->size = static_cast<size_t>(st.st_size);
  return Install(font, std::move(data));
#else
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFontData(font, std::move(data));
#endif
}

bool FontAtlas::LoadFontData(FontId font, std::vector<unsigned char> data) {
  auto fd = std::make_unique<FontData>();
  fd->bytes = std::move(data);
  // Taken after the move, because the pointer must refer to the vector that FontData keeps.
  fd->data = fd->bytes.data();
  fd->size = fd->bytes.size();
  return Install(font, std::move(fd));
}

// stb_truetype keeps a pointer to the font bytes in info, so they must live as long as the
// FontData. Moving the unique_ptr leaves them in place.
bool FontAtlas::Install(FontId font, std::unique_ptr<FontData> fd) {
  if (fd->size == 0) return false;
  int offset = stbtt_GetFontOffsetForIndex(fd->data, 0);
  if (offset < 0 || !stbtt_InitFont(&fd->info, fd->data, offset)) return false;
  stbtt_GetFontVMetrics(&fd->info, &fd->ascent, &fd->descent, &fd->lineGap);
  // Reached only once the font has parsed, so a failed load keeps the previous font and its
  // glyphs.
  fonts_[static_cast<int>(font)] = std::move(fd);
  // Glyphs of a replaced font are stale; start the pages afresh.
  Reset();
  return true;
}

bool FontAtlas::HasFont(FontId font) const { return fonts_[static_cast<int>(font)] != nullptr; }

FontMetrics FontAtlas::Metrics(FontId font, int pixelSize) const {
  const FontData* fd = fonts_[static_cast<int>(font)].get();
  if (!fd) return {};
  float s = fd->EmScale(pixelSize);
  FontMetrics m;
  m.ascent = fd->ascent * s;
  // The font's descent is negative below the baseline and becomes a positive distance here. Ascent
  // 800, descent -200 and line gap 90 make a line height of 1090 font units before scaling.
  m.descent = -fd->descent * s;
  m.lineHeight = (fd->ascent - fd->descent + fd->lineGap) * s;
  return m;
}

Glyph FontAtlas::GetGlyph(FontId font, int pixelSize, uint32_t codepoint) {
  // Clamped before the key is built, so size 600 shares the entries of 512 and the size fits its
  // 16 bits.
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t key = (uint64_t(static_cast<int>(font)) << 48) | (uint64_t(pixelSize) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  const FontData* fd = fonts_[static_cast<int>(font)].get();
  if (!fd) return g;
  g.glyphIndex = stbtt_FindGlyphIndex(&fd->info, int(codepoint));
  // Index 0 is the font's missing-glyph shape. It is still measured, drawn and cached, with found
  // left false.
  g.found = g.glyphIndex != 0;
  float s = fd->EmScale(pixelSize);
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&fd->info, g.glyphIndex, &adv, &lsb);
  g.advance = adv * s;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&fd->info, g.glyphIndex, s, s, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  // Blank glyphs such as the space keep their advance but take no room in a page.
  if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&fd->info, g.glyphIndex)) {
    int page;
    glm::ivec2 pos;
    if (!Allocate(w, h, page, pos)) {
      // Out of pages: start afresh; what the current frame still draws is re-rasterised.
      Reset();
      if (!Allocate(w, h, page, pos)) return g;  // larger than a page
    }
    Page& p = pages_[page];
    stbtt_MakeGlyphBitmap(&fd->info, &p.pixels[size_t(pos.y) * kPageSize + pos.x], w, h, kPageSize, s, s, g.glyphIndex);
    // Lets a user of the page see that its pixels have changed since an earlier version.
    ++p.version;
    g.page = page;
    g.atlasPos = pos;
    g.size = {w, h};
    g.offset = {x0, y0};
  }
  // Stored last, since a Reset above would have thrown the entry away.
  glyphs_[key] = g;
  return g;
}

float FontAtlas::Kerning(FontId font, int pixelSize, const Glyph& a, const Glyph& b) const {
  const FontData* fd = fonts_[static_cast<int>(font)].get();
  if (!fd || !a.glyphIndex || !b.glyphIndex) return 0.0f;
  return stbtt_GetGlyphKernAdvance(&fd->info, a.glyphIndex, b.glyphIndex) * fd->EmScale(pixelSize);
}

int FontAtlas::PixelSizeToFit(FontId font, uint32_t codepoint, float w, float h) const {
  const FontData* fd = fonts_[static_cast<int>(font)].get();
  if (!fd || w <= 0 || h <= 0) return 1;
  int x0, y0, x1, y1;
  // Without a usable outline the smaller side of the box serves as the pixel size.
  if (!stbtt_GetCodepointBox(&fd->info, int(codepoint), &x0, &y0, &x1, &y1) || x1 <= x0 || y1 <= y0)
    return std::max(1, int(std::min(w, h)));
  float perPixelSize = fd->EmScale(1000) / 1000.0f;  // pixels per font unit at pixel size 1
  float scale = std::min(w / float(x1 - x0), h / float(y1 - y0));
  // Rounds down so the outline stays within the box. An outline of 700 x 1400 units in a 30 x 30
  // box at 2000 units per em is limited by its height: 30 / 1400 / 0.0005 is 42.86, giving 42.
  return std::clamp(int(std::floor(scale / perPixelSize)), 1, 512);
}

void FontAtlas::AddPage() {
  Page p;
  p.pixels.assign(size_t(kPageSize) * kPageSize, 0);
  // Each page has a block of full coverage in its top left corner.
  for (int y = 0; y < kWhiteBlock; ++y)
    for (int x = 0; x < kWhiteBlock; ++x) p.pixels[size_t(y) * kPageSize + x] = 255;
  p.version = 1;
  pages_.push_back(std::move(p));
  shelves_.emplace_back();
  // Shelves start below the white block and its padding, at row 5, so glyphs never overwrite it.
  shelfTop_.push_back(kWhiteBlock + kPadding);
}

void FontAtlas::Reset() {
  glyphs_.clear();
  uint32_t v = pages_.empty() ? 0 : pages_[0].version;
  pages_.clear();
  shelves_.clear();
  shelfTop_.clear();
  AddPage();
  // Continues the old count, as AddPage has just set it to 1: after version 7 the cleared page is
  // 8 and can't pass for an earlier one.
  pages_[0].version = v + 1;
  ++generation_;
}

bool FontAtlas::Allocate(int w, int h, int& page, glm::ivec2& pos) {
  // Padding goes on the right and bottom only, which is enough to keep neighbours from touching.
  int pw = w + kPadding, ph = h + kPadding;
  if (pw > kPageSize || ph > kPageSize) return false;
  for (size_t pi = 0; pi < pages_.size(); ++pi) {
    // Best shelf: the lowest one tall enough, not much taller than the glyph.
    Shelf* best = nullptr;
    // A padded height of 20 accepts shelves 20 to 32 high; the upper limit stops small glyphs from
    // wasting tall shelves.
    for (Shelf& s : shelves_[pi])
      if (s.height >= ph && s.height <= ph + ph / 2 + 2 && s.x + pw <= kPageSize && (!best || s.height < best->height))
        best = &s;
    if (!best && shelfTop_[pi] + ph <= kPageSize) {
      // The new shelf is exactly as high as this glyph, and later glyphs of similar height fill
      // the rest of its row.
      shelves_[pi].push_back({shelfTop_[pi], ph, 0});
      shelfTop_[pi] += ph;
      best = &shelves_[pi].back();
    }
    if (best) {
      page = int(pi);
      pos = {best->x, best->y};
      best->x += pw;
      return true;
    }
  }
  if (int(pages_.size()) >= kMaxPages) return false;
  AddPage();
  // Tries again with the new page; the page limit above ends the recursion even if the glyph
  // doesn't fit beneath the white block.
  return Allocate(w, h, page, pos);
}

}  // namespace engine
