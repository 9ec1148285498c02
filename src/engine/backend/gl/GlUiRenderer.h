#pragma once
// GlUiRenderer: draws UI draw lists over the 3D view. Shapes are rounded boxes evaluated per
// pixel from their distance field (edges, outlines, soft shadows and the radial fill cost no
// geometry); text and plain shapes share the font atlas page as texture, so a panel full of
// labels goes out in one draw call. Batches break only on a texture or clip change.
#include <cstdint>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/gl/GlHandle.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/render/UiDrawList.h"

namespace engine {
struct RenderStats;
}

namespace engine::gl {

class GlUiRenderer {
 public:
  explicit GlUiRenderer(GlTextureCache& textures);

  // `scale`: drawable pixels per window pixel. Drawing starts at command `firstCommand` of
  // list `firstList` (what lies under a shape hiding the whole window is left out).
  void Draw(const std::vector<const UiDrawList*>& lists, size_t firstList, size_t firstCommand, glm::ivec2 drawable,
            float scale, FontAtlas& atlas, RenderStats& stats);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 color;
    glm::u8vec4 outline;
    glm::vec2 local;
    glm::vec2 half;
    glm::vec4 params;
    glm::vec4 fill;
  };
  struct TextureKey {
    int fontPage = 0;  // >= 0: a font atlas page
    const Texture* texture = nullptr;
    TexturePtr owner;
    bool operator==(const TextureKey& o) const { return fontPage == o.fontPage && texture == o.texture; }
  };
  enum Variant { kPlain, kShape, kShadow, kRadial, kVariantCount };
  struct Batch {
    Variant variant;
    TextureKey texture;
    bool clipped;
    glm::ivec4 scissor;
    uint32_t firstIndex;
    uint32_t indexCount;
  };
  struct Quad {
    glm::vec2 corners[4];  // drawable pixels: top-left, top-right, bottom-right, bottom-left
    glm::vec2 uvs[4];
    glm::vec2 locals[4];
    glm::vec2 half{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 outline{0.0f};
    glm::vec4 params{0.0f};
    glm::vec4 fill{0.0f};
  };

  GlProgram& Program(Variant v);
  void AddRect(const UiRectDraw& r, float scale, FontAtlas& atlas);
  void AddText(const UiTextDraw& t, float scale, FontAtlas& atlas);
  void Push(const TextureKey& key, const Quad& q);
  // An axis-aligned quad from min to max (drawable pixels), turned about `pivot` by `angle`.
  Quad MakeQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 center, glm::vec2 pivot,
                float angle) const;

  GlTextureCache& textures_;
  GlProgram programs_[kVariantCount];
  GlVertexArray vao_;
  GlBuffer vertexBuffer_, indexBuffer_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  bool clipped_ = false;
  glm::ivec4 scissor_{0};
  glm::vec2 whiteUv_{0.0f};
};

}  // namespace engine::gl
