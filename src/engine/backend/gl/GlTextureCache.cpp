/*
 * Supplies GL texture names for drawing and uploads pixels when the version stored in an entry
 * differs from the source's. Asset textures and render targets share one map keyed by texture id,
 * while font pages sit in a vector indexed by page number. Uploads bind to GL_TEXTURE_2D on the
 * active unit, so a caller binds the returned name itself after the call. A GL context must be
 * current from the constructor on.
 */
#include "engine/backend/gl/GlTextureCache.h"

#include <algorithm>

#include "engine/render/ImageHalfSize.h"

namespace engine::gl {

namespace {

// Works on the texture bound at the moment. Pass mipmapped as false when only level 0 exists: a
// mipmap filter would make such a texture incomplete, and it would not sample its picture.
void ApplySampling(const Texture& t, bool mipmapped) {
  GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = t.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  GLint min = t.filter == TextureFilter::Point      ? GL_NEAREST
              : !mipmapped                          ? GL_LINEAR
              : t.filter == TextureFilter::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                    : GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

// Levels 1 and on of the bound texture, halved on the CPU down to 1x1.
void UploadMipmaps(const Image& base) {
  if (base.width() <= 1 && base.height() <= 1) return;
  Image level = HalfSize(base);
  // The loop ends only at exactly 1x1, so HalfSize has to hold one side at 1 while the other still
  // shrinks. GL expects sizes halved and rounded down: a 5x3 base needs 2x1 and then 1x1.
  for (int i = 1;; ++i) {
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.pixels().data());
    if (level.width() == 1 && level.height() == 1) break;
    level = HalfSize(level);
  }
}

}  // namespace

GlTextureCache::GlTextureCache() {
  white_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, white_.get());
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // GL's default minifying filter expects mipmaps, which this single-level texture lacks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLuint GlTextureCache::Get(const Texture* t, const TexturePtr& owner) {
  if (!t) return white_.get();
  if (t->isRenderTarget()) return Target(owner).texture.get();
  // Up to date: the pixels need not be here (they may have been released after the upload).
  if (auto it = entries_.find(t->id());
      it != entries_.end() && it->second.texture && it->second.version == t->version())
    return it->second.texture.get();
  // With neither a current GL copy nor CPU pixels the draw falls back to white. No version is
  // recorded, so the next call tries again.
  if (t->image().empty()) return white_.get();
  GlTextureEntry& e = entries_[t->id()];
  if (!e.texture) e.texture = MakeTexture();
  e.owner = owner;
  glBindTexture(GL_TEXTURE_2D, e.texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->image().width(), t->image().height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->image().pixels().data());
  // Mipmaps also keep distant ground cheap: without them every sample misses the cache.
  bool mip = t->filter != TextureFilter::Point;
  // Has to run before ReleasePixels below, since the levels are computed from the CPU pixels.
  if (mip) UploadMipmaps(t->image());
  ApplySampling(*t, mip);
  // Recording the version lets the next Get return early, before the empty-image test that a
  // released picture could fail.
  e.version = t->version();
  e.width = t->image().width();
  e.height = t->image().height();
  // The GPU holds the picture now; a painter can make the CPU copy again if it is read.
  t->ReleasePixels();
  return e.texture.get();
}

GlTextureEntry& GlTextureCache::Target(const TexturePtr& t) {
  GlTextureEntry& e = entries_[t->id()];
  // A zero-sized attachment would leave the framebuffer incomplete, so a 0x0 target is made as
  // 1x1.
  int w = std::max(t->width(), 1), h = std::max(t->height(), 1);
  if (!e.framebuffer || e.width != w || e.height != h) {
    e.owner = t;
    e.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, e.texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is allocated for a target, hence no mipmap filter.
    ApplySampling(*t, false);
    e.depth = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    e.framebuffer = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth.get());
    // Leaves the default framebuffer bound, whatever was bound before, so code that draws into the
    // target binds it after this call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    e.width = w;
    e.height = h;
    e.version = t->version();
    // A new buffer holds no picture yet, so no frame counts as having drawn it.
    e.drawnFrame = -1;
  }
  return e;
}

GLuint GlTextureCache::FontPage(const FontAtlas& atlas, int page) {
  if (atlas.uid() != atlasUid_ || atlas.generation() != atlasGeneration_) {
    // A different atlas, or one that started afresh: every page is stale.
    for (auto& p : fontPages_) p.version = 0;
    atlasUid_ = atlas.uid();
    atlasGeneration_ = atlas.generation();
  }
  // page must not be negative. Growing may move the entries, so the reference is taken afterwards.
  if (page >= int(fontPages_.size())) fontPages_.resize(size_t(page) + 1);
  FontPageEntry& e = fontPages_[size_t(page)];
  const FontAtlas::Page& src = atlas.page(page);
  if (!e.texture) {
    e.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, e.texture.get());
    // Null data only reserves storage; the version test below fills it, and later refreshes reuse
    // it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kPageSize, FontAtlas::kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    // One channel of coverage: the UI shader reads it as white with that alpha (uCoverage).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (e.version != src.version) {
    glBindTexture(GL_TEXTURE_2D, e.texture.get());
    // Rows are kPageSize single bytes, without the padding GL's default alignment of 4 could
    // assume.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kPageSize, FontAtlas::kPageSize, GL_RED, GL_UNSIGNED_BYTE,
                    src.pixels.data());
    e.version = src.version;
  }
  return e.texture.get();
}

// Font pages and the white texture are not touched. References returned by Target become invalid
// if their entry is erased here.
void GlTextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace engine::gl
