// Font resources as the CSS font lists a browser draws them with.
#include "platform/text/font_families.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/resources/resources.h"

namespace engine {
namespace {

// The file name alone decides the family. The folder, the extension and the style after the hyphen
// drop out and the rest is split into words, so NotoSansSymbols2-Regular.ttf gives Noto Sans
// Symbols2. In the CJK collection the face index picks the language, 0 for JP and 2 for SC, while
// 9 gives an empty name. A double quote in the name or an empty stem gives an empty name too.
TEST(FontFamilies, FileNamesTellTheFamily) {
  const struct {
    FontFace face;
    const char* family;
  } cases[] = {
      {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0}, "Noto Sans"},
      {{"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf", 0}, "Noto Sans Devanagari"},
      {{"/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf", 0}, "Noto Sans Symbols2"},
      {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0}, "Noto Sans CJK JP"},
      {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2}, "Noto Sans CJK SC"},
      {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 9}, ""},
      {{"fonts/Rounded_Mplus.ttf", 0}, "Rounded Mplus"},
      {{"/x/bad\"name.ttf", 0}, ""},
      {{"/x/.ttf", 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FontFamilyOf(c.face), c.family) << c.face.file;
}

TEST(FontFamilies, TheShippedFontsGiveTheDesktopsOrderThenTheBrowsersFallback) {
  const Resources resources(TRIO_SOURCE_ASSETS);
  std::string error;
  const std::optional<std::string> json = resources.LoadText("font/font_common", error);
  ASSERT_TRUE(json) << error;
  FontSet set;
  ASSERT_TRUE(ParseFontSet(*json, resources, set, error)) << error;
  // Family names are quoted, but sans-serif must stay bare, since CSS reads it as a generic
  // keyword only without quotes. Each family is listed once, even when several faces of a chain
  // share it.
  EXPECT_EQ(CssFontFamilies(set, false),
            "\"Noto Sans CJK SC\", \"Noto Sans\", \"Noto Sans Devanagari\", \"Noto Sans Thai\", "
            "\"Noto Sans Symbols\", \"Noto Sans Symbols2\", sans-serif");
  // Bold: the bold faces, their fallbacks, then the regular ones the desktop thickens (same families).
  EXPECT_EQ(CssFontFamilies(set, true),
            "\"Noto Sans CJK SC\", \"Noto Sans\", \"Noto Sans Devanagari\", \"Noto Sans Thai\", "
            "\"Noto Sans Symbols\", \"Noto Sans Symbols2\", sans-serif");
}

}  // namespace
}  // namespace engine
