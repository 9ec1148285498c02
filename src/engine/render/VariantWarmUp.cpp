/*
 * Chooses batches to draw ahead of time, one for each draw state not met before. DrawStateKey
 * packs the state into bits, PickUnwarmed compares those keys with the caller's warmed set, and
 * WarmAnother paces the draws by time.
 */
#include "engine/render/VariantWarmUp.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

uint32_t DrawStateKey(const DrawBatch& b, bool transparent, bool shadowsOn, bool unlitCamera, WarmTargetKind target) {
  const Material& m = *b.material;
  const bool lit = m.shader == ShaderKind::Lit && !unlitCamera;
  // The same reductions the mesh shader's variants make: an unlit one has no lighting terms.
  const bool shadows = lit && shadowsOn && b.receiveShadows;
  const bool reflect = lit && m.reflection > 0.0f;
  const uint32_t slots = lit ? uint32_t(MeshLightSlots(b.lightMask)) : 0u;
  const bool textured = m.texture != nullptr;
  const uint32_t blend = transparent ? (m.blend == BlendMode::Additive ? 2u : 1u) : 0u;
  // The sampler's filtering and wrapping are compiled into the variant too.
  const uint32_t sampler = textured ? uint32_t(m.texture->filter) << 1 | uint32_t(m.texture->wrap) : 0u;
  // Slots reach 8 and need the four bits 5 to 8; widening a field means moving those above it. A
  // lit, textured, opaque, single-sided batch with Bilinear and Repeat, no shadows, reflection or
  // lights, into Window gives 1 + 2 + (3 << 14) = 49155.
  return uint32_t(lit) | uint32_t(textured) << 1 | uint32_t(shadows) << 2 | uint32_t(reflect) << 4 | slots << 5 |
         blend << 9 | uint32_t(m.doubleSided) << 11 | uint32_t(target) << 12 | sampler << 14;
}

WarmPick PickUnwarmed(const RenderView& view, bool shadowsOn, WarmTargetKind target, std::set<uint32_t>& warmed,
                      int budget) {
  WarmPick pick;
  const bool unlit = view.camera && view.camera->unlit;
  std::set<uint32_t> waiting;
  auto walk = [&](const std::vector<DrawBatch>& batches, bool transparent, std::vector<DrawBatch>& out) {
    for (const DrawBatch& b : batches) {
      const uint32_t key = DrawStateKey(b, transparent, shadowsOn, unlit, target);
      if (warmed.count(key)) continue;
      if (pick.picked < budget) {
        // Marked before it is drawn, so the caller must draw each picked batch: its key is not
        // offered again.
        warmed.insert(key);
        ++pick.picked;
        out.push_back(b);
      } else {
        // A set, so batches sharing a key count once: keys A, A, B, C, C with budget 2 pick A and
        // B and leave 1.
        waiting.insert(key);
      }
    }
  };
  walk(view.opaque, false, pick.opaque);
  walk(view.transparent, true, pick.transparent);
  pick.left = int(waiting.size());
  return pick;
}

bool WarmAnother(int drawn, double elapsedMs, double lastDrawMs) {
  return drawn == 0 || elapsedMs + lastDrawMs <= kWarmSliceMilliseconds;
}

}  // namespace engine
