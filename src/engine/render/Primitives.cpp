/*
 * Generates vertex and index data for basic shapes. Most generators push a grid of vertices row by
 * row and then let AddQuadGrid stitch it into triangles, so the order of rows and columns decides
 * which way the surface faces. Torus and Tyre only build a profile and hand it to Lathe, while
 * Extrude takes its caps from Triangulate. Shapes that go round an axis repeat their first column
 * at the end, because the same position needs u = 0 and u = 1.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float kTau = glm::two_pi<float>();

struct Face {
  glm::vec3 n, u, v;  // u x v == n, so the grid below winds counter-clockwise seen from outside
};
const Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// Call this right after pushing the grid: it finds the first vertex by counting back from the end
// of the array, so vertices pushed in between would shift every index.
void AddQuadGrid(Mesh& m, int cols, int rows) {
  // Vertices were pushed row by row, (cols + 1) per row, starting at `base`.
  uint32_t base = static_cast<uint32_t>(m.vertices.size()) - (cols + 1) * (rows + 1);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // The corners a, b, c, d go round the cell, with d and c in the next row. For a 1 by 1 grid
      // they are 0, 1, 3, 2, giving triangles 0-1-3 and 0-3-2. The front is the side that column
      // direction x row direction points to.
      uint32_t a = base + j * (cols + 1) + i, b = a + 1, c = a + cols + 2, d = a + cols + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
}

float Dot(const glm::vec3& a, const glm::vec3& b) { return glm::dot(a, b); }

}  // namespace

Mesh Primitives::Box(const glm::vec3& size) {
  Mesh m;
  for (const Face& f : kFaces) {
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 1; ++i) {
        Vertex v;
        // Each face has its own four corners, so edges stay hard. The offsets are -0.5 or +0.5 per
        // axis and are scaled by `size` component by component.
        v.position = (f.n * 0.5f + f.u * (i - 0.5f) + f.v * (j - 0.5f)) * size;
        v.normal = f.n;
        v.uv = {float(i), float(1 - j)};
        m.vertices.push_back(v);
      }
    AddQuadGrid(m, 1, 1);
  }
  m.RecalculateBounds();
  return m;
}

Mesh Primitives::RoundedBox(const glm::vec3& size, float radius, int segments) {
  glm::vec3 h = size * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = std::max(segments, 1);
  // Without a radius the grid points would lie on the inner box, and the normal below would come
  // from normalizing a zero vector.
  if (r <= 0.0f) return Box(size);
  // Grid coordinates along one axis of half-size `half`: the flat middle plus, on each side,
  // the projection of evenly spaced arc angles (each face carries 45 degrees of every edge).
  auto axisCoords = [&](float half) {
    std::vector<float> c;
    float inner = half - r;
    // At k = segments the tangent is 1, so the outermost line lies at -half. With half 1, r 0.2
    // and one segment the coordinates are -1, -0.8, 0.8 and 1.
    for (int k = segments; k >= 1; --k) c.push_back(-inner - r * std::tan(glm::quarter_pi<float>() * k / segments));
    c.push_back(-inner);
    // When the radius uses up the whole half-size there is no flat middle; a second coordinate
    // here would add a column of zero width.
    if (inner > 1e-6f) c.push_back(inner);
    for (int k = 1; k <= segments; ++k) c.push_back(inner + r * std::tan(glm::quarter_pi<float>() * k / segments));
    return c;
  };
  glm::vec3 inner = h - glm::vec3(r);
  Mesh m;
  for (const Face& f : kFaces) {
    // Face axes may point along negative directions, but the sizes picked out with them must be
    // positive.
    glm::vec3 au = glm::abs(f.u), av = glm::abs(f.v), an = glm::abs(f.n);
    std::vector<float> cu = axisCoords(Dot(h, au)), cv = axisCoords(Dot(h, av));
    float hn = Dot(inner, an) + r;
    for (size_t j = 0; j < cv.size(); ++j)
      for (size_t i = 0; i < cu.size(); ++i) {
        glm::vec3 p = f.n * hn + f.u * cu[i] + f.v * cv[j];
        // q is the nearest point of the inner box, which is the box shrunk by r. Pushing out from
        // q by r gives flat faces, round edges and round corners with one formula. Neighbouring
        // faces meet halfway round an edge with equal positions and normals, so the shading shows
        // no seam.
        glm::vec3 q = glm::clamp(p, -inner, inner);
        glm::vec3 n = glm::normalize(p - q);
        Vertex v;
        v.position = q + n * r;
        v.normal = n;
        float su = Dot(h, au), sv = Dot(h, av);
        v.uv = {(Dot(v.position, f.u) / su + 1.0f) * 0.5f, 1.0f - (Dot(v.position, f.v) / sv + 1.0f) * 0.5f};
        m.vertices.push_back(v);
      }
    AddQuadGrid(m, int(cu.size()) - 1, int(cv.size()) - 1);
  }
  m.RecalculateBounds();
  return m;
}

Mesh Primitives::Cylinder(float rb, float rt, float height, int segments, bool caps) {
  segments = std::max(segments, 3);
  Mesh m;
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  // The side normal leans up by the change of radius over the height: a cone of radius 1 and
  // height 1 gets slope 1, a normal tilted 45 degrees.
  float slope = (rb - rt) / std::max(height, 1e-6f);
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= segments; ++i) {
      float a = kTau * i / segments;
      // The angle runs from +x towards -z, so that with rows going up the side faces outward.
      glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
      Vertex v;
      v.position = dir * (j ? rt : rb) + glm::vec3(0, j ? y1 : y0, 0);
      v.normal = glm::normalize(dir + glm::vec3(0, slope, 0));
      v.uv = {float(i) / segments, float(1 - j)};
      m.vertices.push_back(v);
    }
  AddQuadGrid(m, segments, 1);
  if (caps) {
    for (int side = 0; side <= 1; ++side) {
      float r = side ? rt : rb;
      // An end of radius 0, such as a cone's tip, would only give triangles without area.
      if (r <= 0.0f) continue;
      float y = side ? y1 : y0;
      glm::vec3 n(0, side ? 1.0f : -1.0f, 0);
      // The cap has its own rim vertices because its normals differ from those of the side. They
      // follow the centre, so rim point i is center + 1 + i.
      uint32_t center = static_cast<uint32_t>(m.vertices.size());
      m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
      for (int i = 0; i <= segments; ++i) {
        float a = kTau * i / segments;
        Vertex v;
        v.position = {r * std::cos(a), y, -r * std::sin(a)};
        v.normal = n;
        v.uv = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        m.vertices.push_back(v);
      }
      for (int i = 0; i < segments; ++i) {
        uint32_t a = center + 1 + i, b = a + 1;
        // The rim runs counter-clockwise seen from above, so the bottom cap swaps two indices to
        // face down.
        if (side)
          m.indices.insert(m.indices.end(), {center, a, b});
        else
          m.indices.insert(m.indices.end(), {center, b, a});
      }
    }
  }
  m.RecalculateBounds();
  return m;
}

Mesh Primitives::Plane(const glm::vec2& size, int subdivisions, const glm::vec2& uvScale) {
  int n = std::max(subdivisions, 1);
  Mesh m;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float s = float(i) / n, t = float(j) / n;
      Vertex v;
      // Rows run from +z to -z so the grid winds counter-clockwise seen from above.
      v.position = {(s - 0.5f) * size.x, 0.0f, (0.5f - t) * size.y};
      v.normal = {0, 1, 0};
      v.uv = {s * uvScale.x, (1.0f - t) * uvScale.y};  // v = 0 is the image's top row, at -z
      m.vertices.push_back(v);
    }
  AddQuadGrid(m, n, n);
  m.RecalculateBounds();
  return m;
}

Mesh Primitives::Quad(const glm::vec2& size) {
  Mesh m;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i) {
      Vertex v;
      v.position = {(i - 0.5f) * size.x, (j - 0.5f) * size.y, 0.0f};
      v.normal = {0, 0, 1};
      v.uv = {float(i), float(1 - j)};
      m.vertices.push_back(v);
    }
  AddQuadGrid(m, 1, 1);
  m.RecalculateBounds();
  return m;
}

Mesh Primitives::Ring(float innerRadius, float outerRadius, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= segments; ++i) {
      float a = kTau * i / segments;
      // The outer row comes first so that the ring faces up; swapping the rows would turn it over.
      // With an inner radius of 0 the second row collapses into the centre and each cell keeps one
      // triangle with area.
      float r = j ? innerRadius : outerRadius;
      Vertex v;
      v.position = {r * std::cos(a), 0.0f, -r * std::sin(a)};
      v.normal = {0, 1, 0};
      v.uv = {0.5f + 0.5f * v.position.x / outerRadius, 0.5f - 0.5f * v.position.z / outerRadius};
      m.vertices.push_back(v);
    }
  AddQuadGrid(m, segments, 1);
  m.RecalculateBounds();
  return m;
}

Mesh Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  // With a single ring both rows would be poles and the sphere would have no surface.
  rings = std::max(rings, 2);
  Mesh m;
  for (int j = 0; j <= rings; ++j) {
    // Latitude runs from the south pole at -90 degrees to the north pole at +90, so rows go up.
    // Each pole is a whole row of vertices at one position, each with its own u.
    float lat = glm::pi<float>() * (float(j) / rings - 0.5f);
    for (int i = 0; i <= segments; ++i) {
      float lon = kTau * i / segments;
      glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), -std::cos(lat) * std::sin(lon));
      m.vertices.push_back({n * radius, n, {float(i) / segments, 1.0f - float(j) / rings}});
    }
  }
  AddQuadGrid(m, segments, rings);
  m.RecalculateBounds();
  return m;
}

// Sweeps the profile about y, one grid row per profile point. The point order matters: a profile
// running upward faces outward, and the reverse order turns both normals and winding inward. Fewer
// than two points give an empty mesh.
Mesh Primitives::Lathe(const std::vector<glm::vec2>& profile, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  size_t n = profile.size();
  if (n < 2) return m;
  // A closed profile averages its end normals across the joint, so the first and last rows shade
  // alike.
  bool closed = glm::distance(profile.front(), profile.back()) < 1e-5f;
  // Profile normals: the mean of the neighbouring segments' outward normals.
  std::vector<glm::vec2> normals(n);
  float length = 0.0f;
  std::vector<float> along(n, 0.0f);
  for (size_t k = 0; k < n; ++k) {
    glm::vec2 sum(0.0f);
    auto segNormal = [&](size_t a, size_t b) {
      glm::vec2 d = profile[b] - profile[a];
      // Turns the segment a quarter clockwise: going straight up, (0, 1), gives (1, 0), away from
      // the axis. A segment of no length adds nothing, so a point listed twice keeps a hard edge,
      // each copy seeing just one neighbour.
      return glm::length(d) > 1e-8f ? glm::normalize(glm::vec2(d.y, -d.x)) : glm::vec2(0.0f);
    };
    if (k > 0)
      sum += segNormal(k - 1, k);
    else if (closed)
      sum += segNormal(n - 2, n - 1);
    if (k + 1 < n)
      sum += segNormal(k, k + 1);
    else if (closed)
      sum += segNormal(0, 1);
    // Opposite neighbours can cancel out; the fallback avoids normalizing a zero vector.
    normals[k] = glm::length(sum) > 1e-8f ? glm::normalize(sum) : glm::vec2(1, 0);
    if (k > 0) length += glm::distance(profile[k], profile[k - 1]);
    along[k] = length;
  }
  for (size_t k = 0; k < n; ++k)
    for (int i = 0; i <= segments; ++i) {
      float a = kTau * i / segments;
      glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
      Vertex v;
      v.position = dir * profile[k].x + glm::vec3(0, profile[k].y, 0);
      v.normal = glm::normalize(dir * normals[k].x + glm::vec3(0, normals[k].y, 0));
      // v follows the distance along the profile, not the point number: segments of length 1 and 3
      // give v = 1, 0.75 and 0.
      v.uv = {float(i) / segments, length > 0 ? 1.0f - along[k] / length : 0.0f};
      m.vertices.push_back(v);
    }
  AddQuadGrid(m, segments, int(n) - 1);
  m.RecalculateBounds();
  return m;
}

Mesh Primitives::Torus(float majorRadius, float minorRadius, int segments, int sides) {
  sides = std::max(sides, 3);
  std::vector<glm::vec2> profile;
  // Counter-clockwise around the tube's cross-section, so the outward normals point away from it.
  for (int k = 0; k <= sides; ++k) {
    float a = -glm::half_pi<float>() + kTau * k / sides;
    profile.push_back({majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a)});
  }
  // Rounding can leave the full turn slightly off its start; the exact copy makes Lathe treat the
  // profile as closed.
  profile.back() = profile.front();
  return Lathe(profile, segments);
}

Mesh Primitives::Tyre(float radius, float width, float rimRadius, int segments) {
  float hw = width * 0.5f;
  // Limited by the width and by half the sidewall's height: width 0.2, radius 0.3 and rim 0.2 give
  // 0.05, not 0.06. Two shoulders take at most 60% of the width, which leaves a flat tread between
  // them.
  float shoulder = std::min(width * 0.3f, (radius - rimRadius) * 0.5f);
  std::vector<glm::vec2> profile;
  profile.push_back({rimRadius, -hw});
  // Sidewall out to the shoulder, a quarter round onto the tread, across, and back down.
  const int arc = 4;
  for (int k = 0; k <= arc; ++k) {
    float a = glm::half_pi<float>() * k / arc;
    profile.push_back({radius - shoulder + shoulder * std::sin(a), -hw + shoulder - shoulder * std::cos(a)});
  }
  for (int k = 0; k <= arc; ++k) {
    float a = glm::half_pi<float>() * k / arc;
    profile.push_back({radius - shoulder + shoulder * std::cos(a), hw - shoulder + shoulder * std::sin(a)});
  }
  profile.push_back({rimRadius, hw});
  Mesh m = Lathe(profile, segments);
  // Lathed about y; a wheel rolls about x.
  m.Transform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)));
  return m;
}

std::vector<uint32_t> Primitives::Triangulate(const std::vector<glm::vec2>& outline) {
  std::vector<uint32_t> out;
  size_t n = outline.size();
  if (n < 3) return out;
  // The sum is twice the signed area, positive for a counter-clockwise outline: the unit square
  // gives 2.
  float area = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 &a = outline[i], &b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<uint32_t> poly(n);
  // A clockwise outline is walked backwards, so the corner test below works for both windings
  // while the indices still refer to the caller's order.
  for (size_t i = 0; i < n; ++i) poly[i] = static_cast<uint32_t>(area >= 0 ? i : n - 1 - i);
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  size_t guard = 0;
  while (poly.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < poly.size(); ++i) {
      uint32_t ia = poly[(i + poly.size() - 1) % poly.size()], ib = poly[i], ic = poly[(i + 1) % poly.size()];
      glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool ear = true;
      // A corner can be cut off only if no other remaining point lies in its triangle; points on
      // its border count as inside.
      for (uint32_t k : poly) {
        if (k == ia || k == ib || k == ic) continue;
        if (inside(outline[k], a, b, c)) {
          ear = false;
          break;
        }
      }
      if (!ear) continue;
      out.insert(out.end(), {ia, ib, ic});
      poly.erase(poly.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: keep what was found
  }
  // Each cut removes one point, so five points give two cuts plus this last triangle. A loop that
  // stopped early leaves more than three points and adds nothing here.
  if (poly.size() == 3) out.insert(out.end(), {poly[0], poly[1], poly[2]});
  return out;
}

Mesh Primitives::Extrude(const std::vector<glm::vec2>& outlineIn, float depth) {
  Mesh m;
  if (outlineIn.size() < 3) return m;
  std::vector<glm::vec2> outline = outlineIn;
  float area = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The side normals and the winding of caps and sides all assume a counter-clockwise outline.
  if (area < 0) std::reverse(outline.begin(), outline.end());
  glm::vec2 lo = outline[0], hi = outline[0];
  for (auto p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  float hz = depth * 0.5f;
  std::vector<uint32_t> tris = Triangulate(outline);
  for (int side = 0; side <= 1; ++side) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    glm::vec3 n(0, 0, side ? 1.0f : -1.0f);
    for (auto p : outline) {
      glm::vec2 uv = (p - lo) / span;
      m.vertices.push_back({{p.x, p.y, side ? hz : -hz}, n, {uv.x, 1.0f - uv.y}});
    }
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // Both caps share one triangulation; the back one swaps two indices to face -z.
      if (side)
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
      else
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
    }
  }
  float perimeter = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    glm::vec2 d = b - a;
    float len = glm::length(d);
    // A repeated outline point gives an edge without length, which would divide by zero below.
    if (len < 1e-8f) continue;
    glm::vec3 n(d.y / len, -d.x / len, 0.0f);
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    // u is the distance along the outline in model units, so it runs from 0 to 4 around a unit
    // square.
    float u0 = perimeter, u1 = perimeter + len;
    perimeter = u1;
    m.vertices.push_back({{a.x, a.y, -hz}, n, {u0, 1}});
    m.vertices.push_back({{b.x, b.y, -hz}, n, {u1, 1}});
    m.vertices.push_back({{b.x, b.y, hz}, n, {u1, 0}});
    m.vertices.push_back({{a.x, a.y, hz}, n, {u0, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m.RecalculateBounds();
  return m;
}

}  // namespace engine
