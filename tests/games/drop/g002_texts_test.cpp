// Every text of the column-drop play screen fits its box in every language the player can
// choose, the tip line with each of its four tips included, and so does the continue dialog
// with the title this game gives it, measured with the game's own fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/language.h"
#include "g002_world.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "support/text_overflows.h"

namespace trio::testing {
namespace {

// Simplified Chinese, English, Indonesian, Japanese, Portuguese, Russian.
constexpr int kLanguages[] = {40, Language::kEnglish, 20, Language::kJapanese, 28, Language::kRussian};

class G002TextsFitTest : public G002World {
 protected:
  G002TextsFitTest() { world_.text = std::make_unique<engine::SdlTextRasterizer>(*world_.resources); }
};

TEST_F(G002TextsFitTest, TheScreenWithEachTipAndTheContinueDialog) {
  GuideDone();
  SaveGame({{{2, 4, 2, 4, 2}, {}, {}, {}, {}, {}, {}}}, 2, 1234567);
  G002& screen = OpenScreen();
  screen.m_img_double->SetActive(true);           // the combo badge, as a chain shows it
  screen.m_map->SetAnchoredPosition({0, -1000});  // a cover below 0 ends the game at once
  screen.m_mask->SetAnchoredPosition({0, -230});
  screen.CheckGameOver();
  Wait(1);
  engine::Node* dialogs = Find("panel_dialog");
  ASSERT_TRUE(DialogShown("finish"));
  ASSERT_GT(screen.txt_score->PreferredSize().x, 0) << "no text measured";
  for (int language : kLanguages) {
    Language::GetInstance().Set(language);
    for (const char* tip : screen.m_data_tiptxts) {
      SCOPED_TRACE("language " + std::to_string(language) + ", " + tip);
      screen.SetTipText(tip);
      Frame();
      EXPECT_EQ(Overflows(*screen.node()), std::vector<std::string>{});
      EXPECT_EQ(Overflows(*dialogs), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace trio::testing
