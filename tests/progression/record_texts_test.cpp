// Every text of the achievement and task pages fits its box in every language the player can
// choose, measured with the game's own fonts: each stage's title and description, the largest
// progress, each button label and the free video's countdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/language.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "progression/achive.h"
#include "progression/achive_item.h"
#include "progression/record_page_world.h"
#include "progression/record_row.h"
#include "progression/task.h"
#include "progression/task_item.h"
#include "support/text_overflows.h"
#include "ui/localised_text.h"
#include "ui/number_format.h"

namespace trio {
namespace {

// Simplified and traditional Chinese, English, Indonesian, Japanese, Portuguese, Russian.
constexpr int kLanguages[] = {40, 41, Language::kEnglish, 20, Language::kJapanese, 28, Language::kRussian};
const char* const kButtonTexts[] = {"TXT_NO_20001", "TXT_NO_20002", "TXT_NO_20004"};

class RecordTextsFit : public testing_support::RecordPageWorld {
 protected:
  RecordTextsFit() { world_.text = std::make_unique<engine::SdlTextRasterizer>(*world_.resources); }

  // The countdown in its widest forms, then the page as it stands.
  static void ExpectPageFits(RecordPage& page, engine::Node& root, int language) {
    for (const std::string& shown : {Language::GetText("TXT_NO_50037"), std::string("09:59")}) {
      page.m_videoTimer->SetText(shown);
      Refit(page.m_videoTimer->node());
      EXPECT_EQ(testing::Overflows(root), std::vector<std::string>{}) << language << " " << shown;
    }
  }
};

TEST_F(RecordTextsFit, EveryStageOfEveryAchievementInEveryLanguage) {
  Achive* page = OpenFromButton("m_btn_achiev", "achive")->GetComponent<Achive>();
  ASSERT_NE(page, nullptr);
  for (int language : kLanguages) {
    Language::GetInstance().Set(language);
    Frame();
    ExpectPageFits(*page, *page->node(), language);
    for (const TAchive& stage : Configs::TAchives) {
      AchiveItem* row = page->m_items[static_cast<size_t>(stage.Type - 1)];
      ShowFittedTextId(row->txt_title, stage.Title);
      ShowTextId(row->txt_desc, stage.Desc);
      row->txt_src->SetText(FormatProgress(stage.Value * 10, stage.Value));
      row->txt_awards->SetText(FormatInteger(stage.Item));
      for (const char* label : kButtonTexts) {
        ShowFittedTextId(row->m_btn_txt, label);
        EXPECT_EQ(testing::Overflows(*row->node()), std::vector<std::string>{})
            << language << " stage " << stage.ID << " " << label;
      }
    }
  }
}

TEST_F(RecordTextsFit, EveryTaskInEveryLanguage) {
  Task* page = OpenFromButton("m_btn_task", "task")->GetComponent<Task>();
  ASSERT_NE(page, nullptr);
  for (int language : kLanguages) {
    Language::GetInstance().Set(language);
    Frame();
    ExpectPageFits(*page, *page->node(), language);
    for (TaskItem* row : page->items) {
      for (const char* label : kButtonTexts) {
        ShowFittedTextId(row->btn_txt, label);
        EXPECT_EQ(testing::Overflows(*row->node()), std::vector<std::string>{}) << language << " " << row->id;
      }
    }
  }
}

}  // namespace
}  // namespace trio
