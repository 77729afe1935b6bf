// Every text of the column-drop result panel, each of its tips included, and the column-drop
// card's title and tagline fit their boxes in every language the player can choose, measured
// with the game's own fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/language.h"
#include "games/drop/g00203.h"
#include "games/drop/m002.h"
#include "games/merge/result_dialog_world.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/widgets/text.h"
#include "support/text_overflows.h"

namespace trio::testing {
namespace {

// Simplified Chinese, English, Indonesian, Japanese, Portuguese, Russian.
constexpr int kLanguages[] = {40, Language::kEnglish, 20, Language::kJapanese, 28, Language::kRussian};
// Rounding of the measured size.
constexpr float kSlack = 0.5f;

class DropTextsFitTest : public ResultDialogWorld {
 protected:
  DropTextsFitTest() { world_.text = std::make_unique<engine::SdlTextRasterizer>(*world_.resources); }
};

TEST_F(DropTextsFitTest, TheResultPanelWithEachTip) {
  M002 drop;
  drop.m_score = 1234567;
  drop.m_maxScore = 98765432;
  G00203* panel = Show<G00203>("Prefabs/G00203", true, [](G00203& p) { p.Load(1234567, 98765432); });
  ASSERT_NE(panel, nullptr);
  Frame();
  ASSERT_GT(panel->m_txt_score_value->PreferredSize().x, 0) << "no text measured";
  for (int language : kLanguages) {
    Language::GetInstance().Set(language);
    for (int tip = 0; tip < G00203::kTipCount; ++tip) {
      SCOPED_TRACE("language " + std::to_string(language) + ", tip " + std::to_string(tip));
      Frame();
      EXPECT_EQ(Overflows(*panel->node()), std::vector<std::string>{});
      Wait(G00203::kTipSeconds);
    }
  }
}

TEST_F(DropTextsFitTest, TheCardTitleAndTagline) {
  std::string error;
  std::unique_ptr<engine::Node> list = engine::Templates::Create("Prefabs/gamelist", error);
  ASSERT_NE(list, nullptr) << error;
  std::vector<engine::Text*> texts;
  list->GetComponentsInChildren(texts);
  std::vector<engine::Text*> card;
  for (engine::Text* text : texts)
    if (text->textId() == "TXT_NO_60002" || text->textId() == "TXT_NO_61405") card.push_back(text);
  ASSERT_EQ(card.size(), 2u);
  for (int language : kLanguages) {
    Language::GetInstance().Set(language);
    for (engine::Text* text : card) {
      SCOPED_TRACE("language " + std::to_string(language) + ", " + text->textId());
      text->SetText(Language::GetText(text->textId()));
      text->SetFont(Language::GetFont());
      const engine::Vec2 wanted = text->PreferredSize();
      ASSERT_GT(wanted.x, 0) << "no text measured";
      EXPECT_LE(wanted.x, text->node()->Size().x + kSlack) << text->text();
    }
  }
}

}  // namespace
}  // namespace trio::testing
