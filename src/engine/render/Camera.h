#pragma once
// Camera: renders the scene from its object's transform, looking along forward (-z).
//
// - Perspective with a vertical fieldOfView in degrees, or orthographic with orthographicSize
//   (half the view's height in metres: the minimap).
// - With a targetTexture (Texture::CreateRenderTarget) it draws into that texture, which a UI
//   image can show through a sprite; those cameras render first. The others draw to the window
//   in ascending depth, so a higher depth draws on top.
// - viewport: the part of the target drawn into, normalised, origin top-left.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 600.0f;
  float depth = 0.0f;
  CameraClear clearFlags = CameraClear::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
  TexturePtr targetTexture;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws objects of layer n
  bool renderShadows = true;
  // Point and spot lights; a map camera can do without them (each costs every pixel).
  bool localLights = true;
  // Every surface in its own colour, texture and glow, with no light or shadow at all: a map
  // that reads the same by night as by day, at the cost of the plainest shader.
  bool unlit = false;
  // A camera drawing into a texture draws every renderInterval-th frame; the picture stays in
  // the texture between (a map at 30 Hz looks the same and costs half). A new or resized
  // texture is drawn at once.
  int renderInterval = 1;
  // Draws no frame of its own: behind a cover (the splash) the renderer compiles the shader
  // variants of what it sees, so a scene still to come (a level) can be previewed off stage.
  bool warmUpOnly = false;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // The aspect ratio of this camera's viewport on a target of `targetSize` pixels.
  float AspectFor(glm::vec2 targetSize) const;

  // Screen points are pixels of a target of `screenSize`, origin top-left, y down.
  Ray ScreenPointToRay(glm::vec2 point, glm::vec2 screenSize) const;
  // x, y in pixels (origin top-left); z the distance in front of the camera (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();
};

}  // namespace engine
