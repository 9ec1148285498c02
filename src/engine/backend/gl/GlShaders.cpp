/*
 * Holds the GLSL sources for meshes, shadow depth, sky, particles and UI as constant strings, in
 * vertex and fragment pairs whose outputs and inputs must match by name. Features are chosen by
 * #define when a program is built, and the defines have to land after the #version line, which
 * GLSL wants first. Mesh and sky shaders compute in linear colour and finish with a sqrt, while
 * particles and UI write their colours as they come. Attribute locations and uniform names are a
 * contract with the C++ that fills them, so both sides change together.
 */
#include "engine/backend/gl/GlShaders.h"

namespace engine::gl::shaders {

// The mat4 iModel takes locations 4 to 7, which is why the normal matrix's columns start at 8.
// vShadow is not divided by w, so uShadowViewProj has to be an orthographic projection, where w
// stays 1; the 0.5 scale and offset map clip space to texture coordinates and depth. Linear fog
// from 10 to 50 at distance 20 gives (50 - 20) / 40 = 0.75 clear, and the 1e-3 floor covers an end
// equal to the start.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;

uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec4 uUvTransform;
uniform float uShadowNormalOffset;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
out float vFog;  // 1: clear, 0: all fog

float FogFactor(float dist) {
  if (uFog.x < 0.5) return 1.0;
  if (uFog.x < 1.5) return clamp((uFog.w - dist) / max(uFog.w - uFog.z, 1e-3), 0.0, 1.0);
  if (uFog.x < 2.5) return exp(-uFog.y * dist);
  return exp(-(uFog.y * dist) * (uFog.y * dist));
}

void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  // Pushing the lookup point out along the normal keeps lit faces free of shadow acne.
  vec4 s = uShadowViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vShadow = s.xyz * 0.5 + 0.5;
  // Fog per vertex: smooth enough over the few metres of a triangle, and it spares every
  // pixel a square root and an exponential.
  vFog = FogFactor(length(world.xyz - uCameraPos));
  gl_Position = uViewProj * world;
}
)";

// Squares the base colour into linear space, adds up light there and takes the root at the end;
// alpha passes through. Local light fades by x = d² / range²: halfway out x is 0.25 and falloff is
// 0.75² / 2 = 0.28, reaching exactly 0 at the range, so dropping a light beyond it leaves no seam.
// Reflection grows at grazing angles: uReflection 0.1 with facing 0.5 gives about 0.13, and facing
// 0 gives 1. Lit variants need LIGHTS defined even when it is 0, since GLSL does not read an
// unknown name in #if as 0.
const char* const kMeshFragment = R"(#version 330 core
// Variants by #define: UNLIT; TEXTURED; SHADOWS; REFLECT; LIGHTS n (local lights, a fixed count
// so the loop unrolls: a software renderer runs every branch anyway, so what is not needed is
// left out of the variant instead of skipped at run time). The highlight is in every lit
// variant (uSpecular 0: none): it costs little, and a variant less halves the lit programs.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
in float vFog;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uShininess;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;   // linear

#ifndef UNLIT
uniform vec3 uAmbientSky;     // linear
uniform vec3 uAmbientGround;  // linear
uniform vec3 uMainDir;        // towards the main light
uniform vec3 uMainColor;      // linear, times intensity; black when off
#ifdef REFLECT
uniform float uReflection;
uniform vec3 uSkyTop;  // linear, as the sky shader draws them
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uSkyExponent;

vec3 SkyAlong(vec3 d) {
  float h = d.y;
  if (h >= 0.0) return mix(uSkyHorizon, uSkyTop, pow(h, uSkyExponent));
  return mix(uSkyHorizon, uSkyGround, sqrt(min(-h * 3.0, 1.0)));
}
#endif
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

float ShadowFactor() {
  vec3 p = vShadow;
  // Two bilinear compare taps half a texel off the centre on one diagonal: 3x3 texels less two
  // corners, an edge about as soft as four taps give. The taps are most of a shadow's cost on
  // the software renderer (which runs every branch, so an early out would save nothing).
  vec2 o = uShadowTexel * 0.5;
  float s = texture(uShadowMap, vec3(p.xy - o, p.z)) + texture(uShadowMap, vec3(p.xy + o, p.z));
  bool outside = p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0;
  return outside ? 1.0 : mix(1.0, s * 0.5, uShadowStrength);
}
#endif
#if LIGHTS > 0
uniform vec4 uLightPos[LIGHTS];    // xyz, 1 / range^2
uniform vec4 uLightColor[LIGHTS];  // linear rgb times intensity, 1 / (cos inner - cos outer)
uniform vec4 uLightDir[LIGHTS];    // direction of travel, cos outer (-2 and scale 1: a point light)
#endif
#endif

