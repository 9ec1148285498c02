#include "content/vehicles/VehicleBodyShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"

namespace content {

namespace {

using engine::Mesh;
using engine::Primitives;
using glm::mat4;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kPi = 3.14159265f;

// Trim colours (vertex colours on a white material).
constexpr vec4 kPlastic{0.13f, 0.14f, 0.16f, 1.0f};
constexpr vec4 kGrille{0.06f, 0.065f, 0.075f, 1.0f};
constexpr vec4 kHeadLens{0.86f, 0.9f, 0.95f, 1.0f};
constexpr vec4 kTailLens{0.42f, 0.04f, 0.06f, 1.0f};
constexpr vec4 kReverseLens{0.8f, 0.8f, 0.82f, 1.0f};
constexpr vec4 kAmber{1.0f, 0.62f, 0.1f, 1.0f};
constexpr vec4 kPlate{0.95f, 0.95f, 0.9f, 1.0f};
constexpr vec4 kDash{0.09f, 0.095f, 0.11f, 1.0f};
constexpr vec4 kChrome{0.86f, 0.88f, 0.9f, 1.0f};
constexpr vec4 kSteel{0.55f, 0.57f, 0.6f, 1.0f};
constexpr vec4 kRubber{0.09f, 0.09f, 0.1f, 1.0f};

// How one model's side profile runs (u along the car, front negative; v up), in metres.
struct Profile {
  float sill = 0.2f;        // underside of the body
  float noseTop = 0.7f;     // top of the front face
  float bonnet = 0.8f;      // bonnet height over the front wheels
  float belt = 0.9f;        // bottom of the side windows
  float tail = 0.95f;       // top of the tail (the bed floor of a pickup)
  float archGap = 0.05f;    // wheel arch radius past the tyre
  float windscreen = 0.0f;  // u of the windscreen's foot
  float roofFront = 0.0f;
  float roofRear = 0.0f;
  float rearGlass = 0.0f;   // u of the rear window's foot (the cab's back on a pickup)
  float roof = 1.4f;        // top of the roof
  float cabinInset = 0.1f;  // each side, body to greenhouse
  float rearInset = 0.0f;   // room left behind the body (the SUV's spare wheel)
  bool bPillar = true;
  float bodyBevel = 0.14f;   // the lower body's side edges rounded off by this much
  float cabinBevel = 0.12f;  // the cabin drawn in this much towards its roof
  float taper = 0.06f;       // seen from above, the ends this much narrower than the middle
};

Profile ProfileFor(const VehicleDesign& s) {
  const float h = s.length * 0.5f;
  Profile p;
  p.roof = s.height;
  switch (s.model) {
    case VehicleModel::Hatchback:
      p = {0.20f, 0.72f, 0.82f, 0.92f, 0.92f, 0.05f, -h + 1.0f, -h + 1.72f, h - 0.32f, h - 0.12f, s.height, 0.09f};
      p.bodyBevel = 0.15f;
      break;
    case VehicleModel::Sedan:
      p = {0.19f, 0.70f, 0.78f, 0.88f, 0.92f, 0.05f, -h + 1.35f, -h + 2.13f, h - 1.25f, h - 0.78f, s.height, 0.10f};
      break;
    case VehicleModel::Suv:
      p = {0.30f, 0.95f, 1.02f, 1.10f, 1.10f, 0.06f, -h + 1.10f, -h + 1.68f, h - 0.36f, h - 0.30f, s.height - 0.06f,
           0.08f};
      p.rearInset = 0.20f;
      p.bodyBevel = 0.11f;
      p.cabinBevel = 0.09f;
      p.taper = 0.04f;
      break;
    case VehicleModel::Pickup:
      p = {0.33f, 1.00f, 1.06f, 1.14f, 0.99f, 0.06f, -h + 1.25f, -h + 1.80f, -h + 2.75f, -h + 2.85f, s.height, 0.07f};
      p.bodyBevel = 0.08f;
      p.cabinBevel = 0.08f;
      p.taper = 0.03f;
      break;
    case VehicleModel::Sports:
      p = {0.13f, 0.55f, 0.74f, 0.82f, 0.88f, 0.03f, -h + 1.65f, -h + 2.45f, h - 1.2f, h - 0.35f, s.height, 0.14f};
      p.bPillar = false;
      p.bodyBevel = 0.16f;
      p.cabinBevel = 0.15f;
      p.taper = 0.08f;
      break;
  }
  return p;
}

mat4 At(const vec3& p) { return glm::translate(mat4(1.0f), p); }

// A profile outline (u, v) extruded across the car, `width` wide, centred at x.
Mesh Slab(const std::vector<vec2>& outline, float width, float x = 0.0f) {
  Mesh m = Primitives::Extrude(outline, width);
  mat4 toCar(0.0f);
  toCar[0] = vec4(0, 0, 1, 0);   // u runs along the car
  toCar[1] = vec4(0, 1, 0, 0);   // v is up
  toCar[2] = vec4(-1, 0, 0, 0);  // the extrusion runs across
  toCar[3] = vec4(x, 0, 0, 1);
  m.Transform(toCar);
  return m;
}

// Emits the quad a b c d (in order round it), wound to face along `n`.
void Quad(Mesh& m, const vec3& a, const vec3& b, const vec3& c, const vec3& d, const vec3& na, const vec3& nb,
          const vec3& nc, const vec3& nd) {
  if (glm::length(glm::cross(c - a, d - b)) < 1e-9f) return;  // nothing to see, e.g. a square edge
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (auto [p, n] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}, std::pair{d, nd}})
    m.vertices.push_back({p, n, vec2(0.0f)});
  const bool flip = glm::dot(glm::cross(c - a, d - b), na + nb + nc + nd) < 0.0f;
  if (flip)
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  else
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// How far, and which way, each point of an outline moves to draw the outline in by `amount` (times
// its weight): along the mitre of its two edges, kept short at sharp corners and drawn in less
// where a short edge would otherwise turn round, so the smaller outline cannot fold over itself.
// `edgeOut` gets each edge's outward normal.
std::vector<vec2> InwardOffsets(const std::vector<vec2>& outline, const std::vector<float>& weights, float amount,
                                std::vector<vec2>* edgeOut = nullptr) {
  const size_t n = outline.size();
  float area = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const vec2 &a = outline[i], &b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const float turn = area < 0.0f ? -1.0f : 1.0f;
  std::vector<vec2> out(n), inward(n);
  for (size_t i = 0; i < n; ++i) {
    const vec2 d = outline[(i + 1) % n] - outline[i];
    const float len = glm::length(d);
    out[i] = len > 1e-6f ? turn * vec2(d.y, -d.x) / len : vec2(0.0f);
  }
  for (size_t i = 0; i < n; ++i) {
    const vec2 a = out[(i + n - 1) % n], b = out[i];
    vec2 mid = a + b;
    const float l = glm::length(mid);
    mid = l > 1e-4f ? mid / l : b;
    const float c = std::max(glm::dot(mid, b), 0.6f);
    inward[i] = -mid / c * (i < weights.size() ? weights[i] : 1.0f) * amount;
  }
  for (int pass = 0; pass < 8; ++pass) {
    bool eased = false;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const vec2 d = outline[j] - outline[i];
      const float len = glm::length(d);
      if (len < 1e-6f) continue;
      const float shrink = -glm::dot(inward[j] - inward[i], d / len);
      if (shrink <= 0.6f * len) continue;
      const float k = 0.6f * len / shrink;
      inward[i] *= k;
      inward[j] *= k;
      eased = true;
    }
    if (!eased) break;
  }
  if (edgeOut) *edgeOut = std::move(out);
  return inward;
}

