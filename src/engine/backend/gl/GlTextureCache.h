#pragma once
// GlTextureCache: GL textures for texture assets (uploaded lazily, once per version), render
// targets with their framebuffers, the font atlas pages, and a white texture for untextured
// draws. Entries of textures nobody holds any more are dropped.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/gl/GlHandle.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"

namespace engine::gl {

struct GlTextureEntry {
  std::weak_ptr<Texture> owner;
  GlTexture texture;
  GlFramebuffer framebuffer;  // render targets only
  GlRenderbuffer depth;
  uint32_t version = 0;
  int width = 0, height = 0;
  long long drawnFrame = -1;  // render targets: the renderer's frame that last drew a picture in it
};

class GlTextureCache {
 public:
  GlTextureCache();
  // The texture to sample (render targets: their colour buffer). White for none.
  GLuint Get(const Texture* texture, const TexturePtr& owner);
  GLuint Get(const TexturePtr& texture) { return Get(texture.get(), texture); }
  // A render target's framebuffer, (re)made at the texture's current size.
  GlTextureEntry& Target(const TexturePtr& texture);
  GLuint white() const { return white_.get(); }
  // The GL texture of a font page, refreshed when the atlas changed.
  GLuint FontPage(const FontAtlas& atlas, int page);
  void Collect();

 private:
  std::unordered_map<uint64_t, GlTextureEntry> entries_;
  GlTexture white_;
  struct FontPageEntry {
    GlTexture texture;
    uint32_t version = 0;
  };
  std::vector<FontPageEntry> fontPages_;
  uint64_t atlasUid_ = 0;
  uint32_t atlasGeneration_ = 0;
};

}  // namespace engine::gl
