#include "platform/sdl/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/sdl/bitmap_ops.h"

namespace engine {

namespace {

class SdlTexture final : public Texture {
 public:
  SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* texture, int w, int h)
      : device_(std::move(device)), texture_(texture), width_(w), height_(h) {}
  ~SdlTexture() override {
    // Once the renderer is gone SDL has already freed the texture with it.
    if (device_->renderer) SDL_DestroyTexture(texture_);
  }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  const SdlDevice* device() const { return device_.get(); }
  SDL_Texture* sdl() const { return texture_; }

 private:
  std::shared_ptr<SdlDevice> device_;
  SDL_Texture* texture_;
  int width_;
  int height_;
};

Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

struct SdlRenderer::Scratch {
  std::vector<SDL_Color> colors;
  std::vector<int> indices;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : device_(std::make_shared<SdlDevice>()), scratch_(std::make_unique<Scratch>()) {
  device_->renderer = renderer;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { DestroyDevice(); }

void SdlRenderer::DestroyDevice() {
  if (!device_->renderer) return;
  SDL_DestroyRenderer(device_->renderer);
  device_->renderer = nullptr;
}

void SdlRenderer::Report(const std::string& message) {
  if (reported_.insert(message).second) DevLog::Write("renderer: " + message);
}

int SdlRenderer::OutputWidth() const {
  int w = 0, h = 0;
  if (!sdl() || SDL_GetRendererOutputSize(sdl(), &w, &h) != 0) return 0;
  return w;
}

int SdlRenderer::OutputHeight() const {
  int w = 0, h = 0;
  if (!sdl() || SDL_GetRendererOutputSize(sdl(), &w, &h) != 0) return 0;
  return h;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const Bitmap& bitmap) {
  if (!sdl()) return nullptr;
  if (bitmap.empty()) return nullptr;
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
    Report("a texture's pixels do not match its size");
    return nullptr;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
  if (!texture) {
    Report("cannot create a " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
           " texture: " + SDL_GetError());
    return nullptr;
  }
  Bitmap bled = bitmap;
  BleedTransparentEdges(bled);
  if (SDL_UpdateTexture(texture, nullptr, bled.pixels.data(), bled.width * 4) != 0) {
    Report(std::string("cannot fill a texture: ") + SDL_GetError());
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(device_, texture, bitmap.width, bitmap.height);
}

void SdlRenderer::BeginFrame(Color clear) {
  if (!sdl()) return;
  SDL_RenderSetClipRect(sdl(), nullptr);
  clipHidesAll_ = false;
  opaqueFrame_ = ToByte(clear.a) == 255;
  SDL_SetRenderDrawColor(sdl(), ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  if (SDL_RenderClear(sdl()) != 0) Report(std::string("cannot clear the frame: ") + SDL_GetError());
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  if (!sdl() || clipHidesAll_ || vertices.empty() || indices.size() < 3) return;
  if (vertices.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      indices.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Report("a draw call is too large");
    return;
  }
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    const auto* ours = dynamic_cast<const SdlTexture*>(texture);
    if (!ours || ours->device() != device_.get()) {
      Report("a texture made by another renderer was skipped");
      return;
    }
    sdlTexture = ours->sdl();
  }

  // Keep only whole triangles whose corners exist and are numbers.
  const int vertexCount = static_cast<int>(vertices.size());
  const size_t whole = indices.size() - indices.size() % 3;
  auto usable = [&](int i) {
    return i >= 0 && i < vertexCount && Finite(vertices[i].position) &&
           (!sdlTexture || Finite(vertices[i].uv));
  };
  bool allUsable = whole == indices.size();
  for (size_t i = 0; i < whole && allUsable; ++i) allUsable = usable(indices[i]);
  const int* drawIndices = indices.data();
  size_t drawCount = whole;
  if (!allUsable) {
    Report("triangles with missing corners or invalid positions were skipped");
    std::vector<int>& kept = scratch_->indices;
    kept.clear();
    for (size_t t = 0; t < whole; t += 3) {
      if (usable(indices[t]) && usable(indices[t + 1]) && usable(indices[t + 2]))
        kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    drawIndices = kept.data();
    drawCount = kept.size();
  }
  if (drawCount == 0) return;

  std::vector<SDL_Color>& colors = scratch_->colors;
  colors.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Color& c = vertices[i].color;
    colors[i] = SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  }
  // Non-finite positions of vertices no kept triangle uses are never read by SDL.
  const float* xy = &vertices[0].position.x;
  const float* uv = sdlTexture ? &vertices[0].uv.x : nullptr;
  if (SDL_RenderGeometryRaw(sdl(), sdlTexture, xy, sizeof(Vertex), colors.data(), sizeof(SDL_Color), uv,
                            sizeof(Vertex), vertexCount, drawIndices, static_cast<int>(drawCount),
                            sizeof(int)) != 0)
    Report(std::string("cannot draw triangles: ") + SDL_GetError());
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
  if (!sdl()) return;
  // An empty clip skips drawing outright instead of relying on how the device takes an
  // empty rectangle (NULL would mean no clipping at all).
  clipHidesAll_ = clip && (clip->w <= 0 || clip->h <= 0);
  if (!clip || clipHidesAll_) {
    SDL_RenderSetClipRect(sdl(), nullptr);
    return;
  }
  const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
  if (SDL_RenderSetClipRect(sdl(), &rect) != 0) Report(std::string("cannot set the clip: ") + SDL_GetError());
}

bool SdlRenderer::ReadPixels(Bitmap& out) {
  const int w = OutputWidth();
  const int h = OutputHeight();
  if (w <= 0 || h <= 0) return false;
  Bitmap frame(w, h);
  if (SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), w * 4) != 0) {
    Report(std::string("cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  for (size_t i = 0; i < frame.pixels.size(); i += 4) {
    uint8_t* p = &frame.pixels[i];
    if (opaqueFrame_) {
      // Blending over an opaque background keeps it opaque; SDL's integer blending can
      // leave 253 or 254 behind, which would show as faint holes in a screenshot.
      p[3] = 255;
    } else if (p[3] != 0 && p[3] != 255) {
      // Over a transparent clear the blended colour is premultiplied by its coverage.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
    }
  }
  out = std::move(frame);
  return true;
}

}  // namespace engine
