/*
 * Sets up materials, particles, animators, cameras and sky settings through their public members
 * and reads the results back as numbers, without comparing rendered pictures. Most tests create
 * objects in the fixture's engine, and those that depend on time let it run with Frames, where 60
 * frames make one second. Components pick up changed fields in a later frame or at the next query,
 * so the order of setting, running and reading matters. The image test needs no engine and stands
 * apart from the fixture.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

class RenderComponentsTest : public EngineTest {
 protected:
  void SetUp() override { EngineTest::SetUp(); }
};

TEST_F(RenderComponentsTest, SharedMaterialIsTheAssetAndMaterialIsAnOwnCopyMadeOnce) {
  auto red = Material::Lit({1, 0, 0, 1});
  auto blue = Material::Lit({0, 0, 1, 1});
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), red);
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(a->mesh, red);
  EXPECT_EQ(a->sharedMaterial(), red);
  // The first call copies the shared asset and puts the copy in its place, so sharedMaterial()
  // returns the copy from then on. The other renderer keeps the asset.
  Material& own = a->material();
  own.color = {0, 1, 0, 1};
  EXPECT_EQ(red->color, glm::vec4(1, 0, 0, 1)) << "the asset is untouched";
  EXPECT_EQ(&a->material(), &own) << "the copy is made only once";
  EXPECT_EQ(a->sharedMaterial().get(), &own);
  EXPECT_NE(own.id(), red->id());
  EXPECT_EQ(b->sharedMaterial(), red);
  // Putting an asset back as the shared material drops the copy: the next material() copies it.
  a->SetSharedMaterial(blue);
  EXPECT_EQ(a->sharedMaterial(), blue);
  EXPECT_NE(&a->material(), blue.get());
  EXPECT_EQ(blue->color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RenderComponentsTest, ParticleMaximumOfZeroEmitsNothingAndLoweringItRemovesTheOldest) {
  auto* ps = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
  ps->emissionRate = 60.0f;
  ps->startLifetime = {10, 10};
  ps->maxParticles = 0;
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  // The maximum also holds for particles asked for directly, not just for those from the emission
  // rate.
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->maxParticles = 50;
  Frames(60);  // one second at 60 a second, capped at 50
  // Lifetimes are 10 s, so none has aged out and only the cap can explain the 50.
  EXPECT_EQ(ps->particleCount(), 50);
  std::vector<float> ages;
  for (const Particle& p : ps->particles()) ages.push_back(p.age);
  std::sort(ages.begin(), ages.end());
  ps->maxParticles = 10;
  Frames(1);
  ASSERT_EQ(ps->particleCount(), 10);
  // The ages are sorted from young to old, so ages[9] is the tenth youngest, and one more frame
  // adds 1/60 s to it. Removing any but the oldest would leave a particle beyond this bound.
  for (const Particle& p : ps->particles()) EXPECT_LE(p.age, ages[9] + 1 / 60.0f + 1e-4f) << "the youngest survive";
  ps->maxParticles = 0;
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderComponentsTest, ParticlesAgeOutAfterStopAndFollowTheirOverLifeCurves) {
  auto* ps = GameObject::Create("spray")->AddComponent<ParticleSystem>();
  ps->emissionRate = 30.0f;
  ps->startLifetime = {0.5f, 0.5f};
  ps->startSize = {1, 1};
  ps->endSizeMultiplier = 3.0f;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 0, 1, 0};
  // A third of a second at 30 a second gives about ten particles, none yet at the end of its 0.5
  // s.
  Frames(20);
  EXPECT_GT(ps->particleCount(), 5);
  // Built by hand at half its life: the size goes from 1 to 3 times and stands at 2, and each
  // colour channel lies midway between start and end.
  Particle half;
  half.lifetime = 1.0f;
  half.age = 0.5f;
  half.size = 1.0f;
  EXPECT_FLOAT_EQ(ps->SizeOf(half), 2.0f);
  EXPECT_EQ(ps->ColorOf(half), glm::vec4(0.5f, 0, 0.5f, 0.5f));
  ps->Stop();
  // Two thirds of a second outlasts the lifetime of 0.5 s, so even the last particle emitted
  // before the stop is gone.
  Frames(40);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderComponentsTest, ParticlesLeaveAlongForwardInsideTheCone) {
  GameObject* go = GameObject::Create("exhaust");
  go->transform().SetEulerAngles({0, 90, 0});  // forward is now -x
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->coneAngle = 20.0f;
  // No frame runs after this, so the velocities are those given at the start. The cone angle is
  // the full opening, hence the limit of 10 degrees to either side of forward.
  ps->Emit(200);
  glm::vec3 fwd = go->transform().forward();
  for (const Particle& p : ps->particles())
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), fwd), std::cos(glm::radians(10.0f)) - 1e-4f);
}

TEST_F(RenderComponentsTest, SwitchedOffAnimatorKeepsItsPoseAndResumesFromIt) {
  GameObject* barrier = GameObject::Create("barrier");
  GameObject* arm = GameObject::Create("Arm", &barrier->transform());
  auto clip = std::make_shared<AnimationClip>();
  clip->AddTrack("Arm").AddRotation(0, {0, 0, 0}).AddRotation(2, {0, 0, 80}).AddRotation(4, {0, 0, 0});
  // A track without a name moves the animator's own object, while "Arm" is looked up among its
  // children.
  clip->AddTrack().AddPosition(0, {0, 0, 0}).AddPosition(4, {4, 0, 0});
  auto* anim = barrier->AddComponent<Animator>(clip);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f);
  Frames(60);  // one second: half way up
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 40.0f, 1.0f);
  EXPECT_NEAR(barrier->transform().localPosition().x, 1.0f, 0.05f);
  anim->SetEnabled(false);
  glm::quat pose = arm->transform().localRotation();
  // Two seconds pass while the animator is off. They must not count, so the next second takes the
  // clip from 1 s to 2 s, where the arm is at 80 degrees.
  Frames(120);
  EXPECT_EQ(arm->transform().localRotation(), pose);
  anim->SetEnabled(true);
  Frames(60);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 80.0f, 1.0f);
  // The clip is 4 s long, so 4.5 s wraps to 0.5 s, a quarter of the way up to 80 degrees.
  Frames(150);  // 4.5 s in: looped past the end
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 20.0f, 1.0f);
}

TEST_F(RenderComponentsTest, CameraProjectsTheViewCentreAndBack) {
  GameObject* go = GameObject::Create("cam");
  go->tag = "MainCamera";
  go->transform().SetPosition({0, 2, 10});
  go->transform().LookAt({0, 2, 0});
  auto* cam = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  glm::vec2 screen(1280, 720);
  glm::vec3 p = cam->WorldToScreenPoint({0, 2, 0}, screen);
  EXPECT_NEAR(p.x, 640, 1e-2);
  EXPECT_NEAR(p.y, 360, 1e-2);
  EXPECT_NEAR(p.z, 10, 1e-3);
  // A point above the centre shows above it (y down on screen).
  EXPECT_LT(cam->WorldToScreenPoint({0, 3, 0}, screen).y, 360);
  Ray r = cam->ScreenPointToRay({640, 360}, screen);
  EXPECT_NEAR(glm::dot(r.direction, glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
  glm::vec3 corner = cam->WorldToScreenPoint({3, 4, 0}, screen);
  Ray back = cam->ScreenPointToRay({corner.x, corner.y}, screen);
  // Follows the ray to the plane z = 0, where the projected point lay, so the two conversions must
  // undo each other.
  glm::vec3 hit = back.origin + back.direction * ((0 - back.origin.z) / back.direction.z);
  EXPECT_NEAR(hit.x, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.y, 4.0f, 1e-3f);
  // Field of view: a narrower one magnifies.
  cam->fieldOfView = 30.0f;
  // p.x is the screen's middle, so this asks that a point 1 m to the side lands more than 100
  // pixels from it.
  EXPECT_GT(std::fabs(cam->WorldToScreenPoint({1, 2, 0}, screen).x - 640), std::fabs(p.x - 640) + 100);
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  // The orthographic size is half the view's height: the camera is at y = 2, so y = 7 falls on the
  // top edge.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 7, 0}, screen).y, 0.0f, 1e-2);
}

TEST_F(RenderComponentsTest, FogAndAmbientFollowTheSkyMaterial) {
  RenderSettings& rs = RenderSettings::Get();
  rs.skybox = Material::Sky(SkyParams::Night());
  EXPECT_EQ(rs.EffectiveFogColor(), SkyParams::Night().horizonColor);
  glm::vec3 night = rs.AmbientSky();
  rs.skybox = Material::Sky(SkyParams::Day());
  EXPECT_GT(rs.AmbientSky().b, night.b * 3) << "a night sky darkens the ambient light";
  rs.fogColorFromSky = false;
  EXPECT_EQ(rs.EffectiveFogColor(), rs.fogColor);
  Engine::Reset();
  // The settings are fetched again instead of read through rs, which was obtained before the
  // reset.
  EXPECT_EQ(RenderSettings::Get().skybox, nullptr) << "a fresh engine starts from the defaults";
}

TEST(Image, DrawsAntialiasedShapesAndWritesPng) {
  Image img(32, 32);
  img.FillCircle({16, 16}, 7.5f, {1, 0, 0, 1});
  EXPECT_EQ(img.GetPixel(16, 16), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(img.GetPixel(2, 2).a, 0.0f);
  // The circle ends at x = 16 + 7.5 = 23.5, halfway across this pixel, so its alpha should be near
  // one half.
  float edge = img.GetPixel(23, 16).a;  // the pixel the circle's edge crosses
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.8f);
  std::string path = ::testing::TempDir() + "/render_image_test.png";
  ASSERT_TRUE(img.SavePng(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  // The second byte of a PNG signature is the letter P, the first being a non-text byte.
  EXPECT_EQ(sig[1], 'P');
  EXPECT_FALSE(Image().SavePng(path)) << "an empty image is not a picture";
}

}  // namespace
