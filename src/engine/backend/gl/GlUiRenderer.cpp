/*
 * Turns UI draw lists into textured quads and draws them over the default framebuffer in as few
 * calls as their order allows. Draw walks the commands first, and AddRect and AddText build quads
 * that Push appends to shared vertex, index and batch arrays. Only then are the arrays uploaded
 * and the batches drawn, with textures fetched from the cache at that point. The current clip and
 * the white texel position are members that Draw sets before the quads are built. Sizes in the
 * commands are multiplied by scale, so quads are in pixels with y pointing down.
 */
#include "engine/backend/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/constants.hpp>

#include "engine/backend/gl/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine::gl {

namespace {
// Stored in params.w of each vertex. Push compares them exactly, which works because the values
// are copied and never computed.
constexpr float kModeShape = 0.0f, kModeShadow = 1.0f, kModePlain = 2.0f;
}

GlUiRenderer::GlUiRenderer(GlTextureCache& textures) : textures_(textures) {
  vao_ = MakeVertexArray();
  vertexBuffer_ = MakeBuffer();
  indexBuffer_ = MakeBuffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  // The element buffer binding belongs to the vertex array, so Draw gets it back by binding vao_
  // alone. The GL_ARRAY_BUFFER binding does not, and Draw binds it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
  const GLsizei s = sizeof(Vertex);
  auto attr = [&](GLuint i, GLint n, GLenum type, GLboolean norm, size_t off) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, type, norm, s, (void*)off);
  };
  attr(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attr(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
  // Normalised bytes: 255 arrives in the shader as 1.0.
  attr(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
  attr(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, outline));
  attr(4, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
  attr(5, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, half));
  attr(6, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, params));
  attr(7, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, fill));
  glBindVertexArray(0);
}

// Compiled when first used: a screen without soft shadows or a ring never pays for theirs.
GlProgram& GlUiRenderer::Program(Variant v) {
  // Both tables are indexed by Variant, so their order must follow the enum.
  static const char* const names[kVariantCount] = {"ui", "ui shape", "ui shadow", "ui radial"};
  static const char* const defines[kVariantCount] = {"", "#define SHAPE 1\n", "#define SHADOW 1\n",
                                                     "#define RADIAL 1\n"};
  GlProgram& p = programs_[v];
  if (!p.id()) {
    p = GlProgram(names[v], shaders::kUiVertex, shaders::kUiFragment, defines[v]);
    p.Use();
    // A uniform stays with its program, so once is enough. Unit 0 matches the glActiveTexture call
    // in Draw.
    p.Set("uTexture", 0);
  }
  return p;
}

// Corners run top left, top right, bottom right, bottom left. Only corners turn about pivot;
// locals keep the unrotated offset from center, so a rotated shape is still described in its own
// axes. The caller fills in half, colours, params and fill.
GlUiRenderer::Quad GlUiRenderer::MakeQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                                          glm::vec2 center, glm::vec2 pivot, float angle) const {
  Quad q;
  glm::vec2 pts[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  glm::vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    q.locals[i] = pts[i] - center;
    // At 90 degrees an offset of (10, 0) becomes (0, 10), which lies below the pivot.
    glm::vec2 d = pts[i] - pivot;
    // y points down, so a positive angle turns clockwise on screen.
    q.corners[i] = angle == 0.0f ? pts[i] : pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    q.uvs[i] = uvs[i];
  }
  return q;
}

// Only the last batch is compared, so quads keep their painting order: one that would match an
// earlier batch still starts a new one if something else came between.
void GlUiRenderer::Push(const TextureKey& key, const Quad& q) {
  Variant v = q.params.w == kModePlain    ? kPlain
              : q.params.w == kModeShadow ? kShadow
              : q.fill.x > 0.5f           ? kRadial
                                          : kShape;
  // scissor_ keeps its old value while clipping is off, so it is compared only for clipped quads.
  if (batches_.empty() || batches_.back().variant != v || !(batches_.back().texture == key) ||
      batches_.back().clipped != clipped_ || (clipped_ && batches_.back().scissor != scissor_))
    batches_.push_back({v, key, clipped_, scissor_, static_cast<uint32_t>(indices_.size()), 0});
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  glm::u8vec4 color = ToColor8(q.color), outline = ToColor8(q.outline);
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({q.corners[i], q.uvs[i], color, outline, q.locals[i], q.half, q.params, q.fill});
  // Indices count from the start of the whole vertex array. With base 8 the two triangles are 8,
  // 9, 10 and 8, 10, 11.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batches_.back().indexCount += 6;
}