// A profile outline (u, v) extruded across the car, `width` wide, with its side edges rounded
// off: the full outline runs between |x| = width / 2 - bevel; `steps` facets round each edge
// (1: a chamfer) to an outline `bevel` smaller at the sides, where it is capped. `weights`
// (one per point, 1 when empty) scale how far each point draws in: 0 keeps a point's edge square,
// as where a part sits on the body. Hard edges along the profile, smooth round the bevel.
Mesh BevelledSlab(std::vector<vec2> outline, float width, float bevel, int steps, std::vector<float> weights = {}) {
  const size_t n = outline.size();
  if (weights.size() != n) weights.assign(n, 1.0f);
  float area = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const vec2 &a = outline[i], &b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0.0f) {
    std::reverse(outline.begin(), outline.end());
    std::reverse(weights.begin(), weights.end());
  }
  std::vector<vec2> edgeOut(n);
  const std::vector<vec2> inward = InwardOffsets(outline, weights, bevel, &edgeOut);
  // Across the car: ring k's offset from the full outline and its x, for each side.
  std::vector<float> inset, xs, along;
  for (int k = 0; k <= steps; ++k) {
    const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(steps);
    inset.push_back(bevel * (1.0f - std::cos(a)));
    xs.push_back(width * 0.5f - bevel + bevel * std::sin(a));
    along.push_back(a);
  }
  auto at = [&](size_t i, int k, float side) {
    const vec2 p = outline[i] + inward[i] * (inset[static_cast<size_t>(k)] / bevel);
    return vec3(side * xs[static_cast<size_t>(k)], p.y, p.x);
  };
  auto normal = [&](size_t e, int k, float side) {
    const float a = along[static_cast<size_t>(k)];
    return glm::normalize(vec3(0.0f, edgeOut[e].y, edgeOut[e].x) * std::cos(a) + vec3(side, 0.0f, 0.0f) * std::sin(a));
  };
  Mesh m;
  for (size_t e = 0; e < n; ++e) {
    const size_t f = (e + 1) % n;
    if (edgeOut[e] == vec2(0.0f)) continue;
    const vec3 flat = normal(e, 0, 1.0f);
    Quad(m, at(e, 0, -1.0f), at(f, 0, -1.0f), at(f, 0, 1.0f), at(e, 0, 1.0f), flat, flat, flat, flat);
    for (float side : {-1.0f, 1.0f})
      for (int k = 0; k < steps; ++k) {
        const vec3 n0 = normal(e, k, side), n1 = normal(e, k + 1, side);
        Quad(m, at(e, k, side), at(f, k, side), at(f, k + 1, side), at(e, k + 1, side), n0, n0, n1, n1);
      }
  }
  // The two sides: the smaller outline, flat.
  std::vector<vec2> small(n);
  for (size_t i = 0; i < n; ++i) small[i] = outline[i] + inward[i];
  const std::vector<uint32_t> tris = Primitives::Triangulate(small);
  for (float side : {-1.0f, 1.0f}) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t i = 0; i < n; ++i) m.vertices.push_back({at(i, steps, side), vec3(side, 0.0f, 0.0f), vec2(0.0f)});
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // Triangulate winds counter-clockwise in (u, v): seen from +x that is (z, y) turned round.
      if (side < 0.0f)
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
      else
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
    }
  }
  m.RecalculateBounds();
  return m;
}

