#pragma once
// DeferredPaint: the screens' code-painted pictures that the first frame does not show are
// painted behind the splash instead of before it.
//
// - Texture() makes a texture of its final size at once. In a window, before the first frame
//   is out, its pixels stay blank and the painting waits; the frames after the first paint the
//   waiting ones in order, a few milliseconds' worth each, and all that are left by the
//   kLastFrame-th (the splash shows for at least 30 frames, so every hidden screen is painted
//   before it can show). Once start-up is over it paints at once. Headless it paints when the
//   pixels are first read (Texture::Painted), so a run that never looks at them never pays.
// - Immediately: while one is open, Texture() paints at once and PaintIfImmediate() paints
//   a waiting texture: for the splash, the one screen the first frame shows.
// - PaintNow(): a painter that copies another picture (a glyph stamped on a tile) calls it
//   first, so it never copies a blank one.
// An engine service: it dies with the engine.
#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/System.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace content::ui {

class DeferredPaint : public engine::System {
 public:
  using Painter = std::function<engine::Image()>;
  static constexpr int kLastFrame = 20;
  static constexpr std::chrono::microseconds kBudget{4000};

  static engine::TexturePtr Texture(int width, int height, const std::string& name, Painter paint);
  static void PaintNow(const engine::TexturePtr& texture);
  static void PaintIfImmediate(const engine::TexturePtr& texture);
  // Pictures still waiting to be painted.
  static size_t Waiting();

  class Immediately {
   public:
    Immediately();
    ~Immediately();
    Immediately(const Immediately&) = delete;
    Immediately& operator=(const Immediately&) = delete;
  };

  DeferredPaint();
  void BeginFrame() override;
  void EndFrame() override { frameEnded_ = true; }

 private:
  struct Job {
    engine::TexturePtr texture;
    Painter paint;
  };
  static DeferredPaint& Get();
  bool Deferring() const;
  static void Paint(Job& job);

  std::deque<Job> waiting_;
  int immediate_ = 0;
  bool frameEnded_ = false;
  int framesPainting_ = 0;
};

}  // namespace content::ui
