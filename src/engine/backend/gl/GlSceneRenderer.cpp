/*
 * Turns a prepared RenderView into OpenGL calls, in two steps that share the shadow maps.
 * RenderShadowMap runs first and leaves framebuffer 0 bound, so the camera's target has to be
 * bound between it and Draw. Draw then issues opaque batches, sky, transparent batches and
 * particles, relying on the caller for a cleared depth buffer. Programs are built on first use and
 * kept; a stamp raised per Draw and a light mask tell each mesh program whether its uniforms are
 * stale. Instance data for a whole view goes up in one buffer, and batches refer to ranges of it.
 */
#include "engine/backend/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/matrix.hpp>

#include "engine/backend/gl/GlShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/VariantWarmUp.h"

namespace engine::gl {

namespace {

// Squaring stands in for the sRGB decode, and the mesh and sky shaders end with the matching sqrt:
// 0.5 becomes 0.25 for lighting and returns as 0.5. Changing one side alone shifts every colour.
glm::vec3 Linear(const glm::vec3& c) { return c * c; }

// Packs fog for the shaders as mode, density, start, end. The mode is a float that GLSL tests
// against 0.5, 1.5 and 2.5, so the numbers here and those thresholds must change together.
// Orthographic cameras get mode 0, which means no fog.
glm::vec4 FogParams(const RenderSettings& s, const RenderView& view) {
  if (!s.fog || view.camera->orthographic) return glm::vec4(0.0f);
  float mode = s.fogMode == FogMode::Linear ? 1.0f : s.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
  return {mode, s.fogDensity, s.fogStartDistance, s.fogEndDistance};
}

// One corner of a particle's quad, already placed in world space. The corner runs from -1 to 1 on
// both axes and gives the fragment shader its texture coordinate or its distance from the puff's
// centre.
struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 corner;
  glm::u8vec4 color;
};

}  // namespace

// Particle attributes are recorded once, since the VAO remembers the buffer names and offsets;
// later glBufferData calls resize those same buffers without touching the pointers. The empty VAO
// exists because a core profile refuses to draw with none bound, even when the vertex shader reads
// no attributes.
GlSceneRenderer::GlSceneRenderer(GlMeshCache& meshes, GlTextureCache& textures) : meshes_(meshes), textures_(textures) {
  instances_ = MakeBuffer();
  shadowInstances_ = MakeBuffer();
  emptyVao_ = MakeVertexArray();
  particleVao_ = MakeVertexArray();
  particleVertices_ = MakeBuffer();
  particleIndices_ = MakeBuffer();
  glBindVertexArray(particleVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, particleVertices_.get());
  // The element buffer binding is part of the VAO, so it must be made while particleVao_ is bound
  // and is still there when DrawParticles binds the VAO again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, corner));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                        (void*)offsetof(ParticleVertex, color));
  glBindVertexArray(0);
}

