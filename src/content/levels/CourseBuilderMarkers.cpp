// The parking area with its two markers, and the passing cube.
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/CourseBuilder.h"
#include "content/levels/CourseBuilderParts.h"
#include "content/levels/CourseKit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/levels/BayGuide.h"
#include "game/levels/ParkingAreaController.h"

namespace content::course_parts {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Primitives;

float F(double v) { return static_cast<float>(v); }

// The outline of a width x length bay, lines `line` wide, `lift` above the ground; its top is
// kBayLineLift above it.
Mesh Outline(float width, float length, float line, float lift) {
  Mesh out;
  const float h = kBayLineLift;
  auto strip = [&](glm::vec3 size, glm::vec3 at) {
    out.Append(Primitives::Box(size), glm::translate(glm::mat4(1.0f), at + glm::vec3(0.0f, lift + h * 0.5f, 0.0f)));
  };
  strip({line, h, length}, {-(width - line) * 0.5f, 0.0f, 0.0f});
  strip({line, h, length}, {(width - line) * 0.5f, 0.0f, 0.0f});
  strip({width - 2.0f * line, h, line}, {0.0f, 0.0f, -(length - line) * 0.5f});
  strip({width - 2.0f * line, h, line}, {0.0f, 0.0f, (length - line) * 0.5f});
  return out;
}

Mesh BayLines(const glm::vec3& size) { return Outline(size.x, size.z, 0.12f, 0.0f); }
Mesh TakenOutline(const glm::vec3& size) { return Outline(size.x - 0.3f, size.z - 0.3f, 0.18f, 0.005f); }

// The waiting marker bobs and turns over the bay.
engine::AnimationClipPtr Bob(const glm::vec3& at) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "MarkerBob";
  engine::AnimationTrack& t = clip->AddTrack();
  t.AddPosition(0.0f, at);
  t.AddPosition(0.8f, at + glm::vec3(0.0f, 0.35f, 0.0f));
  t.AddPosition(1.6f, at);
  for (int i = 0; i <= 4; ++i) t.AddRotation(0.4f * static_cast<float>(i), {0.0f, 90.0f * static_cast<float>(i), 0.0f});
  return clip;
}

}  // namespace

Mesh BayRowLinesMesh(const std::vector<BayLine>& lines) {
  Mesh out;
  const Mesh stripe = Primitives::Plane({static_cast<float>(kBayLineWidth), 1.0f});
  for (const BayLine& l : lines) {
    // Flat on the ground at the height of the bay's own outline and in its paint, so where the
    // two overlap they draw alike instead of flickering.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {F(l.x), kBayLineLift, F(l.z)});
    m = glm::rotate(m, glm::radians(F(l.yaw)), {0.0f, 1.0f, 0.0f});
    m = glm::scale(m, {1.0f, 1.0f, F(l.length)});
    out.Append(stripe, m);
  }
  return out;
}

GameObject* BuildBayRowLines(const ParkingArea& a, engine::Transform* parent) {
  if (a.lines.empty()) return nullptr;
  GameObject* lines = GameObject::Create("BayRowLines", parent);
  lines->transform().SetPosition({0.0f, 0.0f, 0.0f});  // the stripes are placed in world units
  // One mesh for the whole row: one draw call however many bays it has.
  lines->AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(BayRowLinesMesh(a.lines)), CourseKit::Get().bayPaint)
      ->castShadows = false;
  return lines;
}

GameObject* BuildParkingArea(const ParkingArea& a, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* area = GameObject::Create("ParkingArea", parent);
  area->transform().SetPosition({F(a.x), 0.0f, F(a.z)});
  area->transform().SetEulerAngles({0.0f, F(a.yaw), 0.0f});
  const glm::vec3 size{F(a.width), 0.0f, F(a.length)};

  // Any part of a vehicle inside the bay counts as standing on it.
  auto* trigger = area->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize({size.x, 1.2f, size.z});
  trigger->SetCenter({0.0f, 0.6f, 0.0f});

  GameObject* lines = GameObject::Create("BayLines", &area->transform());
  lines->AddComponent<engine::MeshRenderer>(kit.Cached("bay-lines", BayLines, size), kit.bayPaint)->castShadows = false;

  GameObject* before = GameObject::Create("BeforeParkingArea", &area->transform());
  const glm::vec3 beforeAt =
      area->transform().InverseTransformPoint({F(a.beforeMarker.x), F(a.beforeMarker.y), F(a.beforeMarker.z)});
  before->transform().SetLocalPosition(beforeAt);
  before->AddComponent<engine::MeshRenderer>(kit.markerArrow, kit.markerBefore)->castShadows = false;
  before->AddComponent<engine::Animator>(Bob(beforeAt));

  GameObject* after = GameObject::Create("AfterParkingArea", &area->transform());
  after->transform().SetPosition({F(a.afterMarker.x), F(a.afterMarker.y), F(a.afterMarker.z)});
  after->AddComponent<engine::MeshRenderer>(kit.Cached("bay-taken", TakenOutline, size), kit.markerAfter)->castShadows =
      false;
  after->SetActive(false);

  auto* controller = area->AddComponent<game::ParkingAreaController>();
  controller->beforeParkingArea = before;
  controller->afterParkingArea = after;
  area->AddComponent<game::BayGuide>()->baySize = {size.x, size.z};
  return area;
}

GameObject* BuildPassingCube(const PassingCube& c, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* cube = GameObject::Create("LevelPassedCube", parent);
  cube->tag = "LevelPassedCube";
  cube->transform().SetPosition({F(c.x), 0.0f, F(c.z)});
  cube->transform().SetEulerAngles({0.0f, F(c.yaw), 0.0f});
  auto* pad = cube->AddComponent<engine::BoxCollider>();
  pad->SetIsTrigger(true);
  pad->SetSize({F(c.size.x), kPassingPadHeight, F(c.size.z)});
  pad->SetCenter({0.0f, kPassingPadHeight * 0.5f, 0.0f});

  GameObject* glow = GameObject::Create("CubeGlow", &cube->transform());
  glow->transform().SetLocalPosition({0.0f, F(c.y), 0.0f});
  glow->transform().SetLocalScale({F(c.size.x), F(c.size.y), F(c.size.z)});
  glow->AddComponent<engine::MeshRenderer>(kit.cubeGlow, kit.cubeGlowMaterial)->castShadows = false;
  return cube;
}

}  // namespace content::course_parts
