/*
 * Get looks a mesh up by id and uploads it only when its entry is new or its version has moved on,
 * so a repeated call costs one hash lookup. The vertex array holds the per-vertex layout for good,
 * while BindInstanceAttributes points the per-instance slots at a buffer for each use. Collect
 * frees the GL objects of meshes that have expired.
 */
#include "engine/backend/gl/GlMeshCache.h"

#include <cstddef>

#include "engine/render/RenderView.h"

namespace engine::gl {

GlMesh& GlMeshCache::Get(const MeshPtr& mesh) {
  // Map nodes do not move on a rehash, so the returned reference holds until Collect erases the
  // entry.
  Entry& e = entries_[mesh->id()];
  if (!e.gl.vao || e.gl.version != mesh->version()) {
    if (!e.gl.vao) {
      e.mesh = mesh;
      e.gl.vao = MakeVertexArray();
      e.gl.vertices = MakeBuffer();
      e.gl.indices = MakeBuffer();
      glBindVertexArray(e.gl.vao.get());
      glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertices.get());
      // The bound vertex array records this binding, so it must be bound first.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.indices.get());
      const GLsizei stride = sizeof(Vertex);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, color));
      // Divisor 1 steps these once per instance instead of once per vertex.
      for (GLuint a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    } else {
      glBindVertexArray(e.gl.vao.get());
      // Only the array buffer needs rebinding: the index buffer came back with the vertex array.
      glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertices.get());
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    e.gl.indexCount = GLsizei(mesh->indices.size());
    e.gl.version = mesh->version();
    // Unbound so that a later index buffer binding cannot replace this mesh's.
    glBindVertexArray(0);
  }
  return e.gl;
}

void GlMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.mesh.expired() ? entries_.erase(it) : std::next(it);
}

void BindInstanceAttributes(GLuint buffer, uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(InstanceData);
  // The start instance is a byte offset: first = 3 skips three whole InstanceData records.
  const size_t base = size_t(first) * sizeof(InstanceData);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + c * sizeof(glm::vec4)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(8 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)(base + offsetof(InstanceData, normal0) + c * sizeof(glm::vec4)));
}

}  // namespace engine::gl
