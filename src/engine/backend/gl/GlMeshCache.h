#pragma once
// GlMeshCache: one vertex array per mesh asset, uploaded the first time the mesh is drawn and
// again when its version changes; entries of meshes nobody holds any more are dropped.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/gl/GlHandle.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

struct GlMesh {
  GlVertexArray vao;
  GlBuffer vertices;
  GlBuffer indices;
  GLsizei indexCount = 0;
  uint32_t version = 0;
};

class GlMeshCache {
 public:
  // Binds nothing; returns the upload of `mesh`, creating or refreshing it.
  GlMesh& Get(const MeshPtr& mesh);
  // Forgets meshes whose last owner is gone (call once a frame).
  void Collect();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    GlMesh gl;
  };
  std::unordered_map<uint64_t, Entry> entries_;
};

// Points the per-instance attributes (model matrix at 4..7, normal matrix at 8..10) of the
// bound vertex array at `buffer`, starting at instance `first`.
void BindInstanceAttributes(GLuint buffer, uint32_t first);

}  // namespace engine::gl
