#include "engine/minimap/MiniMapController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kSupersample = 1.5f;

// A world position read after the rectangles above it are in step with the window.
glm::vec3 WorldPosition(const Transform& t) {
  if (const RectTransform* rect = RectOf(t.gameObject())) rect->SyncChain();
  return t.position();
}

glm::vec3 FlatForward(const Transform& t) {
  glm::vec3 f = t.forward();
  f.y = 0.0f;
  const float len = std::hypot(f.x, f.z);
  return len > 1e-4f ? f / len : glm::vec3(0.0f, 0.0f, -1.0f);
}

}  // namespace

int MiniMapController::State() const { return loadState ? loadState() : localState_; }

void MiniMapController::SetState(int state) {
  if (saveState)
    saveState(state);
  else
    localState_ = state;
}

void MiniMapController::ShowState(int state, bool slide) {
  if (state != 0 && state != 1) return;
  const Ref<Transform>& point = state == 1 ? inTransform : outTransform;
  GameObject* panel = miniMap.get();
  if (panel && point) {
    Tweens::Cancel(panel);
    const glm::vec3 target = WorldPosition(*point);
    WorldPosition(panel->transform());
    if (slide)
      Tweens::Move(panel, target, slideSeconds);
    else
      panel->transform().SetPosition(target);
  }
  if (GameObject* button = minMapMovementButton.get())
    if (auto* image = button->GetComponent<UiImage>()) image->sprite = state == 1 ? inSprite : outSprite;
}

void MiniMapController::OnMiniMapMoveButtonClick() {
  const int state = State();
  if (state == 1)
    SetState(0);
  else if (state == 0)
    SetState(1);
  DisplayMap();
}

void MiniMapController::DisplayMap() { ShowState(State(), /*slide=*/true); }

void MiniMapController::OnEnable() {
  // The remembered place first, then the map itself.
  ShowState(State(), /*slide=*/false);
  SetUpMap();
}

int MiniMapController::PictureSize() const {
  const int most = std::clamp(textureSize, 16, 4096);
  const RectTransform* rect = mapImage ? RectOf(mapImage->gameObject()) : nullptr;
  if (!rect) return most;
  rect->SyncChain();
  const auto c = rect->GetWorldCorners();  // window pixels
  float side = std::max(glm::length(glm::vec2(c[2] - c[1])), glm::length(glm::vec2(c[1] - c[0])));
  if (const Renderer* r = Renderer::Find()) {
    const glm::vec2 window = r->windowSize();
    if (window.x > 0.0f) side *= float(r->drawableSize().x) / window.x;
  }
  // Half as many pixels again as it fills: the course's thin painted lines are narrower than
  // a pixel of the picture and break up when drawn at exactly its size.
  return std::clamp(int(std::ceil(side * kSupersample - 0.01f)), 16, most);
}

void MiniMapController::SetUpMap() {
  const int size = PictureSize();
  if (texture_) texture_->Resize(size, size);
  if (!texture_) {
    texture_ = Texture::CreateRenderTarget(size, size, "minimap");
    texture_->wrap = TextureWrap::Clamp;
    texture_->filter = TextureFilter::Bilinear;
    sprite_ = Sprite::FromTexture(texture_, glm::vec4(0.0f), "minimap");
  }
  if (Camera* cam = mapCamera.get()) {
    cam->targetTexture = texture_;
    cam->orthographic = true;
    cam->orthographicSize = viewRadius;
    cam->renderShadows = false;
    cam->unlit = true;        // a map: the course as plain by night as by day
    cam->renderInterval = 2;  // 30 pictures a second: the map moves smoothly, at half the cost
    cam->clearFlags = CameraClear::SolidColor;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = height + 50.0f;
  }
  if (UiImage* image = mapImage.get()) image->sprite = sprite_;
  Follow();
}

glm::vec2 MiniMapController::MapPoint(const glm::vec3& world) const {
  const Camera* cam = mapCamera.get();
  if (!cam || viewRadius <= 0.0f) return glm::vec2(0.0f);
  // The picture is square: x and y both span viewRadius from the middle.
  const glm::vec3 local = cam->transform().InverseTransformPoint(world);
  return {local.x / viewRadius, local.y / viewRadius};
}

void MiniMapController::Follow() {
  Transform* followed = target.get();
  Camera* cam = mapCamera.get();
  if (!followed || !cam) return;
  cam->orthographicSize = viewRadius;
  const glm::vec3 up = rotateWithTarget ? FlatForward(*followed) : glm::vec3(0.0f, 0.0f, -1.0f);
  cam->transform().SetPosition(followed->position() + kUp * height);
  cam->transform().SetRotation(glm::quatLookAtRH(-kUp, up));
  if (RectTransform* marker = vehicleMarker.get()) {
    // With the map turning under the car the marker always points up; otherwise it turns.
    float degrees = 0.0f;
    if (!rotateWithTarget) {
      const glm::vec3 f = FlatForward(*followed);
      degrees = std::atan2(-f.x, -f.z) * 180.0f / 3.14159265f;
    }
    marker->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  }
}

void MiniMapController::PlaceGoal() {
  RectTransform* marker = goalMarker.get();
  if (!marker) return;
  GameObject* goal = goal_.get();
  if ((!goal || !goal->activeInHierarchy()) && !goalTag.empty()) {
    goal = GameObject::FindWithTag(goalTag);
    goal_ = goal;
  }
  const bool shown = goal && mapCamera && target;
  if (marker->gameObject()->activeSelf() != shown) marker->gameObject()->SetActive(shown);
  if (!shown) return;
  RectTransform* map = mapImage ? RectOf(mapImage->gameObject()) : marker->parentRect();
  const glm::vec2 half = map ? map->size() * 0.5f : glm::vec2(0.0f);
  // Off the map the marker rides its edge, pointing the way.
  const glm::vec2 inset = glm::max(half - marker->size() * 0.5f, glm::vec2(0.0f));
  glm::vec2 p = MapPoint(goal->transform().position()) * half;
  const float over = std::max(std::fabs(p.x) / std::max(inset.x, 1e-3f), std::fabs(p.y) / std::max(inset.y, 1e-3f));
  if (over > 1.0f) p /= over;
  marker->SetAnchoredPosition({p.x, p.y, 0.0f});
}

void MiniMapController::LateUpdate() {
  // While the map's canvas is switched off nobody sees the picture: the camera rests.
  if (Camera* cam = mapCamera.get()) {
    const Canvas* canvas = gameObject()->GetComponent<Canvas>();
    const bool showing = !canvas || canvas->enabled();
    if (cam->enabled() != showing) cam->SetEnabled(showing);
  }
  if (texture_ && (!mapCamera || mapCamera->enabled())) {
    const int size = PictureSize();
    if (size != texture_->width()) texture_->Resize(size, size);
  }
  Follow();
  PlaceGoal();
}

}  // namespace engine