void GlUiRenderer::AddRect(const UiRectDraw& d, float scale, FontAtlas& atlas) {
  glm::vec2 min = d.rect.min() * scale, max = d.rect.max() * scale;
  if (max.x <= min.x || max.y <= min.y) return;
  // The pivot is a fraction of the rect: 0.5 on a rect from 100 to 300 gives 200.
  glm::vec2 pivot = min + (max - min) * d.pivot;
  float angle = glm::radians(d.rotation);
  // Capped at half the shorter side, so a 100x40 rect asking for a radius of 30 gets 20.
  float radius = std::min(d.cornerRadius * scale, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  // Untextured shapes sample one white texel of font page 0. Their uvMin and uvMax are equal, so
  // stretching or widening the quad does not change what is read.
  const TextureKey white{0, nullptr, nullptr};

  if (d.shadow && d.shadow->color.a > 0.0f) {
    const UiShadow& s = *d.shadow;
    float blur = std::max(s.blur * scale, 0.5f);
    glm::vec2 smin = min - s.spread * scale + s.offset * scale, smax = max + s.spread * scale + s.offset * scale;
    glm::vec2 center = (smin + smax) * 0.5f;
    glm::vec2 half = (smax - smin) * 0.5f;
    // The corner radius grows with the spread, for example 8 plus 4 gives 12, up to half the
    // shadow's shorter side.
    glm::vec4 params{std::min(radius + s.spread * scale, std::min(half.x, half.y)), blur, 0.0f, kModeShadow};
    // All pieces share the center, half size and pivot of the whole shadow, so together they look
    // like one uncut quad, also when rotated. Pieces without area are dropped.
    auto push = [&](glm::vec2 a, glm::vec2 b) {
      if (b.x <= a.x || b.y <= a.y) return;
      Quad q = MakeQuad(a, b, whiteUv_, whiteUv_, center, pivot, angle);
      q.half = half;
      q.color = s.color;
      q.params = params;
      Push(white, q);
    };
    // Widened by the blur so that the soft edge has room to fade out.
    glm::vec2 qmin = smin - blur, qmax = smax + blur;
    // Under an opaque plain shape the shadow cannot be seen: leave out the part the shape
    // covers (inside its rounded corners), which is most of a button's shadow.
    bool opaque = d.color.a >= 0.999f && !d.sprite && (d.fill.method == UiFillMethod::None || d.fill.amount >= 1.0f);
    // A rounded corner of radius r cuts about 0.293r off each side along its diagonal, so an inset
    // of 0.3r keeps the hole's corners inside the curve: 3 against 2.93 for a radius of 10. The
    // extra pixel stays clear of the anti-aliased edge, and a translucent outline adds its width
    // because the shadow shows through it.
    float inset = radius * 0.3f + 1.0f + (d.outlineColor.a < 0.999f ? d.outlineWidth * scale : 0.0f);
    // The hole is limited to the shadow quad, since an offset can move the shadow partly or wholly
    // away from the shape. If nothing is left of it, the full quad is drawn.
    glm::vec2 hmin = glm::max(min + inset, qmin), hmax = glm::min(max - inset, qmax);
    if (opaque && hmax.x > hmin.x && hmax.y > hmin.y) {
      push(qmin, {qmax.x, hmin.y});              // above the hole
      push({qmin.x, hmax.y}, qmax);              // below
      push({qmin.x, hmin.y}, {hmin.x, hmax.y});  // left
      push({hmax.x, hmin.y}, {qmax.x, hmax.y});  // right
    } else {
      push(qmin, qmax);
    }
  }

  const Sprite* sprite = d.sprite.get();
  if (sprite && sprite->isIcon()) {
    // An icon glyph sized to fit the rect, centred in it.
    glm::vec2 size = max - min;
    int px = atlas.PixelSizeToFit(FontId::Icons, sprite->icon, size.x, size.y);
    Glyph g = atlas.GetGlyph(FontId::Icons, px, sprite->icon);
    // A negative page means there is no glyph picture to draw.
    if (g.page < 0) return;
    // Whole-pixel positions keep the glyph's texels aligned with screen pixels when it is not
    // rotated.
    glm::vec2 gmin = glm::round((min + max) * 0.5f - glm::vec2(g.size) * 0.5f);
    glm::vec2 uv0 = glm::vec2(g.atlasPos) / float(FontAtlas::kPageSize);
    glm::vec2 uv1 = glm::vec2(g.atlasPos + g.size) / float(FontAtlas::kPageSize);
    Quad q = MakeQuad(gmin, gmin + glm::vec2(g.size), uv0, uv1, (min + max) * 0.5f, pivot, angle);
    q.color = d.color;
    q.params = {0, 0, 0, kModePlain};
    Push({g.page, nullptr, nullptr}, q);
    return;
  }

  TextureKey key = white;
  glm::vec2 uvMin = whiteUv_, uvMax = whiteUv_;
  if (sprite && sprite->texture) {
    // Page -1 tells Draw to look in the texture cache and not among the font pages.
    key = {-1, sprite->texture.get(), sprite->texture};
    uvMin = {sprite->uv.x, sprite->uv.y};
    uvMax = {sprite->uv.z, sprite->uv.w};
    // A camera's picture has its first row at the bottom.
    if (sprite->texture->isRenderTarget()) {
      uvMin.y = 1.0f - uvMin.y;
      uvMax.y = 1.0f - uvMax.y;
    }
    // The sprite is fitted inside the rect and centred: a 50x50 sprite in a 200x100 rect gets k =
    // min(4, 2) = 2 and covers 100x100. The shadow, pivot and radius were already taken from the
    // full rect.
    if (d.preserveAspect) {
      glm::vec2 ss = sprite->size(), rs = max - min;
      if (ss.x > 0 && ss.y > 0) {
        float k = std::min(rs.x / ss.x, rs.y / ss.y);
        glm::vec2 fit = ss * k, c = (min + max) * 0.5f;
        min = c - fit * 0.5f;
        max = c + fit * 0.5f;
      }
    }
    if (sprite->sliced()) {
      // Nine quads: corners keep their size, edges stretch one way, the middle both.
      glm::vec2 tex(sprite->texture->width(), sprite->texture->height());
      glm::vec4 b = sprite->border * scale;  // left, top, right, bottom
      glm::vec2 size = max - min;
      // Borders too wide for the rect shrink together. With 20 and 20 in a width of 30, kx is
      // 0.75, each side gets 15, and the empty middle column is skipped below.
      float kx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
      float ky = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
      float xs[4] = {min.x, min.x + b.x * kx, max.x - b.z * kx, max.x};
      float ys[4] = {min.y, min.y + b.y * ky, max.y - b.w * ky, max.y};
      // The coordinates may run backwards, as they do for a render target, so the border steps
      // inwards by the sign of the range.
      float du = (uvMax.x - uvMin.x) >= 0 ? 1.0f : -1.0f, dv = (uvMax.y - uvMin.y) >= 0 ? 1.0f : -1.0f;
      // Texture offsets use the unscaled border: 8 texels of a 64-texel texture are 0.125.
      float us[4] = {uvMin.x, uvMin.x + du * sprite->border.x / tex.x, uvMax.x - du * sprite->border.z / tex.x,
                     uvMax.x};
      float vs[4] = {uvMin.y, uvMin.y + dv * sprite->border.y / tex.y, uvMax.y - dv * sprite->border.w / tex.y,
                     uvMax.y};
      glm::vec2 center = (min + max) * 0.5f;
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
          // The shared pivot makes the nine pieces turn as one panel.
          Quad q = MakeQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, center,
                            pivot, angle);
          q.color = d.color;
          q.params = {0, 0, 0, kModePlain};
          Push(key, q);
        }
      // A sliced sprite is finished here; corner radius, outline and fill play no part in it.
      return;
    }
  }

  // These describe the whole shape even when a fill cuts the quad, so rounded corners and outline
  // stay in place as the amount changes.
  glm::vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
  glm::vec2 qmin = min, qmax = max, qu0 = uvMin, qu1 = uvMax;
  glm::vec4 fill(0.0f);
  float amount = std::clamp(d.fill.amount, 0.0f, 1.0f);
  // An empty fill draws no shape, though its shadow has already been pushed.
  if (d.fill.method != UiFillMethod::None && amount <= 0.0f) return;
  // The quad and its texture range are cut by the same share, so the picture is revealed and not
  // squeezed. A rect from 0 to 200 at 0.25 covers 0 to 50, or 150 to 200 from the right.
  if (d.fill.method == UiFillMethod::Horizontal && amount < 1.0f) {
    float cut = (max.x - min.x) * amount;
    float ucut = (uvMax.x - uvMin.x) * amount;
    if (d.fill.origin == UiFillOrigin::Right) {
      qmin.x = max.x - cut;
      qu0.x = uvMax.x - ucut;
    } else {
      qmax.x = min.x + cut;
      qu1.x = uvMin.x + ucut;
    }
  } else if (d.fill.method == UiFillMethod::Vertical && amount < 1.0f) {
    float cut = (max.y - min.y) * amount;
    float vcut = (uvMax.y - uvMin.y) * amount;
    // Any origin other than Top fills from the bottom edge upwards.
    if (d.fill.origin == UiFillOrigin::Top) {
      qmax.y = min.y + cut;
      qu1.y = uvMin.y + vcut;
    } else {
      qmin.y = max.y - cut;
      qu0.y = uvMax.y - vcut;
    }
  } else if (d.fill.method == UiFillMethod::Radial360 && amount < 1.0f) {
    // Start angles in y-down screen coordinates: bottom, right, top, left.
    const float starts[4] = {glm::half_pi<float>(), 0.0f, -glm::half_pi<float>(), glm::pi<float>()};
    // The leading 1 makes Push choose kRadial. Start angle, amount and turning direction follow,
    // and the clamp keeps the origin inside the table.
    fill = {1.0f, starts[std::clamp(d.fill.origin, 0, 3)], amount, d.fill.clockwise ? 1.0f : -1.0f};
  }
  // Plain shapes get a pixel of margin so their anti-aliased edge is not cut off; a texture
  // would smear into it, so textured quads keep their exact size.
  float margin = key.texture ? 0.0f : 1.0f;
  glm::vec2 m(margin);
  // Only edges lying on the rect's border move out. A rect from 0 to 200 filled to 50 becomes -1
  // to 50, so the cut edge stays exactly where the amount puts it.
  auto grow = [&](glm::vec2 lo, glm::vec2 hi, glm::vec2& a, glm::vec2& b) {
    a = {lo.x <= min.x ? lo.x - m.x : lo.x, lo.y <= min.y ? lo.y - m.y : lo.y};
    b = {hi.x >= max.x ? hi.x + m.x : hi.x, hi.y >= max.y ? hi.y + m.y : hi.y};
  };
  glm::vec2 gmin, gmax;
  grow(qmin, qmax, gmin, gmax);
  Quad q = MakeQuad(gmin, gmax, qu0, qu1, center, pivot, angle);
  q.half = half;
  q.color = d.color;
  q.outline = d.outlineColor;
  q.params = {radius, 0.0f, d.outlineWidth * scale, kModeShape};
  q.fill = fill;
  Push(key, q);
}

