#pragma once
// Texture: a picture the renderer can sample, shared by materials and sprites
// (std::shared_ptr<Texture>). Either a CPU-side image, uploaded lazily by the GL backend the
// first time it is drawn (and again after EditImage()), or a render target that a camera draws
// into (the minimap) and the UI or a material shows.
//
// A picture made by a painter (Painted, or FromImage with its painter) gives its pixels up once
// the GPU has them (ReleasePixels): the painter makes them again if anyone reads them later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// Point: nearest texel, no mipmaps (pixel art). Bilinear: four texels from the nearest mipmap
// level: half the sampling cost of Trilinear, which blends two levels, on a software renderer.
enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  // With `painter` (the function that made `image`, callable again later) the pixels may be
  // dropped after the upload and painted again when read.
  static std::shared_ptr<Texture> FromImage(Image image, const std::string& name = {},
                                            std::function<Image()> painter = {});
  static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, const std::string& name = {});
  // A picture of that size painted the first time its pixels are read (image(), EditImage(),
  // opaque()), on the reading thread: a headless run that never draws it never paints it.
  static std::shared_ptr<Texture> Painted(int width, int height, const std::string& name, std::function<Image()> paint);

  std::string name;
  // Set for pictures read back often after they are drawn (repainting each read would cost).
  bool keepPixels = false;
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  bool isRenderTarget() const { return renderTarget_; }
  const Image& image() const {
    if (paint_) PaintNow();
    return image_;
  }
  // Gives write access to the pixels; the next frame uploads them again. Edited pixels are no
  // longer the painter's, so they are kept from then on.
  Image& EditImage() {
    if (paint_) PaintNow();
    ++version_;
    painter_ = nullptr;
    return image_;
  }
  // Replaces the pixels with a painter's picture (`painter` made `image`); uploaded anew.
  void SetPainted(Image image, std::function<Image()> painter);
  // Frees the CPU-side pixels if a painter can make them again and nothing asked to keep them;
  // the renderer calls it once the picture is on the GPU. Returns whether they were freed.
  bool ReleasePixels() const;
  // Whether the pixels were given up after an upload (and are not painted again yet).
  bool pixelsReleased() const { return released_; }
  // Whether the pixels are still to be painted (Painted textures nobody has read yet, or
  // pixels released after an upload).
  bool painted() const { return !paint_; }
  // Every pixel of the image has full alpha (render targets: false, their alpha is the
  // camera's). Worked out once per version of the pixels.
  bool opaque() const;
  // Render targets only: a new size takes effect at the next frame.
  void Resize(int width, int height);

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

  Texture();

 private:
  uint64_t id_;
  uint32_t version_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool renderTarget_ = false;
  void PaintNow() const;
  mutable Image image_;
  mutable std::function<Image()> paint_;
  // What paints the pixels again after ReleasePixels (empty: they cannot be dropped).
  mutable std::function<Image()> painter_;
  mutable bool released_ = false;
  mutable uint32_t opaqueVersion_ = UINT32_MAX;
  mutable bool opaque_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
