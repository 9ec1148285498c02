// Render demo: the renderer's showcase scene in a window, the camera circling slowly.
//   sample_render_demo [--frames N] [--screenshot out.png] [--night] [--scale 0.75]
//                      [--look x,y,z,tx,ty,tz]
// Without --frames it runs until the window is closed; N pressed switches day and night.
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
#include "engine/render/RenderSettings.h"
#include "showcase/RenderShowcase.h"

using namespace engine;
using showcase::RenderShowcase;

// Runs in a fixed order: window, renderer service, scene, loop, teardown. The window is declared
// outside the inner block because the renderer is built on it and must be gone first.
int main(int argc, char** argv) {
  int frames = -1;
  std::string screenshot;
  bool night = false;
  bool look = false;
  float scale = 1.0f;
  glm::vec3 eye(0.0f), target(0.0f);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that takes a value is skipped when it comes last, as i + 1 < argc fails. --look
    // counts only if six numbers parse; with fewer, eye and target may be half written but are not
    // used.
    if (a == "--frames" && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (a == "--screenshot" && i + 1 < argc)
      screenshot = argv[++i];
    else if (a == "--night")
      night = true;
    else if (a == "--scale" && i + 1 < argc)
      scale = float(std::atof(argv[++i]));
    else if (a == "--look" && i + 1 < argc)
      look = std::sscanf(argv[++i], "%f,%f,%f,%f,%f,%f", &eye.x, &eye.y, &eye.z, &target.x, &target.y, &target.z) == 6;
  }
  std::string error;
  WindowDef def;
  def.title = "Render demo";
  auto window = Window::Create(def, &error);
  if (!window) {
    std::fprintf(stderr, "render demo: %s\n", error.c_str());
    return 1;
  }
  {
    Engine& engine = Engine::Reset();
    auto& renderer = engine.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    RenderShowcase showcase;
    // The builder fills the outer showcase by reference. It has to run before LoadScene returns,
    // since SetNight below goes straight through the sun pointer.
    engine.scenes().Register(0, "Showcase", [&](Scene&) { showcase = RenderShowcase::Build(); });
    engine.scenes().LoadScene(0);
    showcase.SetNight(night);
    RenderSettings::Get().renderScale = scale;
    if (look) {
      showcase.camera->transform().SetPosition(eye);
      showcase.camera->transform().LookAt(target);
    }
    // Taking x as the sine side and z as the cosine side makes the orbit begin where Build put the
    // camera: (0.5, 14.5) gives a radius of about 14.51 and an angle of about 0.034.
    glm::vec3 start = showcase.camera->transform().position();
    float radius = std::sqrt(start.x * start.x + start.z * start.z), angle = std::atan2(start.x, start.z);
    bool running = true;
    for (int f = 0; running && (frames < 0 || f < frames); ++f) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_n) showcase.SetNight(night = !night);
      }
      // With --frames or --look the camera stands still. Otherwise 0.002 radians a frame makes a
      // full circle in about 3142 frames.
      if (frames < 0 && !look) {
        angle += 0.002f;
        Transform& t = showcase.camera->transform();
        t.SetPosition({radius * std::sin(angle), start.y, radius * std::cos(angle)});
        t.LookAt({0.5f, 0.6f, 0.0f});
      }
      // Asked for before the last Frame call, so there is still a frame to capture: with --frames
      // 3 that is f == 2. An open-ended run takes no screenshot.
      if (frames > 0 && f == frames - 1 && !screenshot.empty()) renderer.RequestScreenshot(screenshot);
      engine.Frame(1.0f / 60.0f);
    }
    const RenderStats& st = renderer.stats();
    std::printf("%s: %d cameras, %d draw calls, %d instances, %d triangles, %d particles\n",
                static_cast<gl::GlRenderer&>(renderer).rendererName().c_str(), st.cameras, st.drawCalls, st.instances,
                st.triangles, st.particles);
    Engine::Reset();  // the renderer goes while its GL context still exists
  }
  return 0;
}