void GlUiRenderer::AddText(const UiTextDraw& t, float scale, FontAtlas& atlas) {
  if (!atlas.HasFont(t.font)) return;
  TextStyle style;
  style.font = t.font;
  // Glyphs come in whole pixel sizes of at least 1: size 15 at scale 1.5 is 22.5 and rounds to 23.
  style.pixelSize = std::max(1, int(std::lround(t.size * scale)));
  style.alignH = t.alignH;
  style.alignV = t.alignV;
  style.wrap = t.wrap;
  style.lineSpacing = t.lineSpacing;
  // Laid out once in pixels; the shadow and the text both reuse the result, so their glyphs match.
  TextLayoutResult layout =
      LayoutText(atlas, t.text, style, t.rect.min() * scale, glm::vec2(t.rect.w, t.rect.h) * scale);
  auto emit = [&](glm::vec2 offset, const glm::vec4& color) {
    for (const PlacedGlyph& pg : layout.glyphs) {
      const Glyph& g = pg.glyph;
      glm::vec2 p = pg.position + offset;
      glm::vec2 uv0 = glm::vec2(g.atlasPos) / float(FontAtlas::kPageSize);
      glm::vec2 uv1 = glm::vec2(g.atlasPos + g.size) / float(FontAtlas::kPageSize);
      Quad q = MakeQuad(p, p + glm::vec2(g.size), uv0, uv1, p, p, 0.0f);
      q.color = color;
      q.params = {0, 0, 0, kModePlain};
      Push({g.page, nullptr, nullptr}, q);
    }
  };
  // Pushed before the text so that the text covers it. Rounding the offset moves the shadow by
  // whole pixels.
  if (t.shadow && t.shadow->color.a > 0.0f) emit(glm::round(t.shadow->offset * scale), t.shadow->color);
  emit(glm::vec2(0.0f), t.color);
}

