// What the engine needs from a graphics device: textures made from bitmaps and coloured,
// textured triangles in pixel space (origin top-left, y downwards), with an optional clip.
// Two implementations: SDL2's accelerated renderer in a window and SDL2's software renderer
// drawing offscreen (headless runs, screenshots).
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/geometry.h"
#include "platform/render/bitmap.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Vertex {
  Vec2 position;  // pixels, y downwards
  Color color;    // multiplied with the texture
  Vec2 uv;        // 0..1 across the texture
};

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The drawable area in pixels.
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  virtual std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) = 0;

  virtual void BeginFrame(Color clear) = 0;
  // Triangles as index triples into `vertices`; a null texture draws flat colour.
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  virtual void SetClip(std::optional<PixelRect> clip) = 0;
  // Shows the frame (window) or keeps it for ReadPixels (offscreen).
  virtual void EndFrame() = 0;
  // The last drawn frame; false when the device cannot read back.
  virtual bool ReadPixels(Bitmap& out) = 0;
};

}  // namespace engine