// A frame on the profile's top line from a to b (front to back), at x: local x across the car,
// local y out of the surface, local z along the line; origin at the middle, lifted off it.
mat4 SlopeFrame(vec2 a, vec2 b, float x, float lift) {
  const vec2 d = glm::normalize(b - a);
  const vec3 along(0.0f, d.y, d.x);
  const vec3 out(0.0f, d.x, -d.y);
  const vec2 mid = (a + b) * 0.5f;
  mat4 m(1.0f);
  m[0] = vec4(1, 0, 0, 0);
  m[1] = vec4(out, 0);
  m[2] = vec4(along, 0);
  m[3] = vec4(vec3(x, mid.y, mid.x) + out * lift, 1);
  return m;
}

// A strip lying on the profile line a..b: `across` wide (x), `thick` out of it, running the
// line's length plus `extra`.
void SlopeStrip(Mesh& dst, vec2 a, vec2 b, float x, float across, float thick, float extra, float lift,
                const vec4& tint = vec4(1.0f)) {
  const float len = glm::length(b - a) + extra;
  dst.Append(Primitives::Box({across, thick, len}), SlopeFrame(a, b, x, lift), tint);
}

void AddBox(Mesh& dst, const vec3& centre, const vec3& size, const vec4& tint = vec4(1.0f)) {
  dst.Append(Primitives::Box(size), At(centre), tint);
}

void AddRounded(Mesh& dst, const vec3& centre, const vec3& size, float radius, const vec4& tint = vec4(1.0f)) {
  dst.Append(Primitives::RoundedBox(size, radius, 2), At(centre), tint);
}

// A cylinder lying along z (exhaust tips, rails' feet lie along y and use Cylinder directly).
void AddTubeZ(Mesh& dst, const vec3& centre, float radius, float length, const vec4& tint) {
  mat4 m = At(centre) * glm::rotate(mat4(1.0f), kPi * 0.5f, vec3(1, 0, 0));
  dst.Append(Primitives::Cylinder(radius, length, 12), m, tint);
}

// The upper half-ring around a wheel arch on one side of the car (the SUV's and pickup's flares).
void AddArchFlare(Mesh& dst, float u, float centreV, float inner, float outer, float sill, float x, const vec4& tint) {
  std::vector<vec2> ring;
  const float lo = std::asin(std::clamp((sill - centreV) / outer, -1.0f, 1.0f));
  const int n = 12;
  for (int i = 0; i <= n; ++i) {
    const float a = lo + (kPi - 2.0f * lo) * static_cast<float>(i) / n;
    ring.push_back({u + outer * std::cos(a), centreV + outer * std::sin(a)});
  }
  const float loIn = std::asin(std::clamp((sill - centreV) / inner, -1.0f, 1.0f));
  for (int i = n; i >= 0; --i) {
    const float a = loIn + (kPi - 2.0f * loIn) * static_cast<float>(i) / n;
    ring.push_back({u + inner * std::cos(a), centreV + inner * std::sin(a)});
  }
  dst.Append(Slab(ring, 0.05f, x), mat4(1.0f), tint);
}

