#include "content/vehicles/VehicleArt.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "content/ui/DeferredPaint.h"
#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "engine/render/Image.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
  return glm::vec4(glm::mix(glm::vec3(a), glm::vec3(b), t), a.a);
}

glm::vec2 Polar(glm::vec2 c, float radius, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
}

// Spoke directions in picture degrees (y down: 90 points at the bottom of the wheel).
std::vector<float> SpokeAngles(int spokes) {
  switch (spokes) {
    case 2: return {0.0f, 180.0f};
    case 4: return {20.0f, 160.0f, 65.0f, 115.0f};
    default: return {8.0f, 172.0f, 90.0f};
  }
}

constexpr int kSwatchSize = 96;
constexpr int kWheelSize = 256;

engine::Image SwatchImage(const PaintSpec& paint) {
  constexpr int kSize = kSwatchSize;
  const glm::vec2 c(kSize * 0.5f);
  engine::Image img(kSize, kSize);
  img.FillCircle(c, 46.0f, glm::vec4(1.0f));
  img.FillCircle(c, 40.0f, paint.colour);
  img.StrokeCircle(c, 40.0f, 2.0f, Mix(paint.colour, glm::vec4(0, 0, 0, 1), 0.35f));
  // A soft highlight up and to the left, as on a drop of paint.
  img.FillCircle(c + glm::vec2(-13.0f, -14.0f), 13.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.28f));
  img.FillCircle(c + glm::vec2(-15.0f, -16.0f), 6.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
  return img;
}

// Shown by the garage, and the wheel by a level's driving controls: at start-up both are
// painted behind the splash, not before its first frame (DeferredPaint).
engine::SpritePtr DrawSwatch(const std::string& vehicleName, const PaintSpec& paint) {
  auto tex = ui::DeferredPaint::Texture(kSwatchSize, kSwatchSize, vehicleName + " " + paint.name + " swatch",
                                        [paint] { return SwatchImage(paint); });
  tex->wrap = engine::TextureWrap::Clamp;
  return engine::Sprite::FromTexture(tex);
}

engine::Image SteeringWheelImage(const SteeringWheelSpec& design) {
  constexpr int kSize = kWheelSize;
  const glm::vec2 c(kSize * 0.5f);
  const glm::vec4 rim = design.rim;
  const glm::vec4 shine = Mix(rim, glm::vec4(1.0f), 0.35f);
  const glm::vec4 hub = Mix(rim, glm::vec4(1.0f), 0.18f);
  engine::Image img(kSize, kSize);

  img.StrokeCircle(c, 106.0f, 28.0f, rim);
  img.StrokeCircle(c, 113.0f, 4.0f, shine);
  if (design.flatBottom) {
    // Cut the bottom of the rim off and close it with a straight bar.
    const float cut = c.y + 86.0f;
    for (int y = static_cast<int>(cut); y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) img.SetPixel(x, y, glm::vec4(0.0f));
    img.DrawLine({c.x - 66.0f, cut - 6.0f}, {c.x + 66.0f, cut - 6.0f}, 26.0f, rim);
  }
  for (float a : SpokeAngles(design.spokes)) {
    const float reach = design.flatBottom && a > 45.0f && a < 135.0f ? 78.0f : 100.0f;
    img.DrawLine(c, Polar(c, reach, a), 20.0f, rim);
    img.DrawLine(c, Polar(c, reach - 8.0f, a), 5.0f, shine);
  }
  // The accent mark at twelve o'clock shows where straight ahead is.
  img.DrawLine(Polar(c, 94.0f, -90.0f), Polar(c, 119.0f, -90.0f), 14.0f, design.accent);
  img.FillCircle(c, 36.0f, hub);
  img.StrokeCircle(c, 36.0f, 3.0f, rim);
  img.FillCircle(c, 14.0f, design.accent);
  return img;
}

engine::TexturePtr DrawSteeringWheel(const std::string& vehicleName, const SteeringWheelSpec& design) {
  auto tex = ui::DeferredPaint::Texture(kWheelSize, kWheelSize, vehicleName + " steering wheel",
                                        [design] { return SteeringWheelImage(design); });
  tex->wrap = engine::TextureWrap::Clamp;
  return tex;
}

// The roster is built again with every scene; its pictures are drawn once per engine and shared
// by every later build. A key holds everything its picture is drawn from.
class VehicleArtCache : public engine::System {
 public:
  static VehicleArtCache& Get() { return engine::Engine::Get().Service<VehicleArtCache>(); }
  std::map<std::string, engine::SpritePtr> swatches;
  std::map<std::string, engine::TexturePtr> wheels;
};

std::string Key(const std::string& name, std::initializer_list<float> values) {
  std::string key = name;
  for (float v : values) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    key += ':' + std::to_string(bits);
  }
  return key;
}

}  // namespace

engine::MaterialPtr PaintMaterial(const std::string& vehicleName, const PaintSpec& paint) {
  auto m = engine::Material::Lit(paint.colour, vehicleName + " " + paint.name);
  // Car paint: a clear, tight highlight.
  m->specular = 0.6f;
  m->shininess = 72.0f;
  return m;
}

engine::SpritePtr PaintSwatch(const std::string& vehicleName, const PaintSpec& paint) {
  const glm::vec4& c = paint.colour;
  engine::SpritePtr& slot = VehicleArtCache::Get().swatches[Key(vehicleName + "\n" + paint.name, {c.r, c.g, c.b, c.a})];
  if (!slot) slot = DrawSwatch(vehicleName, paint);
  return slot;
}

engine::TexturePtr SteeringWheelTexture(const std::string& vehicleName, const SteeringWheelSpec& design) {
  const glm::vec4 &r = design.rim, &a = design.accent;
  const float spokes = static_cast<float>(design.spokes), flat = design.flatBottom ? 1.0f : 0.0f;
  engine::TexturePtr& slot =
      VehicleArtCache::Get().wheels[Key(vehicleName, {r.r, r.g, r.b, r.a, a.r, a.g, a.b, a.a, spokes, flat})];
  if (!slot) slot = DrawSteeringWheel(vehicleName, design);
  return slot;
}

}  // namespace content