// Programs are compiled when first used: each one the software renderer holds costs memory,
// and the first frame (the UI alone, or a splash over the 3D view) compiles none of them.
GlProgram& GlSceneRenderer::DepthProgram() {
  if (!depth_.id()) depth_ = GlProgram("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment);
  return depth_;
}

// The two flags form the index into skies_: sun alone is 1, stars alone 2, both 3. The defines
// must agree with the index, because a slot is compiled once and never rebuilt.
GlProgram& GlSceneRenderer::SkyProgram(bool sun, bool stars) {
  GlProgram& p = skies_[int(sun) | int(stars) << 1];
  if (!p.id()) {
    std::string defines = std::string(sun ? "#define SUN 1\n" : "") + (stars ? "#define STARS 1\n" : "");
    p = GlProgram(sun ? (stars ? "sky with sun and stars" : "sky with sun") : (stars ? "sky with stars" : "sky"),
                  shaders::kSkyVertex, shaders::kSkyFragment, defines);
  }
  return p;
}

GlProgram& GlSceneRenderer::ParticleProgram() {
  if (!particle_.id()) {
    particle_ = GlProgram("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    // A sampler's unit is stored in the program, so setting it once after linking is enough;
    // glUniform calls need the program in use.
    particle_.Use();
    particle_.Set("uTexture", 0);
  }
  return particle_;
}

void GlSceneRenderer::EnsureShadowMaps(int resolution) {
  // Clamping comes before the comparison, so a setting of 100 is remembered as 256 and does not
  // rebuild the maps every frame.
  resolution = std::clamp(resolution, 256, 8192);
  if (staticShadow_.map && resolution == shadowResolution_) return;
  shadowResolution_ = resolution;
  // New textures hold undefined depths. Clearing both flags forces the still casters to be redrawn
  // and the next copy to cover the whole map.
  staticShadowDrawn_ = false;
  frameMapFromStatic_ = false;
  for (ShadowTarget* t : {&staticShadow_, &frameShadow_}) {
    t->map = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, t->map.get());
    // 16 bits: millimetres over the light's depth range, at half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering with compare mode: each tap is a bilinear 2x2 percentage-closer filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    t->fbo = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->map.get(), 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off; desktop GL
    // 3.3 can otherwise call it incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws casters into whichever shadow framebuffer is bound. It expects RenderShadowMap to have
// uploaded the instances and set the light's uViewProj on the depth program.
void GlSceneRenderer::DrawCasters(const std::vector<DrawBatch>& batches, RenderStats& stats) {
  if (batches.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, by more on steep slopes, so that a surface does not
  // shadow itself. It works with the normal offset applied in the mesh vertex shader; larger
  // values detach shadows from their casters.
  glPolygonOffset(1.5f, 3.0f);
  GlProgram& depth = DepthProgram();
  depth.Use();
  for (const DrawBatch& b : batches) {
    GlMesh& m = meshes_.Get(b.renderer->mesh);
    glBindVertexArray(m.vao.get());
    // Instance attributes are VAO state, so the mesh's VAO has to be bound before this. The first
    // instance is passed here because GL 3.3 has no draw call with a base instance.
    BindInstanceAttributes(shadowInstances_.get(), b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instanceCount));
    ++stats.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

void GlSceneRenderer::CopyStaticToFrameMap(const glm::ivec4& t) {
  // A plain copy where the driver has one (a memcpy on the software renderer); a depth blit else
  // (WebGL2 has no image copy, and blits depth only between matching formats, as these are).
  const int w = t.z - t.x, h = t.w - t.y;
  // An empty rectangle is normal: it comes up when neither the last nor the current moving casters
  // touch the map.
  if (w <= 0 || h <= 0) return;
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")) {
    glCopyImageSubData(staticShadow_.map.get(), GL_TEXTURE_2D, 0, t.x, t.y, 0, frameShadow_.map.get(), GL_TEXTURE_2D, 0,
                       t.x, t.y, 0, w, h, 1);
    return;
  }
#endif
  // The blit leaves the read and draw framebuffers bound to different objects, so the caller must
  // bind its own target afterwards. Depth can only be blitted with GL_NEAREST, and the scissor
  // test would clip it, which is why RenderShadowMap disables that first.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadow_.fbo.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameShadow_.fbo.get());
  glBlitFramebuffer(t.x, t.y, t.z, t.w, t.x, t.y, t.z, t.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void GlSceneRenderer::RenderShadowMap(const RenderView& view, const RenderSettings& settings, RenderStats& stats) {
  (void)settings;
  // Reset before the early return, so a view without shadows cannot sample the map left by the
  // previous view.
  shadowValid_ = false;
  const ShadowSetup& s = view.shadow;
  if (!s.enabled) return;
  EnsureShadowMaps(s.resolution);
  // The cached map is good only for the key it was drawn with. Views with different keys that take
  // turns redraw it each time.
  const bool redraw = !staticShadowDrawn_ || s.staticKey != staticShadowKey_;
  // Still and moving batches index the same instance array, so it is uploaded whole if either set
  // will be drawn and skipped when the cached map is enough.
  if (!s.instances.empty() && (redraw || !s.moving.empty())) {
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.instances.size() * sizeof(InstanceData)), s.instances.data(),
                 GL_STREAM_DRAW);
  }
  glViewport(0, 0, shadowResolution_, shadowResolution_);
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask, so with writes left off the old depths would survive the clear
  // below.
  glDepthMask(GL_TRUE);
  // With no casters to draw, the depth program is not even compiled; a redraw then only clears the
  // map, which leaves everything lit.
  if ((redraw && !s.batches.empty()) || !s.moving.empty()) {
    DepthProgram().Use();
    DepthProgram().Set("uViewProj", s.viewProj);
  }
  if (redraw) {
    glBindFramebuffer(GL_FRAMEBUFFER, staticShadow_.fbo.get());
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(s.batches, stats);
    staticShadowKey_ = s.staticKey;
    staticShadowDrawn_ = true;
    // The frame's map still holds the old still casters everywhere, so the next copy must be a
    // full one.
    frameMapFromStatic_ = false;
    ++stats.staticShadowDraws;
  }
  shadowSampled_ = staticShadow_.map.get();
  if (!s.moving.empty()) {
    // Where the last moving casters were and where these are: the rest is the cached map's.
    const glm::ivec4 all{0, 0, shadowResolution_, shadowResolution_};
    // The copy must cover the last moving casters' texels to wipe them. If those were (100, 100,
    // 200, 200) and the new ones are (150, 50, 260, 180), the copy is (100, 50, 260, 200). An
    // empty rectangle is left out of the union, as its corners would stretch it for nothing.
    glm::ivec4 copy = all;
    if (frameMapFromStatic_) {
      const glm::ivec4& a = frameDirty_;
      const glm::ivec4& b = s.movingTexels;
      const bool aEmpty = a.x >= a.z || a.y >= a.w, bEmpty = b.x >= b.z || b.y >= b.w;
      copy = aEmpty   ? b
             : bEmpty ? a
                      : glm::ivec4(glm::min(glm::ivec2(a), glm::ivec2(b)),
                                   glm::max(glm::ivec2(a.z, a.w), glm::ivec2(b.z, b.w)));
    }
    CopyStaticToFrameMap(copy);
    frameMapFromStatic_ = true;
    // Valid only if movingTexels bounds everything the moving batches draw; a texel written
    // outside it would stay as a stale shadow. Frames without moving casters leave the map and
    // this rectangle alone, so they still describe each other later.
    frameDirty_ = s.movingTexels;
    glBindFramebuffer(GL_FRAMEBUFFER, frameShadow_.fbo.get());
    DrawCasters(s.moving, stats);
    shadowSampled_ = frameShadow_.map.get();
    stats.movingShadowBatches += int(s.moving.size());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowValid_ = true;
}

// Finds or compiles the mesh program for a set of features. The returned reference stays valid
// while other variants are added, because the map owns each program through a pointer; DrawBatches
// depends on that when it compares addresses.
GlSceneRenderer::MeshProgram& GlSceneRenderer::Variant(bool lit, bool textured, bool shadows, bool reflect,
                                                       int lights) {
  // Unlit shading uses none of these, so they are cleared before the key is built and unlit
  // batches share at most two programs, with and without texture.
  if (!lit) shadows = reflect = false, lights = 0;
  // One bit per feature and the light count from bit 5 up: lit, textured and shadowed with 2
  // lights is 1 + 2 + 4 + 64 = 71. A new feature needs a bit of its own, or two variants would
  // share a slot.
  int key = int(lit) | int(textured) << 1 | int(shadows) << 2 | int(reflect) << 4 | lights << 5;
  auto& slot = meshPrograms_[key];
  if (!slot) {
    std::string defines;
    if (!lit) defines += "#define UNLIT 1\n";
    if (textured) defines += "#define TEXTURED 1\n";
    if (shadows) defines += "#define SHADOWS 1\n";
    if (reflect) defines += "#define REFLECT 1\n";
    defines += "#define LIGHTS " + std::to_string(lights) + "\n";
    slot = std::make_unique<MeshProgram>();
    slot->program = GlProgram(lit ? "lit" : "unlit", shaders::kMeshVertex, shaders::kMeshFragment, defines);
    slot->lit = lit;
    slot->reflect = reflect;
    slot->lights = lights;
    slot->program.Use();
    slot->program.Set("uTexture", 0);
    // Must match the unit Draw binds the shadow map to. Left at 0, it would share a unit with
    // uTexture, and GL rejects draws where two sampler types use one unit.
    if (shadows) slot->program.Set("uShadowMap", 1);
  }
  return *slot;
}

// Loads what stays the same for a whole view into a program that is already in use. It runs once
// per program and Draw, when the stamps differ.
void GlSceneRenderer::SetFrameUniforms(MeshProgram& mp, const RenderView& view, const RenderScene& scene,
                                       const RenderSettings& settings) {
  GlProgram& p = mp.program;
  mp.viewStamp = viewStamp_;
  // Mask bits index the view's own light list, so the same mask can mean other lights in a new
  // view. -1 equals no 8-bit mask and makes SetLights upload again.
  mp.lightMask = -1;
  p.Set("uViewProj", view.viewProj);
  p.Set("uCameraPos", view.position);
  p.Set("uFog", FogParams(settings, view));
  p.Set("uFogColor", Linear(settings.EffectiveFogColor()));
  p.Set("uShadowViewProj", view.shadow.viewProj);
  // One and a half shadow texels in world units: with texels 0.02 wide, the lookup moves 0.03
  // along the normal.
  p.Set("uShadowNormalOffset", view.shadow.enabled ? view.shadow.texelWorldSize * 1.5f : 0.0f);
  if (!mp.lit) return;
  p.Set("uAmbientSky", Linear(settings.AmbientSky()));
  p.Set("uAmbientGround", Linear(settings.AmbientGround()));
  // With no main light the colour stays black, so the direction only has to be a usable unit
  // vector.
  glm::vec3 mainDir(0, 1, 0), mainColor(0.0f);
  float shadowStrength = 0.0f;
  if (scene.mainLight >= 0) {
    const RenderLight& m = scene.lights[scene.mainLight];
    // Lights store the direction they shine in; the shader wants the one towards the light.
    mainDir = -m.direction;
    mainColor = Linear(m.light->color) * m.light->intensity;
    shadowStrength = std::clamp(m.light->shadowStrength, 0.0f, 1.0f);
  }
  p.Set("uMainDir", mainDir);
  p.Set("uMainColor", mainColor);
  p.Set("uShadowStrength", shadowStrength);
  p.Set("uShadowTexel", glm::vec2(1.0f / float(std::max(shadowResolution_, 1))));
  if (!mp.reflect) return;
  // What the surface mirrors: the sky as drawn, or with no sky the ambient light's two halves.
  const Material* sky = settings.skybox.get();
  if (sky && sky->shader == ShaderKind::Sky) {
    p.Set("uSkyTop", Linear(sky->sky.topColor));
    p.Set("uSkyHorizon", Linear(sky->sky.horizonColor));
    p.Set("uSkyGround", Linear(sky->sky.groundColor));
    p.Set("uSkyExponent", std::max(sky->sky.exponent, 0.01f));
  } else {
    const glm::vec3 up = Linear(settings.AmbientSky()), down = Linear(settings.AmbientGround());
    p.Set("uSkyTop", up);
    // Without a sky material, an exponent of 1 and a horizon halfway between the two ambient
    // colours make a plain gradient from up to down.
    p.Set("uSkyHorizon", (up + down) * 0.5f);
    p.Set("uSkyGround", down);
    p.Set("uSkyExponent", 1.0f);
  }
}

// Fills the program's light slots from the mask, where bit i stands for view.localLights[i].
// Lights beyond the slot count are dropped in list order, and a mask the program already holds
// costs nothing.
void GlSceneRenderer::SetLights(MeshProgram& mp, uint8_t mask, const RenderView& view, const RenderScene& scene) {
  if (mp.lights == 0 || mp.lightMask == int(mask)) return;
  mp.lightMask = mask;
  glm::vec4 pos[Light::kMaxLocalLights], col[Light::kMaxLocalLights], dir[Light::kMaxLocalLights];
  int n = 0;
  for (size_t i = 0; i < view.localLights.size() && n < mp.lights; ++i) {
    if (!(mask & (1u << i))) continue;
    const RenderLight& rl = scene.lights[view.localLights[i]];
    const Light& l = *rl.light;
    float range = std::max(l.range, 1e-3f);
    // w carries 1 / range², so the shader gets its falloff without a square root: a range of 10
    // stores 0.01. The floor on range keeps a zero from dividing.
    pos[n] = glm::vec4(rl.position, 1.0f / (range * range));
    float coneScale = 1.0f, cosOuter = -2.0f;  // a point light: the cone term is always 1
    if (l.type == LightType::Spot) {
      // Angles are full cone widths, hence the half. An outer angle of 60 and an inner of 40 give
      // cosines 0.866 and 0.940 and a scale of about 13.6, so the cone term climbs from 0 at the
      // outer edge to 1 at the inner. Capping inner at outer and flooring the difference turns
      // equal angles into a hard edge instead of a division by zero.
      cosOuter = std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f));
      float cosInner = std::cos(glm::radians(std::clamp(std::min(l.innerSpotAngle, l.spotAngle), 0.0f, 179.0f) * 0.5f));
      coneScale = 1.0f / std::max(cosInner - cosOuter, 1e-4f);
    }
    col[n] = glm::vec4(Linear(l.color) * l.intensity, coneScale);
    dir[n] = glm::vec4(rl.direction, cosOuter);
    ++n;
  }
  // Unused slots shine with no colour.
  for (; n < mp.lights; ++n) {
    // The shader loops over every compiled slot, so leftovers need finite values; otherwise they
    // would keep lights from the last upload.
    pos[n] = glm::vec4(0, -1e4f, 0, 1.0f);
    col[n] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    dir[n] = glm::vec4(0, -1, 0, -2.0f);
  }
  mp.program.SetArray("uLightPos", pos, mp.lights);
  mp.program.SetArray("uLightColor", col, mp.lights);
  mp.program.SetArray("uLightDir", dir, mp.lights);
}

// Draws batches in the order given, changing program, lights and material only when they differ
// from the batch before. Blending and depth writes are the caller's choice.
void GlSceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches, const RenderView& view,
                                  const RenderScene& scene, const RenderSettings& settings, RenderStats& stats) {
  // If any condition fails, batches use variants without shadow code, so nothing samples the
  // missing map or pays for a shadow of strength 0.
  bool shadowsOn = view.shadow.enabled && shadowValid_ && scene.mainLight >= 0 &&
                   scene.lights[scene.mainLight].light->shadowStrength > 0.0f;
  MeshProgram* current = nullptr;
  const Material* material = nullptr;
  for (const DrawBatch& b : batches) {
    const Material& m = *b.material;
    bool lit = m.shader == ShaderKind::Lit && !(view.camera && view.camera->unlit);
    // A slot costs every pixel of the batch, a program about 1.4 MB inside the software
    // renderer: the slots are rounded up to a few counts (MeshLightSlots).
    MeshProgram& mp = Variant(lit, m.texture != nullptr, shadowsOn && b.receiveShadows, m.reflection > 0.0f,
                              MeshLightSlots(b.lightMask));
    if (&mp != current) {
      mp.program.Use();
      if (mp.viewStamp != viewStamp_) SetFrameUniforms(mp, view, scene, settings);
      current = &mp;
      // Material uniforms live in the program, so after a switch they must be sent again even if
      // the material is the same.
      material = nullptr;
    }
    SetLights(mp, b.lightMask, view, scene);
    GlProgram& p = mp.program;
    if (&m != material) {
      material = &m;
      p.Set("uColor", m.color);
      p.Set("uEmission", m.emission);
      p.Set("uSpecular", m.specular);
      // Kept at 1 or more because the shader raises a value that may be 0 to this power, and
      // pow(0, 0) is undefined in GLSL.
      p.Set("uShininess", std::max(m.shininess, 1.0f));
      if (mp.reflect) p.Set("uReflection", std::clamp(m.reflection, 0.0f, 1.0f));
      p.Set("uUvTransform", glm::vec4(m.textureScale, m.textureOffset));
      glBindTexture(GL_TEXTURE_2D, textures_.Get(m.texture));
      if (m.doubleSided)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      // The alpha blend has its own factors for the alpha channel, so an opaque target stays
      // opaque: drawing alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would
      // leave 0.75. For opaque batches blending is disabled and this has no effect.
      if (m.blend == BlendMode::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    GlMesh& mesh = meshes_.Get(b.renderer->mesh);
    glBindVertexArray(mesh.vao.get());
    BindInstanceAttributes(instances_.get(), b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instanceCount));
    ++stats.drawCalls;
    stats.instances += int(b.instanceCount);
    stats.triangles += int(b.instanceCount) * mesh.indexCount / 3;
  }
  glBindVertexArray(0);
}

void GlSceneRenderer::DrawSky(const RenderView& view, const RenderScene& scene, const Material& skyMat) {
  const SkyParams& s = skyMat.sky;
  glm::vec3 sunDir = s.sunDirection;
  glm::vec3 sunColor = Linear(s.sunColor);
  if (scene.mainLight >= 0) {
    sunDir = -scene.lights[scene.mainLight].direction;
    sunColor *= std::min(scene.lights[scene.mainLight].light->intensity, 1.5f);
  }
  float len = glm::length(sunDir);
  // A zero direction cannot be normalised, so it drops the sun from the variant.
  bool sun = s.sun && len > 0.0f, stars = s.stars > 0.0f;
  GlProgram& sky = SkyProgram(sun, stars);
  sky.Use();
  // The sky stays centred on the camera: only the rotation of the view matters.
  glm::mat4 rotationOnly = view.view;
  // Without the translation the inverse matrix yields pure directions, and precision does not
  // suffer far from the origin.
  rotationOnly[3] = glm::vec4(0, 0, 0, 1);
  sky.Set("uInverseViewProj", glm::inverse(view.projection * rotationOnly));
  sky.Set("uTop", Linear(s.topColor));
  sky.Set("uHorizon", Linear(s.horizonColor));
  sky.Set("uGround", Linear(s.groundColor));
  sky.Set("uExponent", std::max(s.exponent, 0.01f));
  sky.Set("uSunDir", len > 0 ? sunDir / len : glm::vec3(0, 1, 0));
  sky.Set("uSunColor", sunColor);
  sky.Set("uSunCos", std::cos(glm::radians(std::clamp(s.sunSize, 0.05f, 45.0f))));
  sky.Set("uStars", std::clamp(s.stars, 0.0f, 1.0f));
  glDisable(GL_CULL_FACE);
  // The sky triangle lies at depth 1, the same as a cleared buffer. GL_LESS would reject it
  // everywhere; GL_LEQUAL passes it just where nothing was drawn. Draw's later passes count on
  // GL_LESS being restored.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlSceneRenderer::DrawParticles(const RenderView& view, const RenderScene& scene, const RenderSettings& settings,
                                    RenderStats& stats) {
  if (view.particles.empty()) return;
  // The rows of the view matrix's rotation are the camera's axes in world space; glm indexes the
  // column first, so a row is read across three columns. With right (1, 0, 0) and up (0, 1, 0),
  // forward comes out as (0, 0, -1).
  glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  glm::vec3 forward = -glm::cross(right, up);
  GlProgram& particle = ParticleProgram();
  particle.Use();
  particle.Set("uViewProj", view.viewProj);
  particle.Set("uCameraPos", view.position);
  particle.Set("uFog", FogParams(settings, view));
  // Not passed through Linear, unlike the mesh fog colour: the particle shader blends in display
  // space and has no final sqrt.
  particle.Set("uFogColor", settings.EffectiveFogColor());
  // Smoke takes the light of the scene roughly: dim at night, full in the sun.
  glm::vec3 light = Linear(settings.AmbientSky());
  if (scene.mainLight >= 0) {
    const Light& sun = *scene.lights[scene.mainLight].light;
    light += Linear(sun.color) * sun.intensity * 0.8f;
  }
  // The sum is linear, so sqrt brings it to the display space of particle colours: 0.04 of ambient
  // and 0.8 of sun give about 0.92. The cap keeps bright scenes from overexposing smoke.
  particle.Set("uLight", glm::min(glm::sqrt(light), glm::vec3(1.0f)));
  glBindVertexArray(particleVao_.get());
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  std::vector<ParticleVertex> verts;
  std::vector<std::pair<float, size_t>> order;
  for (ParticleSystem* ps : view.particles) {
    const auto& particles = ps->particles();
    // Keeps the tail of the list when it is over the limit: of 500 particles with a maximum of
    // 200, indices 300 to 499 are drawn. A negative maximum counts as 0.
    size_t count = std::min(particles.size(), size_t(std::max(ps->maxParticles, 0)));
    if (count == 0) continue;
    // Back to front within the system, so overlapping puffs blend correctly.
    order.clear();
    for (size_t i = particles.size() - count; i < particles.size(); ++i)
      order.push_back({glm::dot(ps->WorldPositionOf(particles[i]) - view.position, forward), i});
    // Depth is measured along the view direction, largest first. Systems are not sorted against
    // each other; they blend in the order of view.particles.
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    verts.clear();
    for (auto& [d, i] : order) {
      const Particle& p = particles[i];
      glm::vec3 c = ps->WorldPositionOf(p);
      float half = ps->SizeOf(p) * 0.5f;
      // Turns the camera's axes by the particle's rotation and scales them to half its size, so
      // the quad faces the camera and spins in the screen plane.
      float cr = std::cos(p.rotation) * half, sr = std::sin(p.rotation) * half;
      glm::vec3 ax = right * cr + up * sr, ay = up * cr - right * sr;
      glm::u8vec4 col = ToColor8(ps->ColorOf(p));
      verts.push_back({c - ax - ay, {-1, -1}, col});
      verts.push_back({c + ax - ay, {1, -1}, col});
      verts.push_back({c + ax + ay, {1, 1}, col});
      verts.push_back({c - ax + ay, {-1, 1}, col});
    }
    size_t quads = verts.size() / 4;
    // Indices depend only on the quad's number (quad 1 is 4, 5, 6, 4, 6, 7), so they are rebuilt
    // only to grow. Growing at least twofold, from 100 to 200 for 130 quads, keeps that rare. The
    // upload reaches the right buffer because the particle VAO is bound.
    if (quads > particleQuadCapacity_) {
      particleQuadCapacity_ = std::max(quads, particleQuadCapacity_ * 2);
      std::vector<uint32_t> idx;
      idx.reserve(particleQuadCapacity_ * 6);
      for (uint32_t q = 0; q < particleQuadCapacity_; ++q)
        idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_.get());
    // A fresh allocation for each system lets the same buffer be refilled while earlier draws
    // still use their old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(ParticleVertex)), verts.data(), GL_STREAM_DRAW);
    if (ps->blend == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particle.Set("uTextured", ps->texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(ps->texture));
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.particles += int(quads);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void GlSceneRenderer::Draw(const RenderView& view, const RenderScene& scene, const RenderSettings& settings,
                           const glm::ivec4& viewport, RenderStats& stats) {
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Shadow map on unit 1 for every lit variant that samples it.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowValid_ ? shadowSampled_ : 0);
  glActiveTexture(GL_TEXTURE0);
  // Raised before any batch, so the first view has stamp 1 and a new program, whose stamp is 0, is
  // always seen as stale.
  ++viewStamp_;
  if (!view.instances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(view.instances.size() * sizeof(InstanceData)), view.instances.data(),
                 GL_STREAM_DRAW);
  }
  DrawBatches(view.opaque, view, scene, settings, stats);
  const Camera& cam = *view.camera;
  const Material* sky = settings.skybox.get();
  // After the opaque batches, so covered pixels are skipped, and before the transparent ones, so
  // glass blends over the sky.
  if (cam.clearFlags == CameraClear::Skybox && sky && sky->shader == ShaderKind::Sky) DrawSky(view, scene, *sky);
  glEnable(GL_BLEND);
  // Transparent surfaces are still hidden by opaque ones but write no depth, so they cannot cut
  // out particles or each other.
  glDepthMask(GL_FALSE);
  DrawBatches(view.transparent, view, scene, settings, stats);
  // Writes go back on here because DrawParticles may return at once, and a later depth clear would
  // be ignored with the mask off.
  glDepthMask(GL_TRUE);
  DrawParticles(view, scene, settings, stats);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::gl
