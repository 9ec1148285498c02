#pragma once
// The next smaller level of a texture's mipmap chain, made on the CPU: half the width and half
// the height (at least 1 each), each pixel the mean of the 2x2 block it covers (a 1x2 or 2x1
// block where the source is one pixel wide or high). Uploading a chain made here spares the
// software renderer the blits of glGenerateMipmap, each of which waits for the frame it is
// drawing to finish.
#include "engine/render/Image.h"

namespace engine {

Image HalfSize(const Image& source);

}  // namespace engine
