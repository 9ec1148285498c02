#pragma once
// EnvironmentParts: the pieces the four category surroundings are dressed with (the ground,
// buildings with windows, trees, lamps, fences), and the textures they share, painted in code
// once per engine (EnvironmentKit).
//
// The surroundings stay outside the 120 m x 120 m course area (|x|, |z| <= 60): only the
// course decides what stands where a vehicle drives. A solid kerb ring (untagged: touching it
// fails nothing) keeps a vehicle from driving off the edge of the world.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/System.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Light;
class Transform;
}  // namespace engine

namespace content::environment {

// Half the size of the paved area around the course area, and where the world's edge stands.
inline constexpr float kPadHalf = 66.0f;

class EnvironmentKit : public engine::System {
 public:
  static EnvironmentKit& Get();
  // Now: every picture painted here (a window's bake worker). OnFirstRead: each painted when
  // its pixels are first read; the default without a renderer, where nothing draws them.
  enum class Painting { Now, OnFirstRead };
  EnvironmentKit();
  explicit EnvironmentKit(Painting painting);

  engine::TexturePtr grass, asphalt, concrete, paving, water;
  // Facades: a window every 3 m across and 3.2 m up. The night ones are drawn unlit, with
  // their own lit windows.
  engine::TexturePtr facadeDay, facadeNight, facadeWarehouse;

  engine::MeshPtr treeTrunk, treeCrown, lampPost, lampHead, bench;
  engine::MaterialPtr bark, leaves, lampMetal, lampGlow;
};

// A box standing on its foot whose texture repeats every `tile` metres on every face.
engine::Mesh TiledBox(const glm::vec3& size, float tile);

engine::GameObject* Prop(const std::string& name, engine::Transform* parent, const engine::MeshPtr& mesh,
                         const engine::MaterialPtr& material, const glm::vec3& position, float yaw = 0.0f);
// A flat ground of `size` x `size` at height `y`, its texture repeating every `tile` metres.
engine::GameObject* Ground(const std::string& name, engine::Transform* parent, float size, float y,
                           const engine::MaterialPtr& material, float tile);
// A paved rectangle (centre x, z; size along x and z) just above the ground.
engine::GameObject* Slab(const std::string& name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size, float y,
                         const engine::MaterialPtr& material, float tile);
// A building of `size`, solid, with its facade texture.
engine::GameObject* Building(engine::Transform* parent, const glm::vec3& position, const glm::vec3& size,
                             const engine::MaterialPtr& facade, float yaw = 0.0f);
engine::GameObject* Tree(engine::Transform* parent, const glm::vec3& position, float scale);
// A street lamp whose head hangs over `towards`, with a spot light shining down.
engine::Light* StreetLamp(engine::Transform* parent, const glm::vec3& position, const glm::vec3& towards,
                          float intensity, float range, const glm::vec3& colour = {1.0f, 0.86f, 0.62f});
// A tall mast with a flood light aimed at `target`.
engine::Light* FloodMast(engine::Transform* parent, const glm::vec3& position, const glm::vec3& target, float intensity,
                         float range);
// The world's edge: a low solid kerb all round the paved area.
void EdgeKerb(engine::Transform* parent, const engine::MaterialPtr& material);

// A facade material: lit by the scene by day, showing its own windows by night.
engine::MaterialPtr Facade(const engine::TexturePtr& texture, const glm::vec4& tint, bool night,
                           const std::string& name);
engine::MaterialPtr Textured(const engine::TexturePtr& texture, const glm::vec4& tint, const std::string& name,
                             float specular = 0.1f);

}  // namespace content::environment
