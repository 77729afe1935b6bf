// Open SDL_ttf fonts by face, pixel size and emboldening. Opening a large font collection
// takes milliseconds, so faces stay open; the least recently used ones are closed once
// many sizes have been asked for (a tween of a text's scale asks for a new size each step).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/sdl/font_set.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontCache {
 public:
  explicit SdlFontCache(size_t capacity = 48) : capacity_(capacity) {}
  ~SdlFontCache();
  SdlFontCache(const SdlFontCache&) = delete;
  SdlFontCache& operator=(const SdlFontCache&) = delete;

  // Starts a new piece of work: fonts handed out from here on stay open until the next call.
  void BeginPass() { ++pass_; }
  // The face at `pixelSize`; null (logged once per file) when it cannot be opened.
  TTF_Font* Get(const FontFace& face, int pixelSize, bool embolden);
  size_t openCount() const { return fonts_.size(); }

 private:
  using Key = std::tuple<std::string, long, int, bool>;
  struct Entry {
    TTF_Font* font = nullptr;
    uint64_t lastPass = 0;
  };
  void EvictOne();

  size_t capacity_;
  uint64_t pass_ = 1;
  std::map<Key, Entry> fonts_;
  std::set<std::pair<std::string, long>> unusable_;
};

}  // namespace engine
