#include "platform/sdl/sdl_picture_loader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/log/dev_log.h"
#include "platform/render/picture_size.h"
#include "platform/sdl/bitmap_ops.h"
#include "platform/sdl/sdl_surface.h"
#include "platform/sdl/svg_root.h"

namespace engine {

namespace {

constexpr int kMaxSide = 8192;
constexpr int kProbeWidth = 64;
constexpr size_t kMaxSvgBytes = 16 << 20;

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Rasterises SVG text with a uniform scale fitting `width` x `height` (0 = free).
bool RasteriseSvg(const std::string& svg, int width, int height, Bitmap& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!surface) {
    error = std::string("not a usable SVG: ") + IMG_GetError();
    return false;
  }
  const bool ok = SurfaceToBitmap(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

// The SVG text of `file` and its root tag. SDL_image leaks a little memory on every SVG it
// cannot use; the usual bad files (empty, cut off, not SVG at all) lack the root element, so
// they are refused before it sees them.
bool ReadSvg(const std::string& file, std::string& svg, SvgRoot& root, std::string& error) {
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) > kMaxSvgBytes || ec) {
    error = ec ? "cannot be read: " + ec.message() : "the SVG is too large";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  if (in) content << in.rdbuf();
  if (!in) {
    error = "cannot be read";
    return false;
  }
  svg = std::move(content).str();
  std::optional<SvgRoot> found = FindSvgRoot(svg);
  if (!found) {
    error = "not an SVG picture (no <svg> element)";
    return false;
  }
  root = std::move(*found);
  return true;
}

// An SVG drawn at the asked size when its shape is not the picture's own: rasterised at the
// uniform scale that covers the size and resampled to it. Only for pictures whose viewport
// cannot be set (no viewBox and no size in pixels).
bool RasteriseCovering(const std::string& svg, int width, int height, Bitmap& out, std::string& error) {
  // A small first rasterisation tells the picture's shape.
  Bitmap probe;
  if (!RasteriseSvg(svg, kProbeWidth, 0, probe, error)) return false;
  const double shape = static_cast<double>(probe.height) / probe.width;
  bool fitWidth = static_cast<double>(height) / width <= shape;
  // Covering a very different shape would take a huge picture; then fit inside instead.
  if (fitWidth && width * shape > kMaxSide)
    fitWidth = false;
  else if (!fitWidth && height / shape > kMaxSide)
    fitWidth = true;
  Bitmap picture;
  if (!RasteriseSvg(svg, fitWidth ? width : 0, fitWidth ? 0 : height, picture, error)) return false;
  out = ResizeBitmap(picture, width, height);
  return true;
}

bool LoadSvg(const std::string& file, int width, int height, Bitmap& out, std::string& error) {
  std::string svg;
  SvgRoot root;
  if (!ReadSvg(file, svg, root, error)) return false;
  if (width == 0 || height == 0) return RasteriseSvg(svg, width, height, out, error);
  // SDL_image keeps a picture's shape and fits it inside the asked size; told to fill a
  // viewport of exactly that size, it draws the picture there in one pass, stretched along
  // one axis where the shapes differ, as the widget shows it.
  if (std::optional<std::string> sized = WithViewport(svg, root, width, height))
    return RasteriseSvg(*sized, 0, 0, out, error);
  return RasteriseCovering(svg, width, height, out, error);
}

bool LoadPng(const std::string& file, Bitmap& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (!surface) {
    error = std::string("not a readable PNG: ") + IMG_GetError();
    return false;
  }
  const bool ok = SurfaceToBitmap(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

SdlPictureLoader::SdlPictureLoader(const Resources& resources) : resources_(resources) {
  std::string error;
  images_ = SdlLease::Acquire(SdlService::Images, error);
  if (!images_.held()) DevLog::Write("pictures: cannot start SDL_image: " + error);
}

bool SdlPictureLoader::Load(std::string_view resourcePath, int pixelWidth, int pixelHeight, Bitmap& out,
                            std::string& error) {
  const std::string name(resourcePath);
  if (pixelWidth < 0 || pixelHeight < 0 || pixelWidth > kMaxSide || pixelHeight > kMaxSide) {
    error = "picture \"" + name + "\": size " + std::to_string(pixelWidth) + "x" +
            std::to_string(pixelHeight) + " is out of range";
    return false;
  }
  const std::optional<std::string> file = resources_.FindFile(resourcePath, {".svg", ".png"});
  if (!file) {
    error = "picture \"" + name + "\" not found (no .svg or .png in " + resources_.root() + ")";
    return false;
  }
  Bitmap picture;
  std::string why;
  bool ok = false;
  if (EndsWith(*file, ".svg")) {
    ok = LoadSvg(*file, pixelWidth, pixelHeight, picture, why);
  } else {
    ok = LoadPng(*file, picture, why);
    if (ok) {
      int w = pixelWidth, h = pixelHeight;
      FillMissingSide(picture.width, picture.height, w, h);
      if (w != picture.width || h != picture.height) picture = ResizeBitmap(picture, w, h);
    }
  }
  if (ok && picture.empty()) {
    ok = false;
    why = "the picture has no size";
  }
  if (!ok) {
    error = *file + ": " + why;
    return false;
  }
  out = std::move(picture);
  return true;
}

bool SdlPictureLoader::Measure(std::string_view resourcePath, int& width, int& height, std::string& error) {
  // An SVG that states its size in pixels is measured without drawing it.
  const std::optional<std::string> file = resources_.FindFile(resourcePath, {".svg", ".png"});
  std::string svg, why;
  SvgRoot root;
  if (file && EndsWith(*file, ".svg") && ReadSvg(*file, svg, root, why) && PlainPixelSize(root, width, height) &&
      width <= kMaxSide && height <= kMaxSide)
    return true;
  return PictureLoader::Measure(resourcePath, width, height, error);
}

}  // namespace engine
