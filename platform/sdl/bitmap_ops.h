// Pixel work on bitmaps shared by the picture loader and the renderers.
#pragma once

#include <cstddef>  // bitmap.h uses size_t without including it

#include "platform/render/bitmap.h"

namespace engine {

// A copy of `source` resampled to `width` x `height`: area averaging where it shrinks,
// bilinear where it grows, both on premultiplied colour so transparent pixels add no fringe.
Bitmap ResizeBitmap(const Bitmap& source, int width, int height);

// Gives fully transparent pixels that touch visible ones the average colour of those
// neighbours (alpha stays 0), so linear filtering of straight-alpha textures does not pull
// dark edges in from the transparent black around a shape. False when nothing changed.
bool BleedTransparentEdges(Bitmap& bitmap);

// Whether any pixel is fully transparent: an opaque picture has no edges to bleed.
bool HasTransparentPixel(const Bitmap& bitmap);
// The pixels to upload as a texture: `bitmap` itself when it is wholly opaque, else a copy in
// `scratch` with its transparent edges bled (linear filtering of straight alpha would pull in
// the colour of transparent neighbours).
const Bitmap& BledForUpload(const Bitmap& bitmap, Bitmap& scratch);

}  // namespace engine
