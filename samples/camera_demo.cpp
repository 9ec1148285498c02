// Camera demo: three cameras in one frame. The main perspective camera sweeps its field of
// view between 30 and 75 degrees; an orthographic camera from above draws into a corner of the
// window on top of it (a higher depth); a third camera draws a chase view into a texture that
// the UI shows in a rounded frame.
//   sample_camera_demo [--frames N] [--screenshot out.png]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Sweeps the field of view and shows the current value with the chase picture.
class CameraRig : public Behaviour {
 public:
  // Must be set before the first frame, because Update and LateUpdate dereference it without a
  // check.
  Camera* main = nullptr;
  SpritePtr chase;
  // The midpoint 52.5 plus or minus 22.5 gives the 30 to 75 degree range; at 0.8 radians per
  // second one full sweep takes about 7.9 seconds.
  void Update() override { main->fieldOfView = 52.5f + 22.5f * std::sin(float(Time::time()) * 0.8f); }
  // Builds a new draw list on each call and hands it to the renderer, placing both panels from the
  // current window size so they follow a resize. Without a renderer it does nothing.
  void LateUpdate() override {
    Renderer* r = Renderer::Find();
    if (!r) return;
    glm::vec2 s = r->windowSize();
    UiDrawList ui;
    char fov[32];
    // The two escaped bytes are the degree sign in UTF-8, so "FOV 75" plus the sign takes 8 bytes
    // and the terminator, well inside the buffer.
    std::snprintf(fov, sizeof fov, "FOV %.0f\xC2\xB0", main->fieldOfView);
    ui.AddPanel({24, s.y - 84, 200, 60}, {0.07f, 0.09f, 0.13f, 0.85f}, 14, UiShadow{});
    ui.AddLabel({24, s.y - 84, 200, 60}, fov, 28, glm::vec4(1), TextAlignH::Center, TextAlignV::Middle, FontId::Bold);
    UiRect frame{s.x - 24 - 300, s.y - 24 - 190, 300, 190};
    ui.AddPanel(frame, {0.07f, 0.09f, 0.13f, 0.85f}, 14, UiShadow{});
    UiRectDraw pic;
    // An inset of 8 on each side of the 300 by 190 frame leaves 284 by 174 for the picture.
    pic.rect = {frame.x + 8, frame.y + 8, frame.w - 16, frame.h - 16};
    pic.sprite = chase;
    pic.cornerRadius = 8;
    ui.AddRect(pic);
    r->SubmitUi(std::move(ui));
  }
};

void BuildScene() {
  RenderSettings::Get().skybox = Material::Sky(SkyParams::Dusk());
  auto ground = Material::Lit({0.4f, 0.42f, 0.45f, 1});
  GameObject* g = GameObject::Create("Ground");
  g->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Plane({60, 60}, 4)), ground)->castShadows = false;
  // One mesh is shared by all twelve pillars; only the material differs.
  auto pillar = std::make_shared<Mesh>(Primitives::RoundedBox({1, 3, 1}, 0.15f));
  for (int i = 0; i < 12; ++i) {
    // 0.5236 is about pi / 6, so twelve steps of 30 degrees close the circle of radius 8.
    float a = i * 0.5236f;
    GameObject* p = GameObject::Create("Pillar");
    p->transform().SetPosition({8 * std::sin(a), 1.5f, 8 * std::cos(a)});
    // Phases about a third of a turn apart vary the hue, and the 0.5 scale and offset keep
    // channels within 0 to 1: pillar 0 gets roughly (0.5, 0.93, 0.06).
    glm::vec4 c(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::sin(a + 2.1f), 0.5f + 0.5f * std::sin(a + 4.2f), 1);
    p->AddComponent<MeshRenderer>(pillar, Material::Lit(c));
  }
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().LookAt({0.6f, -0.35f, -0.7f});
  Light* l = sun->AddComponent<Light>(LightType::Directional);
  l->color = {1.0f, 0.8f, 0.6f};
  l->shadows = true;

  GameObject* mainObj = GameObject::Create("Main Camera");
  mainObj->tag = "MainCamera";
  mainObj->transform().SetPosition({0, 6, 18});
  mainObj->transform().LookAt({0, 1, 0});
  Camera* main = mainObj->AddComponent<Camera>();

  GameObject* topObj = GameObject::Create("Top Camera");
  topObj->transform().SetPosition({0, 30, 0});
  // The view points straight down, parallel to the Y axis, so another up vector is needed; this
  // one puts -Z at the top of the picture.
  topObj->transform().LookAt({0, 0, 0}, {0, 0, -1});
  Camera* top = topObj->AddComponent<Camera>();
  top->orthographic = true;
  top->orthographicSize = 11;
  top->depth = 1;  // after the main camera: drawn over it
  top->viewport = {0.02f, 0.03f, 0.22f, 0.3f};
  top->clearFlags = CameraClear::SolidColor;
  top->backgroundColor = {0.1f, 0.1f, 0.14f, 1};
  top->renderShadows = false;

  // Shared by the chase camera, which draws into it, and the rig's sprite, which shows it.
  auto chaseTexture = Texture::CreateRenderTarget(384, 240, "chase view");
  GameObject* chaseObj = GameObject::Create("Chase Camera");
  chaseObj->transform().SetPosition({-3, 2, -3});
  chaseObj->transform().LookAt({6, 1, 6});
  Camera* chase = chaseObj->AddComponent<Camera>();
  chase->targetTexture = chaseTexture;
  chase->fieldOfView = 70;
  chase->renderShadows = false;

  auto* rig = GameObject::Create("Rig")->AddComponent<CameraRig>();
  rig->main = main;
  rig->chase = Sprite::FromTexture(chaseTexture);
}

}  // namespace

int main(int argc, char** argv) {
  // Negative means run until the window is closed; --frames 0, or text that atoi reads as 0, draws
  // no frame.
  int frames = -1;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (a == "--screenshot" && i + 1 < argc)
      screenshot = argv[++i];
  }
  std::string error;
  WindowDef def;
  def.title = "Camera demo";
  // Declared outside the block below so that it outlives the engine and its renderer.
  auto window = Window::Create(def, &error);
  if (!window) {
    std::fprintf(stderr, "camera demo: %s\n", error.c_str());
    return 1;
  }
  {
    Engine& engine = Engine::Reset();
    auto& renderer = engine.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    engine.scenes().Register(0, "Cameras", [](Scene&) { BuildScene(); });
    engine.scenes().LoadScene(0);
    bool running = true;
    for (int f = 0; running && (frames < 0 || f < frames); ++f) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) running = false;
      // Requested just before the last frame, for example at f = 59 with --frames 60. An endless
      // run never gets here, nor does one closed earlier.
      if (frames > 0 && f == frames - 1 && !screenshot.empty()) renderer.RequestScreenshot(screenshot);
      // The step is fixed rather than measured, so it doesn't depend on how fast the machine
      // draws.
      engine.Frame(1.0f / 60.0f);
    }
    Engine::Reset();  // the renderer goes while its GL context still exists
  }
  return 0;
}
