// Pictures from the assets folder with SDL_image: "images/tile" is images/tile.svg,
// rasterised at the asked size, or else images/tile.png, resampled to it. When only one of
// width and height is asked for, the other follows the picture's shape; with neither the
// picture keeps its own size.
#pragma once

#include "platform/render/picture_loader.h"
#include "platform/resources/resources.h"
#include "platform/sdl/sdl_context.h"

namespace engine {

class SdlPictureLoader final : public PictureLoader {
 public:
  // `resources` must outlive the loader.
  explicit SdlPictureLoader(const Resources& resources);
  bool Load(std::string_view resourcePath, int pixelWidth, int pixelHeight, Bitmap& out,
            std::string& error) override;
  bool Measure(std::string_view resourcePath, int& width, int& height, std::string& error) override;

 private:
  const Resources& resources_;
  SdlLease images_;
};

}  // namespace engine
