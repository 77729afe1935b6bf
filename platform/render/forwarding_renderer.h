// A renderer that hands every call to one owned elsewhere (the window's), so the world's
// services see a single renderer whether they run in a window or offscreen.
#pragma once

#include "platform/render/renderer.h"

namespace engine {

class ForwardingRenderer final : public Renderer {
 public:
  explicit ForwardingRenderer(Renderer& target) : target_(target) {}
  int OutputWidth() const override { return target_.OutputWidth(); }
  int OutputHeight() const override { return target_.OutputHeight(); }
  std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) override { return target_.CreateTexture(bitmap); }
  void BeginFrame(Color clear) override { target_.BeginFrame(clear); }
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override {
    target_.DrawTriangles(texture, vertices, indices);
  }
  void SetClip(std::optional<PixelRect> clip) override { target_.SetClip(clip); }
  void EndFrame() override { target_.EndFrame(); }
  bool ReadPixels(Bitmap& out) override { return target_.ReadPixels(out); }

 private:
  Renderer& target_;
};

}  // namespace engine
