/*
 * Decides when a painter runs: at once, when its pixels are first read, or in a later frame from a
 * queue. A queued picture gets a blank texture that Paint later fills in place, so sprites already
 * holding it stay valid. EndFrame lets BeginFrame start on the queue, while PaintNow pulls one
 * picture out early.
 */
#include "content/ui/DeferredPaint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/core/Assert.h"

namespace content::ui {

DeferredPaint::DeferredPaint() {
  // First asked for after start-up (a screen built later in a run): nothing to hold back.
  const long long frames = engine::Time::frameCount();
  // At a count of 1 the first frame may still be in progress, so it counts as ended only outside a
  // frame.
  frameEnded_ = frames > 1 || (frames == 1 && !engine::Engine::Get().inFrame());
}

DeferredPaint& DeferredPaint::Get() { return engine::Engine::Get().Service<DeferredPaint>(); }

bool DeferredPaint::Deferring() const {
  // Headless there is no first frame to hurry, and tests read the pixels right away.
  return immediate_ == 0 && !frameEnded_ && engine::Renderer::Find() != nullptr;
}

void DeferredPaint::Paint(Job& job) {
  engine::Image image = job.paint();
  ENGINE_REQUIRE(image.width() == job.texture->width() && image.height() == job.texture->height(),
                 "paint a deferred picture at the size it was announced with");
  job.texture->SetPainted(std::move(image), std::move(job.paint));
}

engine::TexturePtr DeferredPaint::Texture(int width, int height, const std::string& name, Painter paint) {
  DeferredPaint& self = Get();
  // Headless nothing draws: a picture is painted only if something reads its pixels.
  if (!engine::Renderer::Find()) return engine::Texture::Painted(width, height, name, std::move(paint));
  if (!self.Deferring()) return engine::Texture::FromImage(paint(), name, paint);
  auto texture = engine::Texture::FromImage(engine::Image(width, height), name);
  self.waiting_.push_back({texture, std::move(paint)});
  return texture;
}

void DeferredPaint::PaintNow(const engine::TexturePtr& texture) {
  DeferredPaint& self = Get();
  auto it =
      std::find_if(self.waiting_.begin(), self.waiting_.end(), [&](const Job& j) { return j.texture == texture; });
  if (it == self.waiting_.end()) return;
  // The job leaves the queue before its painter runs, because a painter may call PaintNow and
  // change waiting_ itself.
  Job job = std::move(*it);
  self.waiting_.erase(it);
  Paint(job);
}

void DeferredPaint::PaintIfImmediate(const engine::TexturePtr& texture) {
  if (Get().immediate_ > 0) PaintNow(texture);
}

size_t DeferredPaint::Waiting() { return Get().waiting_.size(); }

// A counter rather than a flag, so scopes can nest.
DeferredPaint::Immediately::Immediately() { ++Get().immediate_; }
DeferredPaint::Immediately::~Immediately() { --Get().immediate_; }

void DeferredPaint::BeginFrame() {
  if (waiting_.empty() || !frameEnded_) return;
  // Counts only frames that find work waiting. The clock is checked after each picture, so a frame
  // paints at least one and a slow one can overrun the budget.
  const bool all = ++framesPainting_ >= kLastFrame;
  const auto until = std::chrono::steady_clock::now() + kBudget;
  do {
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    Paint(job);
  } while (!waiting_.empty() && (all || std::chrono::steady_clock::now() < until));
}

}  // namespace content::ui
