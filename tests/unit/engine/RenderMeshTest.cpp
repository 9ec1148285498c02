/*
 * Tests the shape generators and mesh operations by measuring the triangles they return, with no
 * engine or window started. FaceNormal gives a triangle's facing from its index order and Centroid
 * a point on it, so a test can ask whether that facing leads away from the inside. Convex shapes
 * share one parameterised test that measures from the centre of the bounds, while the torus, tyre
 * and L outline use references of their own.
 */
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Left unnormalised: the direction follows the winding and the length is twice the triangle's
// area. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), so area 0.5; swapping two corners flips
// the sign.
glm::vec3 FaceNormal(const Mesh& m, size_t tri) {
  const glm::vec3& a = m.vertices[m.indices[tri * 3]].position;
  const glm::vec3& b = m.vertices[m.indices[tri * 3 + 1]].position;
  const glm::vec3& c = m.vertices[m.indices[tri * 3 + 2]].position;
  return glm::cross(b - a, c - a);
}

glm::vec3 Centroid(const Mesh& m, size_t tri) {
  return (m.vertices[m.indices[tri * 3]].position + m.vertices[m.indices[tri * 3 + 1]].position +
          m.vertices[m.indices[tri * 3 + 2]].position) /
         3.0f;
}

struct ClosedShape {
  std::string name;
  std::function<Mesh()> make;
  glm::vec3 size;  // expected bounds
};

class ClosedShapes : public ::testing::TestWithParam<ClosedShape> {};

