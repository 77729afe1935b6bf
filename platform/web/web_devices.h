// The browser's devices behind the platform interfaces: text laid out and drawn by canvas 2D
// text, pictures decoded by the browser, the store in local storage, sound through Web Audio
// and the device's language from the browser. Each has its JavaScript half in a web_*.js file
// (emscripten --js-library). The pictures (and the sounds asked for early) are loaded by
// web_media.js before the module starts, since a device must answer within the frame.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/render/picture_loader.h"
#include "platform/render/text_rasterizer.h"
#include "platform/resources/resources.h"
#include "platform/store/persistent_store.h"
#include "platform/system_locale.h"

namespace engine {

// The font resources ("font/font_common") are read through `resources`, which must outlive it.
std::unique_ptr<TextRasterizer> CreateWebTextRasterizer(const Resources& resources);
// Pictures by resource path ("images/tile"), as web_media.js loaded them.
std::unique_ptr<PictureLoader> CreateWebPictureLoader();
// Items named `keyPrefix` and the key; null with `error` set when the page may not use local
// storage.
std::unique_ptr<PersistentStore> CreateWebStore(const std::string& keyPrefix, std::string& error);
// Null with `error` set when the browser has no Web Audio.
std::unique_ptr<AudioDevice> CreateWebAudio(std::string& error);
// The first of the browser's languages that names one; SystemLocale() answers the same.
LocaleName WebSystemLocale();

}  // namespace engine
