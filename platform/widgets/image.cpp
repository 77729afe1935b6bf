/*
 * Turns a picture path, a colour and shape settings into triangles on a draw list. Draw works in
 * the node's local units: it picks the rectangle, takes either the vector-art route or the texture
 * route, rebuilds the meshes when their inputs differ from the last build, and maps vertices to
 * pixels as it emits them. The texture, the art and the meshes are kept with the values they were
 * made for, so setters only store and the next Draw notices the change.
 */
#include "platform/widgets/image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_cache.h"
#include "platform/render/vector_art_cache.h"
#include "platform/scene/node.h"
#include "platform/world.h"

namespace engine {

namespace {

TextureCache* Cache() {
  World* world = World::TryGet();
  return world ? world->textures.get() : nullptr;
}

int CeilPixels(float v) {
  // The negated test sends NaN to 0 as well. The cap comes before the cast because converting a
  // float beyond int's range is undefined.
  if (!(v > 0)) return 0;
  return static_cast<int>(std::ceil(std::min(v, static_cast<float>(TextureCache::kMaxSide))));
}

// The largest rectangle of the picture's proportions inside `r`, placed by the pivot as the
// rectangle itself is.
Rect FitAspect(const Rect& r, float naturalW, float naturalH, Vec2 pivot) {
  if (naturalW <= 0 || naturalH <= 0) return r;
  const float aspect = naturalW / naturalH;
  Rect out = r;
  // A 200x100 rectangle with a square picture has ratio 2 against 1, so the width becomes 100 and
  // a pivot of 0.5 moves x by 50.
  if (r.w / r.h > aspect) {
    out.w = r.h * aspect;
    out.x += (r.w - out.w) * pivot.x;
  } else {
    out.h = r.w / aspect;
    out.y += (r.h - out.h) * pivot.y;
  }
  return out;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, and a NaN in MeshInputs never equals itself, so the meshes
  // would be rebuilt on every draw.
  fill_.amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SetNativeSize() {
  TextureCache* cache = Cache();
  int w = 0, h = 0;
  if (!node() || !cache || picture_.empty() || !cache->NaturalSize(picture_, w, h)) return false;
  node()->SetSize({static_cast<float>(w), static_cast<float>(h)});
  return true;
}

std::shared_ptr<Texture> Image::TextureFor(float pixelW, float pixelH) {
  TextureCache* cache = Cache();
  if (!cache) return nullptr;
  const int w = TextureCache::StepSize(CeilPixels(pixelW));
  const int h = TextureCache::StepSize(CeilPixels(pixelH));
  if (w == 0 || h == 0) return nullptr;
  // A new generation forces another lookup even when path and size are unchanged.
  const unsigned generation = cache->CurrentGeneration();
  // A miss is remembered too, so a missing picture is not looked up again every frame.
  if (w == textureW_ && h == textureH_ && generation == textureGeneration_ && picture_ == texturePicture_)
    return texture_;
  texture_ = cache->Picture(picture_, w, h);
  texturePicture_ = picture_;
  textureW_ = w;
  textureH_ = h;
  textureGeneration_ = generation;
  return texture_;
}

void Image::Emit(DrawList& list, const ImageMesh& mesh, const std::shared_ptr<Texture>& texture, Color color,
                 const Affine2& toPixels) {
  const auto& verts = mesh.vertices();
  if (verts.empty()) return;
  // The list returns room for the vertices; the loop must fill it in mesh order, because the
  // indices refer to that order.
  Vertex* out = list.AddTrianglesInPlace(texture, verts.size(), mesh.indices().data(), mesh.indices().size());
  if (!out) return;
  for (const MeshVertex& v : verts) *out++ = {toPixels.Apply(v.position), color.WithAlpha(color.a * v.alpha), v.uv};
}

const VectorArt* Image::ArtFor() {
  // Only a plain window-filling background: other pictures are small, and rasterised they
  // keep the look of their fine detail.
  if (!fillWindow_ || type_ != ImageType::Simple || cornerRadius_ > 0 || preserveAspect_ || shadow_ ||
      picture_.empty())
    return nullptr;
  // artLooked_ tells "looked up, no art" from "not looked up yet". It is set only once the world's
  // services exist, so an earlier call is tried again.
  if (artLooked_ && picture_ == artPicture_) return art_;
  World* world = World::TryGet();
  // As with textures, nothing is drawn where no pictures can be loaded.
  if (!world || !world->pictures || !world->resources || !world->vectorArt) return nullptr;
  art_ = world->vectorArt->Find(*world->resources, picture_);
  artPicture_ = picture_;
  artLooked_ = true;
  return art_;
}

void Image::DrawArt(DrawList& list, const VectorArt& art, const Rect& rect, Vec2 pixelsPerUnit, Color color,
                    const Affine2& toPixels) {
  // Colour is not part of the key: it is multiplied into each vertex below, so a fade reuses the
  // mesh.
  const ArtInputs in{&art, rect, pixelsPerUnit};
  if (!artInputs_ || !(*artInputs_ == in)) {
    artMesh_.Build(art, rect, pixelsPerUnit);
    artInputs_ = in;
  }
  const auto& verts = artMesh_.vertices();
  if (verts.empty()) return;
  Vertex* out =
      list.AddTrianglesInPlace(nullptr, verts.size(), artMesh_.indices().data(), artMesh_.indices().size());
  if (!out) return;
  for (const ColorVertex& v : verts)
    *out++ = {toPixels.Apply(v.position),
              {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a},
              {0, 0}};
}

void Image::BuildMeshes(const MeshInputs& in) {
  ++meshBuilds_;
  meshInputs_ = in;
  // Both are cleared first, so a shadow that was switched off does not linger.
  shadowMesh_.Clear();
  mesh_.Clear();
  if (in.shadow) shadowMesh_.AddSoftShadow(in.shadowRect, in.radius, in.shadowBlur, in.shadowSegments);
  if (in.sliced)
    mesh_.AddSliced(in.rect, in.border, in.uvEdges);
  else if (in.filled)
    mesh_.AddFilledShape(in.rect, in.radius, in.segments, in.rect, in.fill);
  else
    mesh_.AddShape(in.rect, in.radius, in.segments, in.rect);
}

void Image::Draw(DrawList& list, const DrawContext& ctx, const Affine2& world) {
  if (!node()) return;
  const float alpha = color().a * ctx.alpha;
  // The window goes back through the inverse of the node's transform, so applying that transform
  // on emit covers it again.
  Rect rect = fillWindow_ ? TransformedBounds(world.Inverse(), ctx.window) : node()->LocalRect();
  if (!(alpha > 0) || !(rect.w > 0) || !(rect.h > 0)) return;
  const Affine2 toPixels = ctx.canvasToPixels * world;
  // Pixels per local unit along each axis, scale and rotation of every ancestor included.
  const float sx = std::hypot(toPixels.a, toPixels.b), sy = std::hypot(toPixels.c, toPixels.d);

  if (const VectorArt* art = ArtFor()) {
    DrawArt(list, *art, rect, {sx, sy}, color().WithAlpha(alpha), toPixels);
    return;
  }

  std::shared_ptr<Texture> texture;
  const bool sliced = type_ == ImageType::Sliced && !picture_.empty();
  float natW = 0, natH = 0;
  if (!picture_.empty()) {
    if (sliced || preserveAspect_) {
      TextureCache* cache = Cache();
      int w = 0, h = 0;
      if (!cache || !cache->NaturalSize(picture_, w, h)) return;
      natW = static_cast<float>(w);
      natH = static_cast<float>(h);
    }
    if (sliced) {
      // The frame is rasterised at its own size, so its edges stay sharp whatever the widget's size.
      texture = TextureFor(natW * sx, natH * sy);
    } else {
      // The fitted rectangle replaces the original from here on, so the mesh and the shadow follow
      // the visible picture.
      if (preserveAspect_) rect = FitAspect(rect, natW, natH, node()->pivot());
      texture = TextureFor(rect.w * sx, rect.h * sy);
    }
    if (!texture) return;  // not loaded (logged once by the cache) or nothing to show
  }

  MeshInputs in;
  in.rect = rect;
  in.sliced = sliced;
  in.filled = !sliced && type_ == ImageType::Filled;
  in.radius = sliced ? 0 : cornerRadius_;
  in.segments = ImageMesh::CornerSegments(in.radius * std::min(sx, sy));
  // Left at its default otherwise, so changing fill settings on an unfilled image causes no
  // rebuild.
  if (in.filled) in.fill = fill_;
  if (sliced) {
    in.border = border_;
    // A 16 pixel edge of a 64 pixel picture becomes 0.25. Neither divisor is zero here: TextureFor
    // returns null for a zero size, and Draw has then already returned.
    in.uvEdges = {border_.left / natW, border_.bottom / natH, border_.right / natW, border_.top / natH};
  }
  in.shadow = shadow_ && shadow_->color.a > 0;
  if (in.shadow) {
    in.shadowRect = {rect.x + shadow_->offset.x, rect.y + shadow_->offset.y, rect.w, rect.h};
    in.shadowBlur = shadow_->blur;
    // The blur rounds the shadow's outer edge even when the image has square corners, so it needs
    // a step count of its own.
    in.shadowSegments = std::max(in.segments, ImageMesh::CornerSegments(shadow_->blur * sx));
  }
  if (!meshInputs_ || !(*meshInputs_ == in)) BuildMeshes(in);

  // Emitted before the image so that the image covers it.
  if (in.shadow) Emit(list, shadowMesh_, nullptr, shadow_->color.WithAlpha(shadow_->color.a * alpha), toPixels);
  Emit(list, mesh_, texture, color().WithAlpha(alpha), toPixels);
}

}  // namespace engine
