/*
 * Sets up a simple outdoor scene of sun, grass, a painted asphalt lot and a line of cones, and
 * returns its camera. All objects are roots, and repeated props share one mesh and one material.
 */
#include <memory>

#include "content/scenes/SceneBuilders.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace content {

engine::Camera* BuildDaylightLot() {
  using namespace engine;
  RenderSettings::Get().skybox = Material::Sky(SkyParams::Day(), "DaySky");

  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* view = camera->AddComponent<Camera>();
  view->fieldOfView = 50.0f;
  camera->AddComponent<AudioListener>();
  camera->transform().SetPosition({0.0f, 6.5f, 16.0f});
  // From 6.5 up, a downward tilt of 18 degrees meets the ground about 20 ahead, at z = -4, the
  // middle of the asphalt.
  camera->transform().SetEulerAngles({-18.0f, 0.0f, 0.0f});

  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<Light>(LightType::Directional);
  light->intensity = 1.1f;
  light->shadows = true;
  sun->transform().SetEulerAngles({-50.0f, 35.0f, 0.0f});

  // An open lot: asphalt on grass, with its bays painted in.
  GameObject* grass = GameObject::Create("Grass");
  grass->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Plane({400.0f, 400.0f})),
                                    Material::Lit({0.42f, 0.66f, 0.32f, 1.0f}, "Grass"));
  GameObject* asphalt = GameObject::Create("Asphalt");
  asphalt->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({40.0f, 0.05f, 30.0f})),
                                      Material::Lit({0.24f, 0.26f, 0.3f, 1.0f}, "Asphalt"));
  // Half its thickness up, so it rests on the grass at 0 and its top is at 0.05. The lines and
  // cones below are placed on that height.
  asphalt->transform().SetPosition({0.0f, 0.025f, -4.0f});
  auto line = std::make_shared<Mesh>(Primitives::Box({0.15f, 0.02f, 5.0f}));
  auto paint = Material::Lit({0.95f, 0.95f, 0.92f, 1.0f}, "LinePaint");
  // Nine lines a row make eight bays. The rows leave an aisle from z = -9.5 to -0.5.
  for (int i = 0; i <= 8; ++i) {
    for (float row : {-12.0f, 2.0f}) {
      GameObject* bayLine = GameObject::Create("BayLine");
      bayLine->AddComponent<MeshRenderer>(line, paint);
      bayLine->transform().SetPosition({-12.0f + 3.0f * i, 0.06f, row});
    }
  }
  auto cone = std::make_shared<Mesh>(Primitives::Cone(0.25f, 0.7f));
  auto orange = Material::Lit({1.0f, 0.45f, 0.1f, 1.0f}, "ConeOrange");
  for (int i = 0; i < 6; ++i) {
    GameObject* c = GameObject::Create("Cone");
    c->AddComponent<MeshRenderer>(cone, orange);
    // Runs from x = -7.5 to 7.5 along the aisle's centre, z = -5; a height of 0.4 puts the base on
    // the asphalt.
    c->transform().SetPosition({-7.5f + 3.0f * i, 0.4f, -5.0f});
  }
  return view;
}

}  // namespace content
