// engine::Renderer on a page's canvas through WebGL 1: textured, coloured triangles in
// pixel space blended as the SDL renderer blends (straight alpha, source over), clipping by
// the scissor test, and read-back of the frame being drawn. The browser shows the frame when
// the frame's callback returns, so EndFrame has nothing to present.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/renderer.h"

namespace engine {

class WebGlRenderer final : public Renderer {
 public:
  // A WebGL context on the canvas found by `canvasSelector`; null with `error` set when the
  // browser cannot make one or the shaders do not build.
  static std::unique_ptr<WebGlRenderer> Create(const std::string& canvasSelector, std::string& error);
  ~WebGlRenderer() override;
  WebGlRenderer(const WebGlRenderer&) = delete;
  WebGlRenderer& operator=(const WebGlRenderer&) = delete;

  int OutputWidth() const override;
  int OutputHeight() const override;
  // Null (logged) for an empty or inconsistent bitmap.
  std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) override;
  void BeginFrame(Color clear) override;
  // Triangles with an index out of range are skipped.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  // An empty rectangle hides everything until the clip changes.
  void SetClip(std::optional<PixelRect> clip) override;
  void EndFrame() override {}
  // The frame drawn so far as straight-alpha RGBA, rows top to bottom; call it before the
  // frame's callback returns.
  bool ReadPixels(Bitmap& out) override;

 // The context and what lives in it, shared with the textures.
  struct Device;

 private:
  explicit WebGlRenderer(std::shared_ptr<Device> device);
  bool BuildProgram(std::string& error);
  void Report(const std::string& message);

  std::shared_ptr<Device> device_;
  std::shared_ptr<Texture> white_;  // flat colour is drawn as this 1 x 1 texture tinted
  std::vector<unsigned> indices_;         // scratch: the kept indices of a draw
  std::vector<unsigned short> narrow_;    // the same for a browser without 32-bit indices
  std::unordered_set<std::string> reported_;
  bool clipHidesAll_ = false;
  bool opaqueFrame_ = true;
  int viewportW_ = 0, viewportH_ = 0;
};

}  // namespace engine
