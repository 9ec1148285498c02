/*
 * Edits triangle meshes held as a vertex list and an index list with three indices per triangle:
 * tinting, merging, moving and recomputing normals. RecalculateBounds refreshes the stored box;
 * Append ends with it, and Transform gets it by going through Append. A mesh keeps its id through
 * edits, which are announced with MarkChanged(), while a copy-constructed mesh gets a new id.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}

glm::u8vec4 ToColor8(const glm::vec4& c) {
  // std::lround(clamp(v, 0, 1) * 255) without the library call (meshes are tinted by the
  // thousand while a course builds): from 0 to 255 the difference to the whole part is exact.
  auto q = [](float v) {
    const float x = v > 0.0f ? std::min(v, 1.0f) * 255.0f : 0.0f;  // NaN gives 0, as lround did
    const int whole = static_cast<int>(x);
    return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  // Arvo's method: the new extents are |M| times the old ones.
  glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
  glm::vec3 e = extents();
  glm::vec3 ne(0.0f);
  // glm indexes columns first, so m[j][i] is row i, column j. Extents of (1, 1, 1) turned 45
  // degrees about z become about (1.41, 1.41, 1): the new box encloses the turned one and may be
  // looser than the contents need.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ne[i] += std::fabs(m[j][i]) * e[j];
  return {c - ne, c + ne};
}

Mesh::Mesh() : id_(nextMeshId++) {}
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), id_(nextMeshId++), bounds_(other.bounds_) {}
// Unlike the copy constructor, assignment keeps this mesh's own id_, so the new contents have to
// be announced as a change.
Mesh& Mesh::operator=(const Mesh& other) {
  vertices = other.vertices;
  indices = other.indices;
  bounds_ = other.bounds_;
  MarkChanged();
  return *this;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex, not from zero, keeps the origin out of the box when the mesh lies
  // away from it.
  bounds_.min = bounds_.max = vertices[0].position;
  for (const Vertex& v : vertices) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  for (Vertex& v : vertices) v.normal = glm::vec3(0.0f);
  // The bound leaves out an incomplete triple at the end of the list.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex& a = vertices[indices[i]];
    Vertex& b = vertices[indices[i + 1]];
    Vertex& c = vertices[indices[i + 2]];
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);  // area weighted
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (Vertex& v : vertices) {
    float len = glm::length(v.normal);
    // A vertex used by no triangle, or only by ones without area, has no direction to normalise
    // and points up instead.
    v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0, 1, 0);
  }
  MarkChanged();
}

// Gives each triangle its own three vertices, so that no normal is shared across an edge and the
// faces look flat. A cube with 8 vertices and 36 indices ends up with 36 vertices; vertices no
// triangle uses are dropped.
void Mesh::Flatten() {
  std::vector<Vertex> flat;
  flat.reserve(indices.size());
  std::vector<uint32_t> idx;
  idx.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    float len = glm::length(n);
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    a.normal = b.normal = c.normal = n;
    for (const Vertex& v : {a, b, c}) {
      idx.push_back(static_cast<uint32_t>(flat.size()));
      flat.push_back(v);
    }
  }
  vertices = std::move(flat);
  indices = std::move(idx);
  MarkChanged();
}

void Mesh::SetColor(const glm::vec4& color) {
  glm::u8vec4 c = ToColor8(color);
  for (Vertex& v : vertices) v.color = c;
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
  // needs an invertible m, so no axis may be scaled to 0.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  uint32_t base = static_cast<uint32_t>(vertices.size());
  bool flip = glm::determinant(glm::mat3(m)) < 0.0f;  // a mirroring placement turns faces inside out
  for (Vertex v : other.vertices) {
    v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
    v.normal = glm::normalize(nm * v.normal);
    glm::vec4 c = glm::vec4(v.color) / 255.0f * tint;
    v.color = ToColor8(c);
    vertices.push_back(v);
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    // base moves the indices past the vertices that were already here. In a mirrored placement,
    // triangle 0, 1, 2 is stored as 0, 2, 1, which restores its winding.
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[flip ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[flip ? i + 1 : i + 2]);
  }
  RecalculateBounds();
}

void Mesh::Transform(const glm::mat4& m) {
  // Append reads its source while growing this mesh's lists, so the source has to be a separate
  // copy.
  Mesh copy = *this;
  vertices.clear();
  indices.clear();
  Append(copy, m);
}

}  // namespace engine
