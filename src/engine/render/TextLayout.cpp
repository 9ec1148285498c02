/*
 * Turns UTF-8 text into lines, then into pixel positions inside a box. BreakLines does the
 * measuring for both LayoutText and MeasureTextWith, so equal font, size and wrap width give equal
 * breaks. Its glyphs, pen positions and codepoints are parallel arrays, and a line is an index
 * range into them.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

struct Line {
  // `end` is excluded: the newline or space that caused a break belongs to no line.
  size_t begin, end;  // into the glyph list
  float width;
};

struct Run {
  std::vector<Glyph> glyphs;
  std::vector<float> x;  // pen position of each glyph within its line
  std::vector<uint32_t> codepoints;
  std::vector<Line> lines;
};

// Breaks into lines and computes each glyph's pen position within its line.
Run BreakLines(FontAtlas& atlas, std::string_view utf8, FontId font, int size, float wrapWidth) {
  Run run;
  run.codepoints = DecodeUtf8(utf8);
  size_t n = run.codepoints.size();
  run.glyphs.resize(n);
  run.x.assign(n, 0.0f);
  // A newline keeps a default glyph; kerning never reads it, since a line's first glyph is not
  // kerned.
  for (size_t i = 0; i < n; ++i)
    if (run.codepoints[i] != '\n') run.glyphs[i] = atlas.GetGlyph(font, size, run.codepoints[i]);

  size_t lineStart = 0;
  float pen = 0.0f;
  size_t lastSpace = SIZE_MAX;
  auto lineWidth = [&](size_t b, size_t e) {
    // Trailing spaces do not count towards the width (they would shift centred text).
    while (e > b && run.codepoints[e - 1] == ' ') --e;
    // Guards the e - 1 lookups below when the line is empty or all spaces.
    if (e == b) return 0.0f;
    return run.x[e - 1] + run.glyphs[e - 1].advance;
  };
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = run.codepoints[i];
    if (cp == '\n') {
      run.lines.push_back({lineStart, i, lineWidth(lineStart, i)});
      lineStart = i + 1;
      pen = 0.0f;
      lastSpace = SIZE_MAX;
      continue;
    }
    if (i > lineStart) pen += atlas.Kerning(font, size, run.glyphs[i - 1], run.glyphs[i]);
    run.x[i] = pen;
    pen += run.glyphs[i].advance;
    if (cp == ' ') {
      lastSpace = i;
      continue;
    }
    // Spaces never reach this test, so they may hang past the edge; a word with no space before it
    // on its line overflows whole. Example without kerning: advances of 10, wrap 50, "aaa bbb".
    // The second b takes the pen to 60, line one ends at the space with width 30, and the shift of
    // 40 leaves that b at 10 and the pen at 20.
    if (wrapWidth > 0.0f && pen > wrapWidth && lastSpace != SIZE_MAX && lastSpace >= lineStart) {
      // Move the word after the last space to a new line.
      run.lines.push_back({lineStart, lastSpace, lineWidth(lineStart, lastSpace)});
      lineStart = lastSpace + 1;
      float shift = run.x[lineStart];
      for (size_t k = lineStart; k <= i; ++k) run.x[k] -= shift;
      pen -= shift;
      lastSpace = SIZE_MAX;
    }
  }
  // Runs for empty text too, so there is at least one line, and a trailing newline adds an empty
  // one.
  run.lines.push_back({lineStart, n, lineWidth(lineStart, n)});
  return run;
}

}  // namespace

TextLayoutResult LayoutText(FontAtlas& atlas, std::string_view utf8, const TextStyle& style, glm::vec2 origin,
                            glm::vec2 boxSize) {
  TextLayoutResult out;
  int size = std::max(1, style.pixelSize);
  Run run = BreakLines(atlas, utf8, style.font, size, style.wrap ? boxSize.x : 0.0f);
  FontMetrics fm = atlas.Metrics(style.font, size);
  float lineHeight = fm.lineHeight * style.lineSpacing;
  out.lineCount = static_cast<int>(run.lines.size());
  float blockHeight = lineHeight * out.lineCount;
  for (const Line& l : run.lines) out.size.x = std::max(out.size.x, l.width);
  out.size.y = blockHeight;

  float top = origin.y;
  if (style.alignV == TextAlignV::Middle) top += (boxSize.y - blockHeight) * 0.5f;
  // A block taller than the box gives a negative offset and starts above the origin.
  if (style.alignV == TextAlignV::Bottom) top += boxSize.y - blockHeight;
  // Centre the glyphs in the line: half of the line spacing above the ascent.
  float lead = (lineHeight - (fm.ascent + fm.descent)) * 0.5f;
  for (size_t li = 0; li < run.lines.size(); ++li) {
    const Line& l = run.lines[li];
    float left = origin.x;
    if (style.alignH == TextAlignH::Center) left += (boxSize.x - l.width) * 0.5f;
    if (style.alignH == TextAlignH::Right) left += boxSize.x - l.width;
    // Rounded from the exact top for each line, so fractional line heights do not add up rounding
    // errors.
    float baseline = std::round(top + lineHeight * li + lead + fm.ascent);
    left = std::round(left);
    for (size_t i = l.begin; i < l.end; ++i) {
      const Glyph& g = run.glyphs[i];
      // Glyphs without a page are skipped here, but their advance is already in the later pen
      // positions.
      if (g.page < 0) continue;
      out.glyphs.push_back({g, {std::round(left + run.x[i]) + g.offset.x, baseline + g.offset.y}});
    }
  }
  return out;
}

glm::vec2 MeasureTextWith(FontAtlas& atlas, std::string_view utf8, FontId font, int pixelSize, float wrapWidth,
                          float lineSpacing) {
  int size = std::max(1, pixelSize);
  Run run = BreakLines(atlas, utf8, font, size, wrapWidth);
  glm::vec2 s(0.0f);
  for (const Line& l : run.lines) s.x = std::max(s.x, l.width);
  s.y = atlas.Metrics(font, size).lineHeight * lineSpacing * float(run.lines.size());
  return s;
}

}  // namespace engine