// The lower body's outline: front face, bonnet, belt line, tail, then the underside back to
// the front with the two wheel arches cut in.
std::vector<vec2> LowerOutline(const Profile& p, float front, float rear, float frontAxle, float rearAxle,
                               float wheelCentre, float arch, bool pickup) {
  const float nb = 0.1f, nr = 0.12f, tr = 0.1f;
  std::vector<vec2> o;
  o.push_back({front, p.sill + nb});
  o.push_back({front, p.noseTop - nr});
  o.push_back({front + nr, p.noseTop});
  if (frontAxle > front + nr + 0.05f && frontAxle < p.windscreen - 0.05f) o.push_back({frontAxle, p.bonnet});
  o.push_back({p.windscreen, p.belt});
  if (pickup) {
    o.push_back({p.rearGlass, p.belt});
    o.push_back({p.rearGlass + 0.03f, p.tail});
  } else if (p.rearGlass < rear - tr - 0.02f) {
    o.push_back({p.rearGlass, p.belt});
  }
  o.push_back({rear - tr, p.tail});
  o.push_back({rear, p.tail - tr});
  o.push_back({rear, p.sill + nb});
  o.push_back({rear - nb, p.sill});
  for (float axle : {rearAxle, frontAxle}) {
    const float a = std::asin(std::clamp((p.sill - wheelCentre) / arch, -1.0f, 1.0f));
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
      const float t = a + (kPi - 2.0f * a) * static_cast<float>(i) / n;
      o.push_back({axle + arch * std::cos(t), wheelCentre + arch * std::sin(t)});
    }
  }
  o.push_back({front + nb, p.sill});
  return o;
}

// Where the greenhouse's front and back edges are at height v.
float FrontEdge(const Profile& p, float v) {
  return p.windscreen + (p.roofFront - p.windscreen) * (v - p.belt) / (p.roof - p.belt);
}
float RearEdge(const Profile& p, float v) {
  return p.rearGlass + (p.roofRear - p.rearGlass) * (v - p.belt) / (p.roof - p.belt);
}

// Seen from above a car narrows towards its bumpers: x drawn in by up to `taper` (a fraction) over
// the outer part of each end, smoothly, so the sides still run straight past the doors.
float TaperAt(float z, float length, float taper) {
  const float t = std::clamp((std::abs(z) / (0.5f * length) - 0.55f) / 0.45f, 0.0f, 1.0f);
  return 1.0f - taper * t * t;
}

void Taper(Mesh& m, float length, float taper) {
  for (engine::Vertex& v : m.vertices) v.position.x *= TaperAt(v.position.z, length, taper);
}

}  // namespace

