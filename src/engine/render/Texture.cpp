#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture() : id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromImage(Image image, const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width_ = image.width();
  t->height_ = image.height();
  t->image_ = std::move(image);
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

bool Texture::opaque() const {
  if (renderTarget_ || image_.empty()) return false;
  if (opaqueVersion_ != version_) {
    opaqueVersion_ = version_;
    opaque_ = true;
    const std::vector<uint8_t>& px = image_.pixels();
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
