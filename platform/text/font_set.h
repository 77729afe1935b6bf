// A font resource ("font/font_common"): a JSON file naming font files, the regular and bold
// faces and the fallbacks that draw what they lack:
//   {"regular": ["/usr/share/fonts/.../NotoSans-Regular.ttf"],
//    "bold": [...], "fallback": [{"file": ".../NotoSansCJK-Regular.ttc", "face": 2}, ...],
//    "boldFallback": [...]}
// A file is an absolute path or a path inside the assets folder; "face" picks a face of a
// font collection (0 when left out). Files that are not installed are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/resources.h"

namespace engine {

struct FontFace {
  std::string file;
  long face = 0;
  bool operator==(const FontFace&) const = default;
};

struct FontSet {
  std::vector<FontFace> regular;
  std::vector<FontFace> bold;
  std::vector<FontFace> fallback;
  std::vector<FontFace> boldFallback;
};

// One face of a style's chain; `embolden` when no bold face was given and bold is drawn by
// thickening the regular one.
struct ChainFace {
  FontFace face;
  bool embolden = false;
};

bool ParseFontSet(std::string_view json, const Resources& resources, FontSet& out, std::string& error);
// The font resource ("font/font_common") read and parsed; empty, with one developer-log line
// naming the resource and the reason, when it cannot be.
std::optional<FontSet> LoadFontSet(const Resources& resources, const std::string& resource);

// The faces tried for each character, in order: the style's own faces, then its fallbacks.
std::vector<ChainFace> FaceChain(const FontSet& set, bool bold);

}  // namespace engine
