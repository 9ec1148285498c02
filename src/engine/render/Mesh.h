#pragma once
// Mesh: triangles with positions, normals, uvs and vertex colours; plain CPU data.
// A mesh is an asset shared by every renderer that shows it (std::shared_ptr<Mesh>); the GL
// backend uploads it once per version and shares the upload.
//
// - Build one with the generators of Primitives.h, or fill vertices/indices yourself and call
//   RecalculateBounds() (and RecalculateNormals() if you left the normals out).
// - After editing the data of a mesh that is already on screen call MarkChanged().
// - Append() merges meshes into one (with a placement and a tint): many small parts of one
//   material drawn in a single call.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  // The axis-aligned box around this box placed by `m`.
  Bounds Transformed(const glm::mat4& m) const;
};

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::u8vec4 color{255, 255, 255, 255};
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from the front

  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const { return indices.size() / 3; }

  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
  void RecalculateNormals();
  // Flat shading: every triangle gets its own three vertices with the face normal.
  void Flatten();
  // Paints every vertex (multiplies with the material colour when drawn).
  void SetColor(const glm::vec4& color);
  // Appends `other` placed by `m`, its vertex colours multiplied by `tint`.
  void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f), const glm::vec4& tint = glm::vec4(1.0f));
  void Transform(const glm::mat4& m);

  // Identity for GPU caches, and a counter bumped by every change of the data.
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  uint64_t id_;
  uint32_t version_ = 0;
  Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

glm::u8vec4 ToColor8(const glm::vec4& c);

}  // namespace engine
