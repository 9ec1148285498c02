/*
 * Derives view and projection matrices from the camera's transform and settings, and uses them to
 * convert between screen pixels and world space. Both conversions first reduce the target to the
 * viewport's pixel rectangle, so they need a viewport and target of nonzero size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The object's scale is left out, so a scaled parent or object doesn't stretch the picture.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  aspect = std::max(aspect, 1e-4f);
  // The far plane is kept beyond the near one, as equal planes would divide by zero in the
  // projection.
  float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect, n, f);
}

float Camera::AspectFor(glm::vec2 size) const {
  float w = size.x * viewport.z, h = size.y * viewport.w;
  return h > 0 ? w / h : 1.0f;
}

Ray Camera::ScreenPointToRay(glm::vec2 p, glm::vec2 screenSize) const {
  glm::vec2 origin(viewport.x * screenSize.x, viewport.y * screenSize.y);
  glm::vec2 size(viewport.z * screenSize.x, viewport.w * screenSize.y);
  // Pixel y runs down and ndc y runs up, hence the flip: with a full viewport of 800 x 600, pixel
  // (400, 150) gives (0, 0.5).
  glm::vec2 ndc((p.x - origin.x) / size.x * 2.0f - 1.0f, 1.0f - (p.y - origin.y) / size.y * 2.0f);
  glm::mat4 inv = glm::inverse(projectionMatrix(size.x / size.y) * viewMatrix());
  // Unprojects the same pixel at two depths and joins the points, which serves perspective and
  // orthographic cameras alike.
  glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f), b = inv * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
  return {pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  glm::vec2 origin(viewport.x * screenSize.x, viewport.y * screenSize.y);
  glm::vec2 size(viewport.z * screenSize.x, viewport.w * screenSize.y);
  glm::vec4 v = viewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 c = projectionMatrix(size.x / size.y) * v;
  // Under perspective w is near zero for a point level with the camera; it is then reported at the
  // viewport's centre instead of dividing.
  glm::vec2 ndc = std::abs(c.w) > 1e-6f ? glm::vec2(c) / c.w : glm::vec2(0.0f);
  return {origin.x + (ndc.x * 0.5f + 0.5f) * size.x, origin.y + (0.5f - ndc.y * 0.5f) * size.y, -v.z};
}

Camera* Camera::main() {
  for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
    if (Camera* c = go->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace engine
