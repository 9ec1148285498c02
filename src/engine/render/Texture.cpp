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

void Texture::Resize(int width, int height) {
  if (!renderTarget_ || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  ++version_;
}

}  // namespace engine