void main() {
#ifdef TEXTURED
  vec4 base = uColor * vColor * texture(uTexture, vUv);
#else
  vec4 base = uColor * vColor;
#endif
  vec3 albedo = base.rgb * base.rgb;
#ifdef UNLIT
  vec3 color = albedo + uEmission;
#else
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef SHADOWS
  vec3 sun = uMainColor * ShadowFactor();
#else
  vec3 sun = uMainColor;
#endif
  float ndl = dot(n, uMainDir);
  diffuse += sun * max(ndl, 0.0);
  vec3 v = normalize(uCameraPos - vWorld);
  float highlight = ndl > 0.0 ? pow(max(dot(n, normalize(uMainDir + v)), 0.0), uShininess) : 0.0;
  vec3 specular = sun * (highlight * uSpecular);
#ifdef REFLECT
  vec3 toEye = normalize(uCameraPos - vWorld);
  float facing = max(dot(n, toEye), 0.0);
  float fresnel = uReflection + (1.0 - uReflection) * pow(1.0 - facing, 5.0);
  vec3 lampSheen = vec3(0.0);  // the lit street around a lamp, mirrored softly
#endif
#if LIGHTS > 0
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 l = uLightPos[i].xyz - vWorld;
    float d2 = max(dot(l, l), 1e-8);
    float x = min(d2 * uLightPos[i].w, 1.0);
    float falloff = (1.0 - x) * (1.0 - x) / (1.0 + 4.0 * x);
    l *= inversesqrt(d2);
    float cone = clamp((dot(-l, uLightDir[i].xyz) - uLightDir[i].w) * uLightColor[i].w, 0.0, 1.0);
    diffuse += uLightColor[i].rgb * (falloff * cone * cone * max(dot(n, l), 0.0));
#ifdef REFLECT
    // The lamps glint on glass: at night that glint is what shows the windows are there.
    float glint = pow(max(dot(n, normalize(l + toEye)), 0.0), uShininess);
    specular += uLightColor[i].rgb * (falloff * cone * glint * 2.0);
    lampSheen += uLightColor[i].rgb * (falloff * cone);
#endif
  }
#endif
  vec3 color = albedo * diffuse + specular + uEmission;
#ifdef REFLECT
  // The sky mirrored, plus a soft sheen of the sky's own light, so dark glass at night still
  // reads as glass rather than a hole. A car's glass is curved: it shows more of the band near
  // the horizon, where the sky is brightest, than a flat pane would.
  vec3 r = reflect(-toEye, n);
  vec3 mirrored = SkyAlong(normalize(vec3(r.x, r.y * 0.4, r.z))) + uAmbientSky * 0.35 + lampSheen * 0.12;
  color = mix(color, mirrored, fresnel) + specular * fresnel;
#endif
#endif
  color = mix(uFogColor, color, vFog);
  fragColor = vec4(sqrt(max(color, vec3(0.0))), base.a);
}
)";

// Reads position and iModel at the same locations as the mesh shader, so shadow passes can reuse
// the mesh VAOs and the instance layout. Here uViewProj is the light's matrix, and it must equal
// the uShadowViewProj that meshes look the map up with.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0)); }
)";

// Empty because depth is written without a fragment output. No texture is read, so a caster with
// transparent texels still throws the shadow of its full geometry.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Builds one triangle larger than the screen from the vertex number: 0, 1 and 2 become (-1, -1),
// (3, -1) and (-1, 3), so there is no vertex buffer and no diagonal seam. Setting z equal to w
// puts it at depth 1, which the GL_LEQUAL test in DrawSky relies on. The ray is the far point
// minus the near point, which also suits an orthographic camera: all pixels then get the same
// direction.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Below the horizon the ground colour is complete at h = -1/3 and half mixed at h = -1/12.
// SkyAlong in the mesh shader repeats this gradient, so a change here must be made there too or
// reflections stop matching. The squarings build s^300 for the tight glow and s^12 for the wide
// one. Stars come from a grid laid over the direction: uStars 1 lights about 6% of the cells, and
// they fade in above the horizon. uSunDir must have length 1 for the disc's cosine test to hold.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDirection;
out vec4 fragColor;
uniform vec3 uTop;      // linear colours
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;  // cos of the disc's angular radius
uniform float uStars;
// Variants by #define: SUN, STARS.

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.11, 0.17, 0.13));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
  vec3 d = normalize(vDirection);
  float h = d.y;
  vec3 color;
  if (h >= 0.0) color = mix(uHorizon, uTop, pow(h, uExponent));
  else color = mix(uHorizon, uGround, sqrt(min(-h * 3.0, 1.0)));
#ifdef SUN
  {
    float s = max(dot(d, uSunDir), 0.0);
    float disc = smoothstep(uSunCos - 0.00015, uSunCos + 0.00015, s);
    // Whole powers by squaring: a software renderer's pow is a log and an exponential, and these
    // two ran on every pixel of sky.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s12 = s8 * s4, s32 = s8 * s8;
    s32 *= s32;
    float s256 = s32 * s32;
    s256 *= s256;
    s256 *= s256;
    color += uSunColor * (disc * 3.0 + s256 * s32 * s12 * 0.8 + s12 * 0.12);
  }