VehicleBodyShape MakeVehicleBodyShape(const VehicleDesign& design) {
  const engine::VehicleTuning& t = design.tuning;
  const Profile p = ProfileFor(design);
  const bool pickup = design.model == VehicleModel::Pickup;
  const float W = design.width, L = design.length;
  // The bumpers close the length; the panels stop just short of them.
  const float front = -L * 0.5f + 0.03f;
  const float rear = L * 0.5f - 0.03f - p.rearInset;
  const float frontAxle = t.axleCenterZ - 0.5f * t.wheelbase;
  const float rearAxle = t.axleCenterZ + 0.5f * t.wheelbase;
  const float r = t.wheelRadius;
  const float arch = r + p.archGap;
  const float bodyW = W - 0.02f;
  const float cabinW = W - 2.0f * p.cabinInset;
  const float half = bodyW * 0.5f;

  VehicleBodyShape s;
  s.wheelRadius = r;
  s.wheelWidth = t.wheelWidth;
  s.wheelCentres[0] = {-0.5f * t.frontTrack, t.wheelCenterHeight, frontAxle};
  s.wheelCentres[1] = {0.5f * t.frontTrack, t.wheelCenterHeight, frontAxle};
  s.wheelCentres[2] = {-0.5f * t.rearTrack, t.wheelCenterHeight, rearAxle};
  s.wheelCentres[3] = {0.5f * t.rearTrack, t.wheelCenterHeight, rearAxle};

  // --- Painted panels --------------------------------------------------------------------
  // The lower body rounded off along its sides, so the wheel arches, the bonnet and the tail
  // show as a car's rather than a box's edges.
  s.paint.Append(BevelledSlab(LowerOutline(p, front, rear, frontAxle, rearAxle, t.wheelCenterHeight, arch, pickup),
                              bodyW, p.bodyBevel, 2));
  // The cabin: painted, drawn in towards the roof; the windows lie on it, the paint between
  // them makes the pillars.
  const vec2 footFront(p.windscreen, p.belt - 0.02f), roofFront(p.roofFront, p.roof);
  const vec2 roofRear(p.roofRear, p.roof), footRear(p.rearGlass, p.belt - 0.02f);
  s.paint.Append(BevelledSlab({footFront, roofFront, roofRear, footRear}, cabinW, p.cabinBevel, 2, {0, 1, 1, 0}));
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors, body coloured, on a short dark arm.
    const vec3 mirror(side * (half + 0.09f), p.belt + 0.09f, p.windscreen + 0.16f);
    AddRounded(s.paint, mirror, {0.1f, 0.11f, 0.17f}, 0.03f);
    AddBox(s.trim, mirror - vec3(side * 0.07f, 0.02f, 0.0f), {0.07f, 0.03f, 0.06f}, kPlastic);
  }

  // --- Glass: windscreen, rear window, side windows --------------------------------------------
  {
    const float lift = 0.006f;
    // A pane on the slope from a to b (front to back along the car), inset `endA` and `endB` along
    // it, `wideA` and `wideB` across at its two ends.
    auto slopePane = [&](vec2 a, vec2 b, float endA, float endB, float wideA, float wideB) {
      const vec2 d = glm::normalize(b - a);
      const vec3 n(0.0f, d.x, -d.y);  // out of the cabin, for a line running back over it
      const vec2 pa = a + d * endA, pb = b - d * endB;
      const vec3 ca = vec3(0.0f, pa.y, pa.x) + n * lift, cb = vec3(0.0f, pb.y, pb.x) + n * lift;
      Quad(s.glass, ca - vec3(wideA * 0.5f, 0, 0), ca + vec3(wideA * 0.5f, 0, 0), cb + vec3(wideB * 0.5f, 0, 0),
           cb - vec3(wideB * 0.5f, 0, 0), n, n, n, n);
    };
    const float topW = cabinW - 2.0f * p.cabinBevel - 0.06f;
    slopePane(footFront, roofFront, 0.06f, 0.05f, cabinW - 0.16f, topW);
    slopePane(roofRear, footRear, 0.05f, 0.08f, topW, cabinW - 0.2f);
    // The side windows lie on the cabin's flat sides: its outline drawn in at the top.
    const std::vector<vec2> cabin = {footFront, roofFront, roofRear, footRear};
    const std::vector<vec2> in = InwardOffsets(cabin, {0, 1, 1, 0}, p.cabinBevel);
    const vec2 capFront = roofFront + in[1], capRear = roofRear + in[2];
    const float lo = p.belt + 0.03f, hi = std::max(std::min(capFront.y, capRear.y) - 0.05f, lo + 0.1f);
    auto onLine = [](vec2 a, vec2 b, float v) { return a.x + (b.x - a.x) * (v - a.y) / (b.y - a.y); };
    auto frontAt = [&](float v) { return onLine(footFront, capFront, v) + 0.07f; };
    auto rearAt = [&](float v) { return onLine(footRear, capRear, v) - 0.1f; };
    std::vector<std::pair<vec2, vec2>> spans;  // the u's of each window's front and back edges, at lo and hi
    const float bU = 0.5f * (frontAt(lo) + rearAt(lo)) + 0.05f;
    if (p.bPillar && !pickup) {
      spans.push_back({{frontAt(lo), frontAt(hi)}, {bU - 0.045f, bU - 0.045f}});
      spans.push_back({{bU + 0.045f, bU + 0.045f}, {rearAt(lo), rearAt(hi)}});
    } else {
      spans.push_back({{frontAt(lo), frontAt(hi)}, {rearAt(lo), rearAt(hi)}});
    }
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (cabinW * 0.5f + 0.003f);
      const vec3 n(side, 0.0f, 0.0f);
      for (const auto& [f, r] : spans)
        Quad(s.glass, {x, lo, f.x}, {x, hi, f.y}, {x, hi, r.y}, {x, lo, r.x}, n, n, n, n);
    }
  }
  // The dashboard and a steering wheel, seen from the driver's seat through the windscreen.
  const float driverX = -cabinW * 0.22f;
  s.driverView = {driverX, p.belt + (p.roof - p.belt) * 0.62f, p.roofFront + 0.25f};
  s.hoodView = {0.0f, p.belt + 0.14f, p.windscreen - 0.3f};
  AddBox(s.trim, {0.0f, p.belt - 0.03f, FrontEdge(p, p.belt) + 0.16f}, {cabinW - 0.12f, 0.1f, 0.3f}, kDash);
  {
    mat4 m = At({driverX, s.driverView.y - 0.36f, s.driverView.z - 0.4f}) *
             glm::rotate(mat4(1.0f), glm::radians(70.0f), vec3(1, 0, 0));
    s.trim.Append(Primitives::Torus(0.15f, 0.018f, 24, 8), m, kPlastic);
  }

  // --- Front and back -----------------------------------------------------------------------
  const float bumperTop = p.sill + 0.24f;
  AddRounded(s.trim, {0.0f, p.sill + 0.13f, -L * 0.5f + 0.13f}, {W, 0.22f, 0.26f}, 0.06f, kPlastic);
  AddRounded(s.trim, {0.0f, p.sill + 0.13f, rear + 0.03f - 0.13f}, {W, 0.22f, 0.26f}, 0.06f, kPlastic);
  const float lampV = std::max(p.noseTop - 0.17f, bumperTop + 0.07f);
  const float grilleH = design.model == VehicleModel::Suv || pickup ? 0.26f : 0.12f;
  const float grilleW = design.model == VehicleModel::Suv || pickup ? W * 0.5f : W * 0.36f;
  AddBox(s.trim, {0.0f, std::min(lampV, p.noseTop - grilleH * 0.5f - 0.04f), front - 0.006f}, {grilleW, grilleH, 0.02f},
         kGrille);
  AddBox(s.trim, {0.0f, p.sill + 0.16f, -L * 0.5f - 0.004f}, {0.5f, 0.11f, 0.01f}, kPlate);
  AddBox(s.trim, {0.0f, p.sill + 0.16f, rear + 0.03f + 0.004f}, {0.5f, 0.11f, 0.01f}, kPlate);
  const float tailV = pickup ? p.belt - 0.16f : p.tail - 0.15f;
  for (float side : {-1.0f, 1.0f}) {
    const float lampX = side * (half - 0.3f);
    AddBox(s.trim, {lampX, lampV, front - 0.004f}, {0.38f, 0.13f, 0.02f}, kHeadLens);
    s.headLights.push_back({{lampX, lampV, front - 0.012f}, {0.3f, 0.08f, 0.01f}});
    AddBox(s.trim, {side * (half - 0.18f), lampV - 0.1f, front - 0.004f}, {0.1f, 0.04f, 0.02f}, kAmber);
    const vec3 tailSize = pickup ? vec3(0.1f, 0.24f, 0.02f) : vec3(0.34f, 0.12f, 0.02f);
    const float tailX = pickup ? side * (half - 0.12f) : side * (half - 0.28f);
    AddBox(s.trim, {tailX, tailV, rear + 0.004f}, tailSize, kTailLens);
    s.brakeLights.push_back({{tailX, tailV, rear + 0.012f}, tailSize * vec3(0.85f, 0.8f, 0.5f)});
    const vec3 revAt(side * (pickup ? half - 0.12f : half - 0.52f), pickup ? tailV - 0.17f : tailV, rear + 0.004f);
    AddBox(s.trim, revAt, {0.1f, 0.07f, 0.02f}, kReverseLens);
    s.reverseLights.push_back({revAt + vec3(0, 0, 0.008f), {0.08f, 0.05f, 0.01f}});
    // Door handles.
    const float doorU = FrontEdge(p, p.belt) + 0.55f;
    AddBox(s.chrome, {side * (half + 0.006f), p.belt - p.bodyBevel - 0.05f, doorU}, {0.012f, 0.03f, 0.14f}, kChrome);
  }
  // The exhaust: one tip on the left, two on the sports car.
  // The tips end flush with the bumper, so the car keeps its length.
  auto exhaust = [&](float x) {
    const vec3 tip(x, p.sill + 0.06f, L * 0.5f - 0.085f);
    AddTubeZ(s.chrome, tip, 0.04f, 0.16f, kSteel);
    s.exhausts.push_back(tip + vec3(0.0f, 0.0f, 0.09f));
  };
  if (design.model == VehicleModel::Sports) {
    for (float x : {-0.42f, -0.3f, 0.3f, 0.42f}) exhaust(x);
  } else {
    exhaust(-W * 0.3f);
  }

  // --- What makes each model itself ---------------------------------------------------------
  switch (design.model) {
    case VehicleModel::Hatchback:
      // A roof spoiler over the hatch.
      SlopeStrip(s.paint, {p.roofRear - 0.15f, p.roof - 0.01f}, {p.roofRear + 0.08f, p.roof - 0.05f}, 0.0f,
                 cabinW - p.cabinBevel, 0.04f, 0.0f, 0.0f);
      break;
    case VehicleModel::Sedan:
      // A chrome line under the windows and around the grille.
      for (float side : {-1.0f, 1.0f})
        AddBox(s.chrome, {side * (half + 0.004f), p.belt - p.bodyBevel - 0.015f, 0.5f * (p.windscreen + p.rearGlass)},
               {0.01f, 0.018f, p.rearGlass - p.windscreen}, kChrome);
      AddBox(s.chrome, {0.0f, lampV, front - 0.004f}, {grilleW + 0.04f, grilleH + 0.04f, 0.012f}, kChrome);
      break;
    case VehicleModel::Suv:
    case VehicleModel::Pickup: {
      // Black flares over the arches, cladding between them, skid plates front and back.
      for (float side : {-1.0f, 1.0f}) {
        for (float axle : {frontAxle, rearAxle})
          AddArchFlare(s.trim, axle, t.wheelCenterHeight, arch - 0.01f, arch + 0.07f, p.sill, side * (half + 0.02f),
                       kPlastic);
        const float a = frontAxle + arch + 0.07f, b = rearAxle - arch - 0.07f;
        AddBox(s.trim, {side * (half + 0.01f), p.sill + 0.08f, 0.5f * (a + b)}, {0.04f, 0.16f, b - a}, kPlastic);
      }
      AddBox(s.chrome, {0.0f, p.sill + 0.02f, -L * 0.5f + 0.05f}, {W * 0.55f, 0.04f, 0.12f}, kSteel);
      AddBox(s.chrome, {0.0f, lampV - 0.02f, front - 0.008f}, {grilleW + 0.06f, 0.03f, 0.012f}, kChrome);
      AddBox(s.chrome, {0.0f, lampV - 0.02f - grilleH * 0.5f, front - 0.008f}, {grilleW + 0.06f, 0.03f, 0.012f},
             kChrome);
      if (!pickup) {
        // Roof rails, and the spare wheel on the tailgate.
        for (float side : {-1.0f, 1.0f}) {
          const float x = side * (cabinW * 0.5f - p.cabinBevel - 0.05f);
          AddBox(s.trim, {x, p.roof + 0.035f, 0.5f * (p.roofFront + p.roofRear)},
                 {0.05f, 0.035f, p.roofRear - p.roofFront - 0.2f}, kPlastic);
          for (float u : {p.roofFront + 0.15f, p.roofRear - 0.15f})
            AddBox(s.trim, {x, p.roof + 0.01f, u}, {0.06f, 0.05f, 0.08f}, kPlastic);
        }
        const float spareR = r * 0.95f;
        const vec3 spare(0.0f, std::max(p.sill + spareR + 0.05f, 0.55f * (p.sill + p.belt) + 0.1f), rear + 0.13f);
        mat4 m = At(spare) * glm::rotate(mat4(1.0f), kPi * 0.5f, vec3(0, 1, 0));
        s.trim.Append(MakeTyreMesh(spareR, 0.22f), m, kRubber);
        AddTubeZ(s.paint, spare + vec3(0, 0, 0.04f), spareR * 0.62f, 0.16f, vec4(1.0f));
        s.colliders.push_back({spare, {2.0f * spareR, 2.0f * spareR, 0.24f}});
      } else {
        // The load bed: walls, tailgate, a dark floor; roof lamps on the cab.
        const float bedFront = p.rearGlass + 0.03f, bedLen = rear - bedFront;
        const float wallH = p.belt - p.tail;
        for (float side : {-1.0f, 1.0f})
          AddRounded(s.paint, {side * (half - 0.045f), p.tail + wallH * 0.5f + 0.005f, bedFront + bedLen * 0.5f},
                     {0.09f, wallH + 0.09f, bedLen}, 0.03f);
        AddRounded(s.paint, {0.0f, p.tail + wallH * 0.5f + 0.005f, rear - 0.045f},
                   {bodyW - 0.12f, wallH + 0.09f, 0.09f}, 0.03f);
        AddRounded(s.paint, {0.0f, p.tail + wallH * 0.5f + 0.005f, bedFront + 0.045f},
                   {bodyW - 0.12f, wallH + 0.09f, 0.09f}, 0.03f);
        AddBox(s.trim, {0.0f, p.tail + 0.01f, bedFront + bedLen * 0.5f}, {bodyW - 0.14f, 0.02f, bedLen - 0.14f},
               kGrille);
        for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
          AddBox(s.trim, {x, p.roof - 0.005f, p.roofFront + 0.08f}, {0.1f, 0.03f, 0.05f}, kAmber);
        AddTubeZ(s.chrome, {0.0f, p.sill + 0.02f, L * 0.5f - 0.1f}, 0.035f, 0.2f, kSteel);  // tow bar
      }
      break;
    }
    case VehicleModel::Sports: {
      // A wing on two struts, a splitter, a diffuser and side intakes.
      const float wingU = rear - 0.22f, wingV = p.tail + 0.17f;
      AddBox(s.paint, {0.0f, wingV, wingU}, {W * 0.82f, 0.035f, 0.26f});
      for (float side : {-1.0f, 1.0f}) {
        AddBox(s.trim, {side * W * 0.3f, 0.5f * (p.tail + wingV), wingU + 0.02f}, {0.04f, wingV - p.tail, 0.1f},
               kPlastic);
        AddBox(s.trim, {side * (half + 0.004f), p.belt - 0.18f, RearEdge(p, p.belt) - 0.55f}, {0.012f, 0.14f, 0.36f},
               kGrille);
      }
      AddBox(s.trim, {0.0f, p.sill + 0.01f, -L * 0.5f + 0.1f}, {W * 0.9f, 0.025f, 0.2f}, kGrille);
      AddBox(s.trim, {0.0f, p.sill + 0.05f, rear}, {W * 0.6f, 0.08f, 0.06f}, kGrille);
      break;
    }
  }

  // --- The physical body -------------------------------------------------------------------
  const float top = std::max(p.belt, p.tail);
  s.colliders.push_back(
      {{0.0f, 0.5f * (p.sill + top), 0.5f * (front + rear)}, {W, top - p.sill, rear - front + 0.06f}});
  s.colliders.push_back({{0.0f, 0.5f * (p.belt + p.roof), 0.5f * (p.windscreen + p.rearGlass)},
                         {cabinW, p.roof - p.belt, p.rearGlass - p.windscreen}});
  for (Mesh* m : {&s.paint, &s.glass, &s.trim, &s.chrome}) {
    Taper(*m, L, p.taper);
    m->RecalculateBounds();
  }
  for (std::vector<BoxSpec>* lamps : {&s.headLights, &s.brakeLights, &s.reverseLights})
    for (BoxSpec& b : *lamps) b.center.x *= TaperAt(b.center.z, L, p.taper);
  for (vec3& e : s.exhausts) e.x *= TaperAt(e.z, L, p.taper);
  return s;
}

