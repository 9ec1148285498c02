/*
 * Keeps a picture's pixels or the means to make them. A set paint_ means the pixels are still to
 * be painted, and the next read runs it through PaintNow; painter_ outlasts that, so ReleasePixels
 * can drop image_ and put a copy back into paint_. version_ moves when the content or size
 * changes, not when the same picture is painted again, so the cached answer of opaque() survives a
 * release.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Assert.h"

namespace engine {

namespace {
// Atomic, so textures created on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture() : id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromImage(Image image, const std::string& name, std::function<Image()> painter) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width_ = image.width();
  t->height_ = image.height();
  t->image_ = std::move(image);
  t->painter_ = std::move(painter);
  return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height, const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->renderTarget_ = true;
  t->filter = TextureFilter::Bilinear;
  t->wrap = TextureWrap::Clamp;
  t->width_ = width;
  t->height_ = height;
  return t;
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, const std::string& name,
                                          std::function<Image()> paint) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width_ = width;
  t->height_ = height;
  // Copied before the move below: paint_ is used up by the first read, painter_ stays for
  // repaints.
  t->painter_ = paint;
  t->paint_ = std::move(paint);
  return t;
}

void Texture::PaintNow() const {
  // Taken out first: a painter that reads this texture again sees it as painted (and blank).
  std::function<Image()> paint = std::move(paint_);
  paint_ = nullptr;
  Image image = paint();
  ENGINE_REQUIRE(image.width() == width_ && image.height() == height_,
                 "paint a texture at the size it was announced with");
  image_ = std::move(image);
  released_ = false;
}

void Texture::SetPainted(Image image, std::function<Image()> painter) {
  ENGINE_REQUIRE(image.width() == width_ && image.height() == height_ && !renderTarget_,
                 "paint a texture at the size it was announced with");
  // Drops a repaint still pending from the old painter, which would otherwise overwrite the new
  // image at the next read.
  paint_ = nullptr;
  released_ = false;
  image_ = std::move(image);
  painter_ = std::move(painter);
  ++version_;
}

bool Texture::ReleasePixels() const {
  // A set paint_ means there are no painted pixels to free.
  if (keepPixels || !painter_ || paint_ || renderTarget_ || image_.empty()) return false;
  (void)opaque();  // worked out while the pixels are here: UI coverage asks every frame
  image_ = Image();
  paint_ = painter_;
  released_ = true;
  return true;
}

bool Texture::opaque() const {
  // Answers from the cache, since falling through would repaint the released pixels just to learn
  // the same thing.
  if (released_ && opaqueVersion_ == version_) return opaque_;
  if (paint_) PaintNow();
  if (renderTarget_ || image_.empty()) return false;
  if (opaqueVersion_ != version_) {
    opaqueVersion_ = version_;
    opaque_ = true;
    const std::vector<uint8_t>& px = image_.pixels();
    // Alpha is byte 3 of each four, so two pixels are checked at indices 3 and 7; the scan stops
    // at the first value below 255.
    for (size_t i = 3; i < px.size() && opaque_; i += 4) opaque_ = px[i] == 255;
  }
  return opaque_;
}

void Texture::Resize(int width, int height) {
  if (!renderTarget_ || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  ++version_;
}

}  // namespace engine