// Every closed convex generator: indices in range, unit normals, bounds of the asked size, and
// each triangle wound counter-clockwise seen from outside, agreeing with its vertex normals.
TEST_P(ClosedShapes, AreWoundOutwardsWithMatchingNormalsAndBounds) {
  const ClosedShape& s = GetParam();
  Mesh m = s.make();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // A bad index has to end the test here, as the loops below read vertices through the indices
  // without checking.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  glm::vec3 size = m.bounds().max - m.bounds().min;
  EXPECT_NEAR(size.x, s.size.x, 1e-3f);
  EXPECT_NEAR(size.y, s.size.y, 1e-3f);
  EXPECT_NEAR(size.z, s.size.z, 1e-3f);
  // In a convex shape the centre lies behind every face, so an outward normal has a positive dot
  // product with the line from centre to face.
  glm::vec3 center = m.bounds().center();
  int checked = 0;
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    glm::vec3 n = FaceNormal(m, t);
    if (glm::length(n) < 1e-7f) continue;  // degenerate triangles at poles and tips
    n = glm::normalize(n);
    EXPECT_GT(glm::dot(n, Centroid(m, t) - center), 0.0f) << s.name << " triangle " << t << " faces inwards";
    for (int k = 0; k < 3; ++k)
      EXPECT_GT(glm::dot(n, m.vertices[m.indices[t * 3 + k]].normal), 0.0f) << s.name << " normal disagrees";
    ++checked;
  }
  // Fails a mesh whose triangles were all skipped as degenerate, which would otherwise pass with
  // no facing checked.
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedShapes,
    ::testing::Values(ClosedShape{"box",
                                  [] {
                                    return Primitives::Box({2, 1, 3});
                                  },
                                  {2, 1, 3}},
                      ClosedShape{"rounded box",
                                  [] {
                                    return Primitives::RoundedBox({2, 1, 3}, 0.3f, 3);
                                  },
                                  {2, 1, 3}},
                      ClosedShape{"rounded cube at full radius",
                                  [] {
                                    // A radius of 5 cannot fit a unit cube, where 0.5 is the most
                                    // possible; the result must still measure 1 on each side.
                                    return Primitives::RoundedBox({1, 1, 1}, 5.0f, 4);
                                  },
                                  {1, 1, 1}},
                      ClosedShape{"cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
                      ClosedShape{"cone", [] { return Primitives::Cone(0.5f, 1.0f, 16); }, {1, 1, 1}},
                      ClosedShape{"sphere", [] { return Primitives::Sphere(1.0f, 16, 12); }, {2, 2, 2}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "rounded box"
      // becomes rounded_box.
      std::string n = info.param.name;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(Primitives, PlaneFacesUpAndCoversItsSize) {
  Mesh m = Primitives::Plane({4, 6}, 3);
  EXPECT_EQ(m.vertices.size(), 16u);
  for (size_t t = 0; t < m.triangleCount(); ++t) EXPECT_GT(FaceNormal(m, t).y, 0.0f);
  EXPECT_FLOAT_EQ(m.bounds().max.x - m.bounds().min.x, 4.0f);
  EXPECT_FLOAT_EQ(m.bounds().max.z - m.bounds().min.z, 6.0f);
}

TEST(Primitives, TorusAndTyreFaceAwayFromTheirTube) {
  Mesh torus = Primitives::Torus(1.0f, 0.25f, 24, 10);
  for (size_t t = 0; t < torus.triangleCount(); ++t) {
    glm::vec3 c = Centroid(torus, t);
    // The nearest point on the circle of radius 1 through the middle of the tube; from there,
    // outwards is towards the triangle, even on the side facing the hole.
    glm::vec3 ringPoint = glm::normalize(glm::vec3(c.x, 0, c.z)) * 1.0f;
    glm::vec3 n = FaceNormal(torus, t);
    if (glm::length(n) > 1e-7f) {
      EXPECT_GT(glm::dot(n, c - ringPoint), 0.0f);
    }
  }
  // A tyre rolls about x: its width is along x, its diameter in y and z.
  Mesh tyre = Primitives::Tyre(0.4f, 0.25f, 0.22f, 24);
  glm::vec3 size = tyre.bounds().max - tyre.bounds().min;
  EXPECT_NEAR(size.x, 0.25f, 1e-3f);
  EXPECT_NEAR(size.y, 0.8f, 2e-3f);
  EXPECT_NEAR(size.z, 0.8f, 2e-3f);
  for (size_t t = 0; t < tyre.triangleCount(); ++t) {
    glm::vec3 n = FaceNormal(tyre, t);
    glm::vec3 c = Centroid(tyre, t);
    // Distance from the axle. Flat facets put centroids slightly inside the full radius of 0.4,
    // hence the limit of 0.395 below.
    float r = std::hypot(c.y, c.z);
    // The tread (outermost band) points away from the axle.
    if (glm::length(n) > 1e-7f && r > 0.395f) {
      EXPECT_GT(glm::dot(n, glm::vec3(0, c.y, c.z)), 0.0f);
    }
  }
}

TEST(Primitives, TriangulationOfAConcaveOutlineKeepsItsAreaInEitherWinding) {
  // An L shape: area 3 of a 2x2 square with one unit square cut away.
  std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    auto outline = l;
    if (reversed) std::reverse(outline.begin(), outline.end());
    std::vector<uint32_t> tris = Primitives::Triangulate(outline);
    // A simple outline of n points splits into n - 2 triangles: 6 points, 4 triangles, 12 indices.
    ASSERT_EQ(tris.size(), 12u);
    float area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      // The indices refer to the outline as passed in, so the reversed run looks them up in the
      // reversed copy.
      glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
      float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      EXPECT_GT(cross, 0.0f) << "triangles come out counter-clockwise";
      area += cross * 0.5f;
    }
    EXPECT_NEAR(area, 3.0f, 1e-5f);
  }
}

TEST(Primitives, ExtrudedOutlineHasCapsAndOutwardSides) {
  std::vector<glm::vec2> l = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};  // clockwise on purpose
  Mesh m = Primitives::Extrude(l, 0.5f);
  EXPECT_NEAR(m.bounds().max.z - m.bounds().min.z, 0.5f, 1e-6f);
  float capArea = 0;
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    glm::vec3 n = FaceNormal(m, t);
    glm::vec3 c = Centroid(m, t);
    // The depth is centred on z = 0, so the caps lie at 0.25 and -0.25. A wall triangle has
    // corners at both ends and its centroid falls between: (0.25 + 0.25 - 0.25) / 3 = 0.083.
    if (std::fabs(c.z - 0.25f) < 1e-6f) {
      EXPECT_GT(n.z, 0.0f);
      capArea += glm::length(n) * 0.5f;
    } else if (std::fabs(c.z + 0.25f) < 1e-6f) {
      EXPECT_LT(n.z, 0.0f);
    } else {
      // Side walls point away from the inside of the L: a step from the wall's centre along the
      // normal leaves the outline.
      glm::vec2 p = glm::vec2(c) + glm::normalize(glm::vec2(n)) * 0.05f;
      // The L is the union of a 2x1 and a 1x2 rectangle. At the wall x = 1 above y = 1, an outward
      // normal steps to x = 1.05, outside both; a reversed one steps to 0.95, inside the second.
      bool inside = (p.x > 0 && p.x < 2 && p.y > 0 && p.y < 1) || (p.x > 0 && p.x < 1 && p.y > 0 && p.y < 2);
      EXPECT_FALSE(inside) << "side wall at " << c.x << "," << c.y << " faces inwards";
    }
  }
  EXPECT_NEAR(capArea, 3.0f, 1e-4f);
}

