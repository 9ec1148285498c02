#pragma once
// GLSL sources of the renderer (GLSL 3.30 core, kept within what GLSL ES 3.00 can express).
// Lighting runs in linear colour (a square/square-root approximation of sRGB: cheap on the
// software renderer) and writes ordinary sRGB-looking colour to the framebuffer.
namespace engine::gl::shaders {

extern const char* const kMeshVertex;    // lit and unlit meshes, instanced
extern const char* const kMeshFragment;  // variants: UNLIT, TEXTURED, SHADOWS, LIGHTS n
extern const char* const kDepthVertex;   // shadow map
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;  // a full-screen triangle at the far plane
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