// Starts at command firstCommand of list firstList and runs to the end of the last list. Lists
// after the first start at command 0.
void GlUiRenderer::Draw(const std::vector<const UiDrawList*>& lists, size_t firstList, size_t firstCommand,
                        glm::ivec2 drawable, float scale, FontAtlas& atlas, RenderStats& stats) {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // Must be set before any AddRect call, which copies it into the quads.
  whiteUv_ = atlas.whitePixel() / float(FontAtlas::kPageSize);
  for (size_t l = firstList; l < lists.size(); ++l) {
    const auto& commands = lists[l]->commands();
    for (size_t i = l == firstList ? firstCommand : 0; i < commands.size(); ++i) {
      const UiDrawCommand& c = commands[i];
      clipped_ = c.clip.has_value();
      if (clipped_) {
        const UiRect& r = *c.clip;
        // Rounded outwards, so a pixel partly inside the clip is kept.
        int x0 = int(std::floor(r.x * scale)), y0 = int(std::floor(r.y * scale));
        int x1 = int(std::ceil((r.x + r.w) * scale)), y1 = int(std::ceil((r.y + r.h) * scale));
        // GL measures the scissor from the bottom: with a drawable 1080 high, a clip from y 100 to
        // 300 becomes y 780, height 200. Negative sizes are a GL error, hence the clamp to 0.
        scissor_ = {x0, drawable.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      }
      if (auto* r = std::get_if<UiRectDraw>(&c.draw))
        AddRect(*r, scale, atlas);
      else if (auto* t = std::get_if<UiTextDraw>(&c.draw))
        AddText(*t, scale, atlas);
    }
  }
  // With nothing to draw, the GL state is left as it was.
  if (batches_.empty()) return;

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour is mixed by the source alpha, while alpha itself accumulates: 0.5 over 0.5 gives 0.75
  // and not 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  int program = -1;
  GlProgram* current = nullptr;
  int coverage = -1;
  for (const Batch& b : batches_) {
    if (b.variant != program) {
      program = b.variant;
      // uScreen and uCoverage are held per program, so the size is set on each switch and coverage
      // = -1 forces the other to be sent again.
      current = &Program(b.variant);
      current->Use();
      current->Set("uScreen", glm::vec2(drawable));
      coverage = -1;
    }
    const bool fontPage = b.texture.fontPage >= 0;
    GLuint tex =
        fontPage ? textures_.FontPage(atlas, b.texture.fontPage) : textures_.Get(b.texture.texture, b.texture.owner);
    // Bound after the lookup, because an upload inside the cache can bind another texture. A
    // render target remade there ends with framebuffer 0 bound, so drawing still goes to the
    // screen.
    glBindTexture(GL_TEXTURE_2D, tex);
    if (int(fontPage) != coverage) {
      coverage = int(fontPage);
      current->Set("uCoverage", coverage);
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.scissor.x, b.scissor.y, b.scissor.z, b.scissor.w);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The offset is in bytes: firstIndex 12 means 48.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   (void*)(size_t(b.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
    ++stats.uiDrawCalls;
  }
  // A scissor left on would also limit later clears and draws. Depth testing and culling stay off,
  // so a pass that needs them enables them itself.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine::gl
