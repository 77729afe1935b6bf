/*
 * Font resources written as JSON are parsed into lists of faces, which are then joined into one
 * ordered chain for normal or bold text. Parsing needs a Resources object because relative font
 * paths are resolved against its root. The last test parses the shipped resources and looks for
 * each named font on disk, so its outcome depends on the fonts installed on the machine.
 */
#include "platform/text/font_set.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(FontSet, ReadsFacesAndResolvesAssetPaths) {
  const Resources resources("/assets");
  FontSet set;
  std::string error;
  ASSERT_TRUE(ParseFontSet(R"({"regular": ["/fonts/a.ttf", {"file": "/fonts/b.ttc", "face": 2}],
                               "fallback": ["font/extra.ttf"]})",
                           resources, set, error))
      << error;
  // A bare string means face 0, and the object form picks another face of a collection. The order
  // of the JSON list is kept.
  EXPECT_EQ(set.regular, (std::vector<FontFace>{{"/fonts/a.ttf", 0}, {"/fonts/b.ttc", 2}}));
  EXPECT_EQ(set.fallback, (std::vector<FontFace>{{"/assets/font/extra.ttf", 0}}));
  EXPECT_TRUE(set.bold.empty());
}

TEST(FontSet, RejectsMalformedResources) {
  const Resources resources("/assets");
  // The regular list is required and must hold at least one face. A relative path may not climb
  // out of the asset root, and an optional list such as bold is still refused when it is not an
  // array.
  const char* cases[] = {
      "not json",
      "[]",
      R"({})",
      R"({"regular": []})",
      R"({"regular": "a.ttf"})",
      R"({"regular": [42]})",
      R"({"regular": [""]})",
      R"({"regular": [{"file": "/a.ttc", "face": -1}]})",
      R"({"regular": [{"file": "/a.ttc", "face": "two"}]})",
      R"({"regular": ["../../etc/font.ttf"]})",
      R"({"regular": ["/a.ttf"], "bold": {}})",
  };
  for (const char* json : cases) {
    FontSet set;
    std::string error;
    EXPECT_FALSE(ParseFontSet(json, resources, set, error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
}

TEST(FontSet, ChainsPutTheStyleFirstAndThickenWhatHasNoBoldFace) {
  FontSet set;
  set.regular = {{"/r.ttf", 0}};
  set.fallback = {{"/f.ttf", 0}};
  auto files = [](const std::vector<ChainFace>& chain) {
    std::vector<std::pair<std::string, bool>> out;
    for (const ChainFace& c : chain) out.emplace_back(c.face.file, c.embolden);
    return out;
  };
  using Chain = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(files(FaceChain(set, false)), (Chain{{"/r.ttf", false}, {"/f.ttf", false}}));
  EXPECT_EQ(files(FaceChain(set, true)), (Chain{{"/r.ttf", true}, {"/f.ttf", true}}));
  set.bold = {{"/b.ttf", 0}};
  set.boldFallback = {{"/fb.ttf", 0}};
  // Faces from the two bold lists are used as they are and come first. The regular faces follow,
  // thickened, with the fallback ahead of the main face, the reverse of their order in the normal
  // chain.
  EXPECT_EQ(files(FaceChain(set, true)),
            (Chain{{"/b.ttf", false}, {"/fb.ttf", false}, {"/f.ttf", true}, {"/r.ttf", true}}));
}

TEST(FontSet, ShippedFontResourcesNameInstalledFonts) {
  const Resources resources(TRIO_SOURCE_ASSETS);
  for (const char* name : {"font/font_common", "font/font_ru"}) {
    std::string error;
    const std::optional<std::string> json = resources.LoadText(name, error);
    ASSERT_TRUE(json) << error;
    FontSet set;
    ASSERT_TRUE(ParseFontSet(*json, resources, set, error)) << name << ": " << error;
    for (const auto* list : {&set.regular, &set.bold, &set.fallback, &set.boldFallback})
      for (const FontFace& face : *list)
        EXPECT_TRUE(std::filesystem::exists(face.file)) << name << ": " << face.file;
  }
}

}  // namespace
}  // namespace engine
