// Open SDL_ttf fonts by face and emboldening, one each whatever the sizes asked for: a face
// of a large font collection takes milliseconds and megabytes to open, while a new size is
// set on an open face in microseconds (TTF_SetFontSize). The least recently used faces are
// closed once many have been opened.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/text/font_set.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontCache {
 public:
  explicit SdlFontCache(size_t capacity = 24) : capacity_(capacity) {}
  ~SdlFontCache();
  SdlFontCache(const SdlFontCache&) = delete;
  SdlFontCache& operator=(const SdlFontCache&) = delete;

  // Starts a new piece of work: fonts handed out from here on stay open until the next call.
  // A piece of work uses one pixel size: a font handed out keeps it until the next Get of
  // the same face.
  void BeginPass() { ++pass_; }
  // The face set to `pixelSize`; null (logged once per file) when it cannot be opened.
  TTF_Font* Get(const FontFace& face, int pixelSize, bool embolden);
  size_t openCount() const { return fonts_.size(); }

 private:
  using Key = std::tuple<std::string, long, bool>;
  struct Entry {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    uint64_t lastPass = 0;
  };
  void EvictOne();

  size_t capacity_;
  uint64_t pass_ = 1;
  std::map<Key, Entry> fonts_;
  std::set<std::pair<std::string, long>> unusable_;
};

}  // namespace engine
