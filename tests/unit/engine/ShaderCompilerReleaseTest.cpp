// The shader compiler is handed back once no program has been linked for a while, and a
// program first needed after that still compiles and draws.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class ShaderCompilerReleaseTest : public BareEngineTest {
 protected:
  void TearDown() override {
    BareEngineTest::TearDown();
    window.reset();
  }
  std::unique_ptr<Window> window;
};

TEST_F(ShaderCompilerReleaseTest, ReleasedAfterEachBurstOfLinksAndALaterProgramStillDraws) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  WindowDef def;
  def.title = "shader compiler release test";
  def.vsync = false;
  def.frameLimit = 0;
  std::string error;
  window = Window::Create(def, &error);
  ASSERT_TRUE(window) << error;
  Engine& e = Engine::Get();
  auto* renderer = &e.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
  auto* gl = static_cast<gl::GlRenderer*>(renderer);
  Camera* camera = nullptr;
  e.scenes().Register(0, "Boxes", [&](Scene&) {
    GameObject* c = GameObject::Create("camera");
    c->transform().SetPosition({0, 0, 6});
    c->transform().LookAt({0, 0, 0});
    camera = c->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject::Create("lit box")->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()),
                                                              Material::Lit({1, 0, 0, 1}));
  });
  e.scenes().LoadScene(0);
  // Frames for `seconds` of the wall clock, or until the compiler's releases reach `until`.
  auto framesFor = [&](double seconds, int until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && gl->shaderCompilerReleases() < until) e.Frame(1 / 60.0f);
  };
  const double idle = gl::ShaderCompilerRelease::kIdleSeconds;

  e.Frame(1 / 60.0f);
  const unsigned linkedAtStart = gl::GlProgram::linkCount();
  ASSERT_GT(linkedAtStart, 0u) << "the first frame linked no program";
  framesFor(idle * 0.5, 1);
  EXPECT_EQ(gl->shaderCompilerReleases(), 0) << "released before the links had rested";
  framesFor(idle * 6, 1);
  EXPECT_EQ(gl->shaderCompilerReleases(), 1) << "not released after the first frame's links";

  // A program first needed now compiles with the compiler built anew, and draws right.
  GameObject* late = GameObject::Create("unlit box");
  late->transform().SetPosition({2, 0, 0});
  late->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), Material::Unlit({0, 0, 1, 1}));
  renderer->RequestScreenshot();
  e.Frame(1 / 60.0f);
  ASSERT_GT(gl::GlProgram::linkCount(), linkedAtStart) << "the unlit box needed no new program";
  const glm::vec3 at = camera->WorldToScreenPoint({2, 0, 0}, renderer->windowSize());
  const glm::vec4 seen = renderer->lastScreenshot().GetPixel(int(at.x), int(at.y));
  EXPECT_GT(seen.b, 0.9f);
  EXPECT_LT(seen.r + seen.g, 0.1f);

  // Released again once that burst is over, and not again while nothing is linked.
  framesFor(idle * 6, 2);
  EXPECT_EQ(gl->shaderCompilerReleases(), 2);
  framesFor(idle * 3, 3);
  EXPECT_EQ(gl->shaderCompilerReleases(), 2);
}

}  // namespace
