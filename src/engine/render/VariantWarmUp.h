#pragma once
// VariantWarmUp: which of a view's batches to draw once, out of sight, so that the software
// renderer compiles the shader variants the scene's first frame needs before it is shown.
// llvmpipe compiles a variant on the first draw that meets a new combination of program and
// state, and that first draw can take tens of milliseconds; a load draws a few new ones a
// frame instead of all of them in one.
//
// - DrawStateKey: what picks a variant: the program's features (lit, textured, shadows,
//   reflection, light slots), the blending and culling, the texture's sampling, and
//   the kind of target (its formats). Batches with one key share a variant.
// - PickUnwarmed: one batch for each key not yet warmed, at most `budget` keys; marks them warmed.
// - WarmAnother: whether a slice draws one more new state, from the time it took so far and
//   what its last draw cost.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/render/RenderView.h"

namespace engine {

// What a camera draws into: each has its own colour and depth formats.
enum class WarmTargetKind : uint8_t { Window, SceneTexture, RenderTexture };

// The local light slots of the mesh shader's variant for a batch reached by the lights in
// `mask`: their count rounded up to 1, 2, 4 or 8, so that a scene links fewer programs (an
// unused slot shines with no colour).
inline int MeshLightSlots(uint8_t mask) {
  const int n = __builtin_popcount(mask);
  return n <= 2 ? n : n <= 4 ? 4 : 8;
}

uint32_t DrawStateKey(const DrawBatch& batch, bool transparent, bool shadowsOn, bool unlitCamera,
                      WarmTargetKind target);

struct WarmPick {
  std::vector<DrawBatch> opaque, transparent;  // the batches to draw, in the view's order
  int picked = 0;                              // keys warmed by this pick
  int left = 0;                                // keys of the view still unwarmed after it
};

WarmPick PickUnwarmed(const RenderView& view, bool shadowsOn, WarmTargetKind target, std::set<uint32_t>& warmed,
                      int budget);

// The milliseconds of a frame a slice may spend, leaving the rest of a 33 ms frame to the screen
// it hides behind. Each slice draws at least one state, so the work always moves on.
constexpr double kWarmSliceMilliseconds = 20.0;
// Another draw only if one more like the last still fits: a variant from the driver's cache
// takes a few milliseconds, so a warm slice takes many; one compiled afresh takes 60 ms or more,
// so a cold slice takes one.
bool WarmAnother(int drawn, double elapsedMs, double lastDrawMs);

}  // namespace engine