Mesh MakeTyreMesh(float radius, float width) {
  Mesh m = Primitives::Tyre(radius, width, radius * 0.64f, 28);
  // The inside of the tyre, so the wheel is not hollow when seen through the spokes.
  Mesh inner = Primitives::Cylinder(radius * 0.64f, width * 0.8f, 20);
  m.Append(inner, glm::rotate(mat4(1.0f), kPi * 0.5f, vec3(0, 0, 1)), vec4(0.35f, 0.35f, 0.37f, 1.0f));
  m.RecalculateBounds();
  return m;
}

Mesh MakeRimMesh(float radius, float width, int spokes) {
  Mesh m;
  const float rim = radius * 0.64f;
  const mat4 alongX = glm::rotate(mat4(1.0f), kPi * 0.5f, vec3(0, 0, 1));
  // A lip at the face, the hub, and the spokes between them.
  m.Append(Primitives::Torus(rim - 0.012f, 0.014f, 24, 6), At({width * 0.42f, 0, 0}) * alongX);
  m.Append(Primitives::Cylinder(rim * 0.3f, width * 0.2f, 16), At({width * 0.38f, 0, 0}) * alongX);
  m.Append(Primitives::Cylinder(rim * 0.12f, width * 0.24f, 10), At({width * 0.42f, 0, 0}) * alongX,
           vec4(0.4f, 0.42f, 0.45f, 1.0f));
  for (int i = 0; i < spokes; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(spokes);
    mat4 spin = glm::rotate(mat4(1.0f), a, vec3(1, 0, 0));
    m.Append(Primitives::Box({0.03f, rim * 0.78f, rim * 0.16f}),
             At({width * 0.4f, 0, 0}) * spin * At({0, rim * 0.55f, 0}));
  }
  m.RecalculateBounds();
  return m;
}

}  // namespace content