TEST(Mesh, FlattenGivesEveryTriangleItsOwnVerticesWithTheFaceNormal) {
  Mesh m = Primitives::Sphere(1.0f, 8, 6);
  size_t tris = m.triangleCount();
  m.Flatten();
  EXPECT_EQ(m.vertices.size(), tris * 3);
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    glm::vec3 n = FaceNormal(m, t);
    if (glm::length(n) < 1e-7f) continue;
    n = glm::normalize(n);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(n, m.vertices[m.indices[t * 3 + k]].normal), 1.0f, 1e-4f);
  }
}

TEST(Mesh, AppendPlacesTintsAndKeepsMirroredPartsOutward) {
  Mesh part = Primitives::Box({1, 1, 1});
  part.SetColor({1, 0.5f, 0, 1});
  Mesh merged;
  merged.Append(part, glm::translate(glm::mat4(1.0f), {5, 0, 0}), {0.5f, 1, 1, 1});
  // Scaling x by -1 reverses the winding, which would turn the faces inwards unless Append
  // reverses the index order as well.
  merged.Append(part, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));  // mirrored
  EXPECT_EQ(merged.vertices.size(), part.vertices.size() * 2);
  EXPECT_NEAR(merged.bounds().max.x, 5.5f, 1e-6f);
  EXPECT_NEAR(merged.bounds().min.x, -0.5f, 1e-6f);
  // Vertex colour times tint: (1, 0.5, 0) * (0.5, 1, 1) = (0.5, 0.5, 0), and 0.5 * 255 = 127.5 is
  // stored as 128.
  EXPECT_EQ(merged.vertices[0].color, glm::u8vec4(128, 128, 0, 255));
  // The second half of the triangles is the mirrored copy. It is centred on the origin, so a
  // centroid is itself the outward direction.
  for (size_t t = merged.triangleCount() / 2; t < merged.triangleCount(); ++t)
    EXPECT_GT(glm::dot(FaceNormal(merged, t), Centroid(merged, t)), 0.0f) << "mirrored triangle faces inwards";
  uint32_t before = merged.version();
  merged.SetColor(glm::vec4(1.0f));
  EXPECT_NE(merged.version(), before) << "a change must reach the GPU copy";
}

TEST(Mesh, TransformedBoundsEncloseTheRotatedBox) {
  Bounds b{{-1, -1, -1}, {1, 1, 1}};
  Bounds r = b.Transformed(glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)));
  // The corner (1, y, 1) turns to x = cos 45 + sin 45 = 1.414, while y lies along the axis and
  // stays 1.
  EXPECT_NEAR(r.max.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(r.max.y, 1.0f, 1e-5f);
}

}  // namespace
