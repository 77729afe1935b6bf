// What the window's and the offscreen renderer share: textures, triangles, clipping and
// read-back on an SDL_Renderer. Subclasses make the SDL_Renderer and say how a frame ends.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Shared with every texture made by the renderer, so a texture that outlives its renderer
// knows the device is gone and has nothing left to free.
struct SdlDevice {
  SDL_Renderer* renderer = nullptr;
};

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int OutputWidth() const override;
  int OutputHeight() const override;
  // Null (logged) for an empty or inconsistent bitmap or one the device cannot hold.
  std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) override;
  void BeginFrame(Color clear) override;
  // Triangles with an index out of range or a position that is not a number are skipped.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  // An empty rectangle hides everything until the clip changes.
  void SetClip(std::optional<PixelRect> clip) override;
  // The frame drawn so far as straight-alpha RGBA. On a window call it before EndFrame.
  bool ReadPixels(Bitmap& out) override;

 protected:
  // Takes ownership of `renderer`.
  explicit SdlRenderer(SDL_Renderer* renderer);
  SDL_Renderer* sdl() const { return device_->renderer; }
  // Destroys the SDL renderer and with it every texture; a subclass whose renderer draws
  // into storage it owns calls this before freeing that storage.
  void DestroyDevice();
  // Logs a problem once per distinct message, so a fault repeated every frame does not
  // flood the developer log.
  void Report(const std::string& message);

 private:
  struct Scratch;
  // Two triangles forming an axis-aligned rectangle of one colour with axis-aligned texture
  // coordinates: copied as a rectangle, many times faster than rasterised on the software path.
  struct RectQuad;
  static bool AsRectQuad(std::span<const Vertex> vertices, const int* six, RectQuad& out);
  void DrawGeometry(SDL_Texture* texture, std::span<const Vertex> vertices, const int* indices, size_t count);
  void DrawRect(SDL_Texture* texture, const RectQuad& quad);
  std::shared_ptr<SdlDevice> device_;
  std::unique_ptr<Scratch> scratch_;
  std::unordered_set<std::string> reported_;
  bool clipHidesAll_ = false;
  bool opaqueFrame_ = true;
};

}  // namespace engine