#endif
#ifdef STARS
  if (h > 0.0) {
    vec3 p = d * 180.0;
    vec3 cell = floor(p);
    float r = Hash(cell);
    if (r > 1.0 - uStars * 0.06) {
      vec3 c = cell + 0.5 + (vec3(Hash(cell + 3.1), Hash(cell + 7.7), Hash(cell + 11.3)) - 0.5) * 0.5;
      float b = smoothstep(0.3, 0.0, length(p - c)) * smoothstep(0.0, 0.2, h);
      color += vec3(0.9, 0.92, 1.0) * b * (0.35 + 0.65 * Hash(cell + 5.0));
    }
  }
#endif
  fragColor = vec4(sqrt(max(color, vec3(0.0))), 1.0);
}
)";

// Corners arrive already turned towards the camera in world space, so only the projection is left.
// The distance goes on unfogged, and the fog curve is worked out per pixel, as a single puff can
// be large and close.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vDistance = length(aPosition - uCameraPos);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Works in display space throughout, which is why uFogColor comes unsquared and there is no
// closing sqrt. Without a texture, alpha follows a smooth curve from the centre: half at r = 0.5,
// nothing from r = 1, so the quad's corners vanish. The discard drops pixels weaker than one step
// of an 8-bit channel. Light is applied before fog, so the fog colour itself is not darkened. The
// fog modes must stay in step with FogParams and the mesh shader.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec4 uFog;       // as for meshes
uniform vec3 uFogColor;  // sRGB
uniform vec3 uLight;     // the scene's light, so smoke darkens at night
void main() {
  vec4 c = vColor;
  if (uTextured != 0) {
    c *= texture(uTexture, vCorner * 0.5 + 0.5);
  } else {
    // A soft round puff.
    float r = length(vCorner);
    float a = clamp(1.0 - r, 0.0, 1.0);
    c.a *= a * a * (3.0 - 2.0 * a);
  }
  if (c.a <= 0.003) discard;
  c.rgb *= uLight;
  if (uFog.x > 0.5) {
    float f;
    if (uFog.x < 1.5) f = clamp((uFog.w - vDistance) / max(uFog.w - uFog.z, 1e-3), 0.0, 1.0);
    else if (uFog.x < 2.5) f = exp(-uFog.y * vDistance);
    else f = exp(-(uFog.y * vDistance) * (uFog.y * vDistance));
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

// Converts pixels with y down into clip space with y up: on an 800 by 600 screen, (400, 0) becomes
// (0, 1) and (800, 600) becomes (1, -1). Flat outputs take their value from a single vertex of
// each triangle, so all corners of a shape must carry the same half size, parameters and fill.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;   // drawable pixels, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aLocal;      // pixels from the shape's centre, unrotated
layout(location = 5) in vec2 aHalf;       // half size of the shape
layout(location = 6) in vec4 aParams;     // corner radius, blur, outline width, mode
layout(location = 7) in vec4 aFill;       // radial: on, start angle, amount, direction
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vParams;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vLocal = aLocal;
  vHalf = aHalf;
  vParams = aParams;
  vFill = aFill;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// RoundBox gives the distance to the edge in pixels, negative inside, and coverage is 0.5 - d, so
// the edge itself is half covered. With an outline of 2, d = -1 shows the outline and d = -3 the
// fill. SHADOW cannot be joined with SHAPE or RADIAL, as both blocks declare d, and it needs a
// blur above 0 because smoothstep is undefined for equal edges. RADIAL measures the turn from the
// start angle as 0 to 1, so an amount of 0.25 is a quarter; multiplying by the arc length softens
// its two ends over about a pixel at any radius.
const char* const kUiFragment = R"(#version 330 core
// Variants by #define: none (text, icons, 9-slices: texture times colour), SHAPE (a rounded
// box with an anti-aliased edge and inner outline), SHADOW (the box blurred), RADIAL (a shape
// with a radial fill). Plain quads, most of the UI by count, pay for no distance field.
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vParams;
flat in vec4 vFill;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform bool uCoverage;  // a font page: one channel of coverage, drawn as white with that alpha

float RoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 c = vColor * (uCoverage ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
#if defined(SHAPE) || defined(RADIAL)
  float d = RoundBox(vLocal, vHalf, vParams.x);
  float band = clamp(d + vParams.z + 0.5, 0.0, 1.0);
  c = vParams.z > 0.0 ? mix(c, vOutline, band) : c;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
#ifdef SHADOW
  float d = RoundBox(vLocal, vHalf, vParams.x);
  c.a *= 1.0 - smoothstep(-vParams.y, vParams.y, d);
#endif
#ifdef RADIAL
  float t = (atan(vLocal.y, vLocal.x) - vFill.y) * vFill.w;
  t = mod(t, 6.2831853) / 6.2831853;
  float arc = 6.2831853 * length(vLocal);
  c.a *= clamp((vFill.z - t) * arc + 0.5, 0.0, 1.0) * clamp(t * arc + 0.5, 0.0, 1.0);
#endif
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace engine::gl::shaders
