/*
 * Get looks a face up by file, face index and embolden flag, so plain and bold uses are separate
 * open fonts while different sizes share one. Each lookup that finds or opens a font stamps it
 * with the current pass, and EvictOne reads those stamps to choose which font to close.
 */
#include "platform/sdl/sdl_font_cache.h"

#include <SDL2/SDL_ttf.h>

#include "platform/log/dev_log.h"

namespace engine {

SdlFontCache::~SdlFontCache() {
  for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.font);
}

TTF_Font* SdlFontCache::Get(const FontFace& face, int pixelSize, bool embolden) {
  if (unusable_.count({face.file, face.face})) return nullptr;
  const Key key{face.file, face.face, embolden};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    Entry& entry = it->second;
    entry.lastPass = pass_;
    // SDL_ttf's point size at its default 72 dpi is the em size in pixels.
    if (entry.pixelSize != pixelSize) {
      if (TTF_SetFontSize(entry.font, pixelSize) != 0) {
        DevLog::Write("text: cannot set font " + face.file + " to " + std::to_string(pixelSize) +
                      " pixels: " + TTF_GetError());
        return nullptr;
      }
      entry.pixelSize = pixelSize;
    }
    return entry.font;
  }
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.face);
  if (!font) {
    // Later calls for this face return null at once, whatever the size or emboldening, without
    // trying the file again.
    unusable_.insert({face.file, face.face});
    DevLog::Write("text: cannot open font " + face.file + " (face " + std::to_string(face.face) +
                  "): " + TTF_GetError());
    return nullptr;
  }
  if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (fonts_.size() >= capacity_) EvictOne();
  fonts_[key] = {font, pixelSize, pass_};
  return font;
}

// Closes at most one font. With stamps 3, 4 and 5 in pass 5, the font stamped 3 goes; if all are
// stamped 5, none does and the map grows past capacity_.
void SdlFontCache::EvictOne() {
  auto oldest = fonts_.end();
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->second.lastPass == pass_) continue;  // in use by the current piece of work
    if (oldest == fonts_.end() || it->second.lastPass < oldest->second.lastPass) oldest = it;
  }
  if (oldest == fonts_.end()) return;
  TTF_CloseFont(oldest->second.font);
  fonts_.erase(oldest);
}

}  // namespace engine
