// A font resource as a CSS font family list, for text a browser draws: the families of the
// style's faces in the order the desktop tries them, then the browser's own sans-serif, so
// whatever they lack still comes from the browser's fallback fonts.
#pragma once

#include <string>

#include "platform/text/font_set.h"

namespace engine {

// The family a font file installs, told by its file name the way font packages name them:
// "NotoSansDevanagari-Regular.ttf" is "Noto Sans Devanagari"; a face of a CJK collection
// ("NotoSansCJK-Regular.ttc", face 2) is the collection's family for its language
// ("Noto Sans CJK SC"). Empty when the name tells nothing.
std::string FontFamilyOf(const FontFace& face);

// "\"Noto Sans CJK SC\", \"Noto Sans\", sans-serif".
std::string CssFontFamilies(const FontSet& set, bool bold);

}  // namespace engine
