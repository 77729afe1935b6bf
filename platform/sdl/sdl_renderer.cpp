/*
 * Draws indexed triangles, textured or plain, through an SDL_Renderer. DrawTriangles drops
 * unusable triangles, then splits the rest in order between DrawRect, for index groups that
 * AsRectQuad accepts, and DrawGeometry. BeginFrame resets the clip and notes whether the frame
 * starts opaque, which ReadPixels later hands to FinishReadback. The renderer pointer lives in a
 * device record shared with the textures; once DestroyDevice nulls it, drawing, clipping and
 * read-back do nothing or report failure.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/log/dev_log.h"
#include "platform/render/readback.h"
#include "platform/sdl/bitmap_ops.h"

namespace engine {

namespace {

// Owns the SDL texture. The shared device record keeps the null check in the destructor valid
// after the renderer object is gone, and its address tells DrawTriangles which renderer made the
// texture.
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

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Out-of-range values
// are caught first, because converting them to Uint8 would be undefined.
Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Width and height of dst are positive once AsRectQuad has filled it. u0 may exceed u1, or v0
// exceed v1, for a mirrored picture.
struct SdlRenderer::RectQuad {
  SDL_FRect dst;
  float u0, v0, u1, v1;  // texture coordinates at the rectangle's left/top and right/bottom
  Color color;
};

// Corners are told apart by index, not position: 0,1,2,0,2,3 names four vertices and can qualify,
// while six separate vertices at the same places go to DrawGeometry. The indices are used
// unchecked, so the caller must have filtered them first.
bool SdlRenderer::AsRectQuad(std::span<const Vertex> vertices, const int* six, RectQuad& out) {
  int corners[4];
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || corners[j] == six[i];
    if (!seen) {
      if (n == 4) return false;
      corners[n++] = six[i];
    }
  }
  if (n != 4) return false;
  const Vertex& a = vertices[corners[0]];
  float x0 = a.position.x, x1 = x0, y0 = a.position.y, y1 = y0;
  for (int c : corners) {
    const Vertex& v = vertices[c];
    // A rectangle copy takes a single colour, so a gradient across the corners has to be
    // rasterised.
    if (!(v.color == a.color)) return false;
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  if (!(x1 > x0) || !(y1 > y0)) return false;
  // Every corner on the rectangle's corners, each once, with coordinates following the axes.
  bool left[2] = {}, right[2] = {};
  float u[2] = {}, v[2] = {};
  bool uSet[2] = {}, vSet[2] = {};
  for (int c : corners) {
    const Vertex& p = vertices[c];
    // Exact comparison works here because x0, x1, y0 and y1 were copied from these same positions,
    // not computed.
    const int xi = p.position.x == x0 ? 0 : (p.position.x == x1 ? 1 : -1);
    const int yi = p.position.y == y0 ? 0 : (p.position.y == y1 ? 1 : -1);
    if (xi < 0 || yi < 0) return false;
    // yi is 0 for the top and 1 for the bottom. A second vertex on a corner already taken means
    // another corner is empty, so the shape is refused.
    bool& slot = xi == 0 ? left[yi] : right[yi];
    if (slot) return false;
    slot = true;
    // Both corners of a side must agree on u, and both of a top or bottom edge on v; a rotated or
    // skewed picture cannot be expressed as a source rectangle with flips. Untextured vertices
    // face the same test.
    if (uSet[xi] && u[xi] != p.uv.x) return false;
    if (vSet[yi] && v[yi] != p.uv.y) return false;
    u[xi] = p.uv.x;
    v[yi] = p.uv.y;
    uSet[xi] = vSet[yi] = true;
  }
  // The two triangles must cover the rectangle, not fold over one diagonal twice.
  auto area = [&](const int* t) {
    const Vec2 p = vertices[t[0]].position, q = vertices[t[1]].position, r = vertices[t[2]].position;
    return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  };
  const float full = (x1 - x0) * (y1 - y0);
  if (std::fabs(area(six) + area(six + 3) - full) > full * 1e-4f) return false;
  out = {SDL_FRect{x0, y0, x1 - x0, y1 - y0}, u[0], v[0], u[1], v[1], a.color};
  return true;
}

// Buffers kept between draw calls so their memory is reused: colors is refilled by each
// DrawGeometry that draws, indices only when DrawTriangles has to drop something.
struct SdlRenderer::Scratch {
  std::vector<SDL_Color> colors;
  std::vector<int> indices;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : device_(std::make_shared<SdlDevice>()), scratch_(std::make_unique<Scratch>()) {
  device_->renderer = renderer;
  // SDL's draw blend mode starts as none, which would make translucent plain fills overwrite what
  // lies beneath instead of mixing with it.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { DestroyDevice(); }

// May be called twice: a subclass calls it early, and the base destructor then finds null and
// returns. Nulling the shared pointer is what stops surviving textures from freeing themselves
// again.
void SdlRenderer::DestroyDevice() {
  if (!device_->renderer) return;
  SDL_DestroyRenderer(device_->renderer);
  device_->renderer = nullptr;
}

void SdlRenderer::Report(const std::string& message) {
  // insert reports true only for a message not seen before. SDL's error text is part of many
  // messages, so the same failure with a different cause is logged separately.
  if (reported_.insert(message).second) DevLog::Write("renderer: " + message);
}

int SdlRenderer::OutputWidth() const {
  int w = 0, h = 0;
  // Zero stands for both a destroyed renderer and a failed query; ReadPixels relies on this to
  // refuse either case.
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
  // Four bytes per pixel, so 2x3 needs 24. The cast comes first so the product is computed in
  // size_t rather than int. A shorter buffer would make the upload read past its end.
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
  // Only a picture with transparent pixels needs a bled copy; large ones (backgrounds) are
  // mostly opaque.
  Bitmap bled;
  // The result may refer to bled, so bled is declared at function level to live until the upload
  // is done.
  const Bitmap* upload = &BledForUpload(bitmap, bled);
  if (SDL_UpdateTexture(texture, nullptr, upload->pixels.data(), upload->width * 4) != 0) {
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
  // A clip does not carry over from the previous frame, so callers set theirs after BeginFrame.
  clipHidesAll_ = false;
  // Tested after rounding, so it matches the alpha actually cleared with: 0.999 becomes 255 and
  // counts as opaque.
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
    // An SDL texture is usable only with the renderer that created it, so sharing the type is not
    // enough; the device record must be the same too.
    if (!ours || ours->device() != device_.get()) {
      Report("a texture made by another renderer was skipped");
      return;
    }
    sdlTexture = ours->sdl();
  }

  // Keep only whole triangles whose corners exist and are numbers.
  const int vertexCount = static_cast<int>(vertices.size());
  // Eight indices give 6 here. The two left over also make allUsable false, so they are reported
  // and the filtered copy is drawn.
  const size_t whole = indices.size() - indices.size() % 3;
  // Texture coordinates matter only when there is a texture; without one, a NaN in uv does not
  // cost the triangle.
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
    // Taken after the loop because growing the vector may move its storage.
    drawIndices = kept.data();
    drawCount = kept.size();
  }
  if (drawCount == 0) return;

  // Runs of ordinary triangles go to the rasteriser; rectangles in between are copied, in
  // order, so what is drawn later still lands on top.
  size_t runStart = 0;
  // Looks at fixed groups of six from the start, so a rectangle beginning at index 3 is not
  // recognised. With 18 indices and a rectangle at 6 to 11, the first six are rasterised, the
  // rectangle is copied, and the last six go out after the loop.
  for (size_t t = 0; t + 6 <= drawCount; t += 6) {
    RectQuad quad;
    if (!AsRectQuad(vertices, drawIndices + t, quad)) continue;
    DrawGeometry(sdlTexture, vertices, drawIndices + runStart, t - runStart);
    DrawRect(sdlTexture, quad);
    runStart = t + 6;
  }
  DrawGeometry(sdlTexture, vertices, drawIndices + runStart, drawCount - runStart);
}

// Indices count from the start of the whole vertex array, so the colours of all vertices are
// converted even for a short run. A zero count, as between two adjacent rectangles, returns before
// that work.
void SdlRenderer::DrawGeometry(SDL_Texture* texture, std::span<const Vertex> vertices, const int* indices,
                               size_t count) {
  if (count == 0) return;
  std::vector<SDL_Color>& colors = scratch_->colors;
  colors.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Color& c = vertices[i].color;
    colors[i] = SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  }
  // Non-finite positions of vertices no kept triangle uses are never read by SDL.
  const float* xy = &vertices[0].position.x;
  // SDL reads positions and texture coordinates in place, stepping by sizeof(Vertex), while the
  // byte colours come from their own array with the same indexing.
  const float* uv = texture ? &vertices[0].uv.x : nullptr;
  if (SDL_RenderGeometryRaw(sdl(), texture, xy, sizeof(Vertex), colors.data(), sizeof(SDL_Color), uv,
                            sizeof(Vertex), static_cast<int>(vertices.size()), indices, static_cast<int>(count),
                            sizeof(int)) != 0)
    Report(std::string("cannot draw triangles: ") + SDL_GetError());
}

// Plain rectangles are filled with the draw colour; textured ones are copied from the matching
// texels, tinted by the texture's colour and alpha modulation.
void SdlRenderer::DrawRect(SDL_Texture* texture, const RectQuad& quad) {
  const Uint8 r = ToByte(quad.color.r), g = ToByte(quad.color.g), b = ToByte(quad.color.b),
              a = ToByte(quad.color.a);
  if (!texture) {
    SDL_SetRenderDrawColor(sdl(), r, g, b, a);
    if (SDL_RenderFillRectF(sdl(), &quad.dst) != 0) Report(std::string("cannot fill a rectangle: ") + SDL_GetError());
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float su0 = std::min(quad.u0, quad.u1), su1 = std::max(quad.u0, quad.u1);
  const float sv0 = std::min(quad.v0, quad.v1), sv1 = std::max(quad.v0, quad.v1);
  const int sx = static_cast<int>(std::lround(su0 * static_cast<float>(tw)));
  const int sy = static_cast<int>(std::lround(sv0 * static_cast<float>(th)));
  // Edges are rounded to whole texels: u from 0.25 to 0.5 on a 64-wide texture gives x 16 and
  // width 16. The minimum of 1 keeps a rectangle with equal coordinates from getting an empty
  // source.
  const SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(su1 * static_cast<float>(tw))) - sx),
                     std::max(1, static_cast<int>(std::lround(sv1 * static_cast<float>(th))) - sy)};
  // The source rectangle was built from the smaller to the larger coordinate, so mirroring
  // survives only as these flags.
  const int flip = (quad.u0 > quad.u1 ? SDL_FLIP_HORIZONTAL : 0) | (quad.v0 > quad.v1 ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  if (SDL_RenderCopyExF(sdl(), texture, &src, &quad.dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip)) != 0)
    Report(std::string("cannot copy a picture: ") + SDL_GetError());
  // Modulation stays on the texture until changed, so it is set back to neutral and the tint ends
  // with this copy.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
  if (!sdl()) return;
  // An empty clip skips drawing outright instead of relying on how the device takes an
  // empty rectangle (NULL would mean no clipping at all).
  clipHidesAll_ = clip && (clip->w <= 0 || clip->h <= 0);
  // In the hidden case SDL's own clip is lifted as well, and clipHidesAll_ alone makes
  // DrawTriangles return early.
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
  // The frame is read into a local bitmap and moved to out only on success, so a failed read
  // leaves the caller's picture as it was.
  Bitmap frame(w, h);
  if (SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), w * 4) != 0) {
    Report(std::string("cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  FinishReadback(frame, opaqueFrame_);
  out = std::move(frame);
  return true;
}

}  // namespace engine
