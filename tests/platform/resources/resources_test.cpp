/*
 * Checks how resource names become file paths below one root folder, and how files are read and
 * found there. Names are judged as text before the disk is touched, so the path tests need no
 * files, while the loading tests first write theirs into a temporary folder. Failure is an empty
 * optional, with a message where text is loaded.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/temp_dir.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  // Must stay declared after dir_: members are initialised in declaration order, and this one
  // takes its root from dir_.path().
  Resources resources_{dir_.path()};
};

TEST_F(ResourcesTest, PathsResolveInsideTheAssetsFolder) {
  EXPECT_EQ(resources_.FilePath("Config/Player", ".json"), dir_.path() + "/Config/Player.json");
  EXPECT_EQ(resources_.FilePath("font/font_common", ""), dir_.path() + "/font/font_common");
  EXPECT_EQ(resources_.FilePath("a..b/c", ".json"), dir_.path() + "/a..b/c.json");  // a name, not a climb
  // A root given with a trailing slash must not produce a double slash.
  EXPECT_EQ(Resources(dir_.path() + "/").FilePath("x", ".png"), dir_.path() + "/x.png");
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderResolveToNothing) {
  // A part that is exactly two dots is refused even where the result would stay inside, as in
  // "Config/..". The last entry needs an explicit length, because a string built from the literal
  // alone would end at the zero byte.
  const std::string bad[] = {"",          "/etc/passwd",    "..",
                             "../secret", "Config/../../x", "Config/..",
                             "a\\b",      "..\\x",          std::string("Config/Player\0.txt", 17)};
  for (const std::string& path : bad) {
    EXPECT_EQ(resources_.FilePath(path, ".json"), std::nullopt) << path;
    std::string error;
    EXPECT_EQ(resources_.LoadText(path, error), std::nullopt) << path;
    EXPECT_FALSE(error.empty());
  }
  // The extension is joined to the path too, so it has to pass the same check as the name.
  EXPECT_EQ(resources_.FilePath("Config/Player", "/../../x"), std::nullopt);
}

TEST_F(ResourcesTest, LoadTextReadsEveryByte) {
  // Carriage return, zero byte and multi-byte characters would each be changed or cut short by
  // text-mode or C-string reading.
  const std::string content = std::string("[{\"ID\": 1}]\r\n\0tail", 17) + "钻石";
  dir_.Write("Config/Player.json", content);
  dir_.Write("Config/Empty.json", "");
  std::string error;
  EXPECT_EQ(resources_.LoadText("Config/Player", error), content);
  // An empty file is a success with an empty string, distinct from the empty optional of a
  // failure.
  EXPECT_EQ(resources_.LoadText("Config/Empty", error), "");
  dir_.Write("Prefabs/G001.txt", "t");
  EXPECT_EQ(resources_.LoadText("Prefabs/G001", error, ".txt"), "t");
}

TEST_F(ResourcesTest, LoadTextNamesTheFileItCannotRead) {
  std::string error;
  EXPECT_EQ(resources_.LoadText("Config/Missing", error), std::nullopt);
  // Searching backwards from position 0 can match just at the start, so this is a prefix test; the
  // system's reason after the colon is left open.
  EXPECT_EQ(error.rfind("cannot read " + dir_.path() + "/Config/Missing.json: ", 0), 0u) << error;
  std::filesystem::create_directories(dir_.path() + "/Config/Folder.json");
  EXPECT_EQ(resources_.LoadText("Config/Folder", error), std::nullopt);
  EXPECT_NE(error.find("Config/Folder.json"), std::string::npos) << error;
}

TEST_F(ResourcesTest, FindFileTakesTheFirstExistingExtension) {
  dir_.Write("sounds/click.ogg", "o");
  dir_.Write("sounds/click.wav", "w");
  std::filesystem::create_directories(dir_.path() + "/sounds/tick.wav");  // a folder is no file
  dir_.Write("sounds/tick.ogg", "o");
  // Both files exist here, so the order of the list decides, not the order on disk.
  EXPECT_EQ(resources_.FindFile("sounds/click", {".wav", ".ogg"}), dir_.path() + "/sounds/click.wav");
  EXPECT_EQ(resources_.FindFile("sounds/click", {".mp3", ".ogg"}), dir_.path() + "/sounds/click.ogg");
  EXPECT_EQ(resources_.FindFile("sounds/tick", {".wav", ".ogg"}), dir_.path() + "/sounds/tick.ogg");
  EXPECT_EQ(resources_.FindFile("sounds/none", {".wav", ".ogg"}), std::nullopt);
  EXPECT_EQ(resources_.FindFile("../sounds/click", {".wav"}), std::nullopt);
}

}  // namespace
}  // namespace engine
