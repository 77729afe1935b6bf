// Pictures drawn by the browser from the images web_media.js decoded before the start: SVG
// drawn at the asked size (sharp at any scale), PNG resampled to it, read back as RGBA.
#include "platform/log/dev_log.h"
#include "platform/render/picture_size.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_js_text.h"

extern "C" {
void* trio_media_failures();
int trio_picture_size(const char* path, size_t pathLength, int* size);
int trio_picture_draw(const char* path, size_t pathLength, int width, int height, uint8_t* pixels);
}

namespace engine {

namespace {

constexpr int kMaxSide = 8192;

using web::JsData;

class WebPictureLoader final : public PictureLoader {
 public:
  WebPictureLoader() {
    // What the page could not load, said once: a missing picture is otherwise only "not found".
    if (const std::optional<std::string> failures = web::TakeJsText(trio_media_failures()))
      DevLog::Write("pictures: the page could not load: " + *failures);
  }

  bool Load(std::string_view resourcePath, int pixelWidth, int pixelHeight, Bitmap& out,
            std::string& error) override {
    const std::string name(resourcePath);
    if (pixelWidth < 0 || pixelHeight < 0 || pixelWidth > kMaxSide || pixelHeight > kMaxSide) {
      error = "picture \"" + name + "\": size " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
              " is out of range";
      return false;
    }
    int width = 0, height = 0;
    if (!Measure(resourcePath, width, height, error)) return false;
    FillMissingSide(width, height, pixelWidth, pixelHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > kMaxSide || pixelHeight > kMaxSide) {
      error = "picture \"" + name + "\" has no size to draw at";
      return false;
    }
    Bitmap picture(pixelWidth, pixelHeight);
    if (!trio_picture_draw(JsData(resourcePath), resourcePath.size(), pixelWidth, pixelHeight,
                           picture.pixels.data())) {
      error = "picture \"" + name + "\" cannot be drawn";
      return false;
    }
    out = std::move(picture);
    return true;
  }

  bool Measure(std::string_view resourcePath, int& width, int& height, std::string& error) override {
    int size[2] = {0, 0};
    if (!trio_picture_size(JsData(resourcePath), resourcePath.size(), size)) {
      error = "picture \"" + std::string(resourcePath) + "\" not found (the page loaded no .svg or .png of it)";
      return false;
    }
    width = size[0];
    height = size[1];
    return true;
  }
};

}  // namespace

std::unique_ptr<PictureLoader> CreateWebPictureLoader() { return std::make_unique<WebPictureLoader>(); }

}  // namespace engine
