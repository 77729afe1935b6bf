// The pause dialog: the score as the play screens show it, the label id, and each button
// running its own step once before the dialog closes.
#include "ui/pause.h"

#include <gtest/gtest.h>

#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/dialog_world.h"

namespace trio {
namespace {

using testing_support::DialogWorld;

class PauseTest : public DialogWorld {
 protected:
  struct Counts {
    int home = 0, refresh = 0, resume = 0;
  };
  Pause* Open(Counts& counts, int score = 0) {
    Pause* pause = Utils::ShowPause(
        score, [&counts] { ++counts.home; }, [&counts] { ++counts.refresh; }, [&counts] { ++counts.resume; });
    Frame();
    return pause;
  }
};

struct ScoreCase {
  int score;
  const char* shown;
};

class PauseScoreTest : public PauseTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(PauseScoreTest, ShowsTheScoreGroupedFromAThousandOn) {
  Counts counts;
  Pause* pause = Open(counts, GetParam().score);
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->m_lb_score_value->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Scores, PauseScoreTest,
                         ::testing::Values(ScoreCase{0, "0"}, ScoreCase{999, "999"}, ScoreCase{1000, "1,000"},
                                           ScoreCase{1234567, "1,234,567"}),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) {
                           return "Score" + std::to_string(info.param.score);
                         });

TEST_F(PauseTest, OpensWithTheScoreLabelAndTakesAnotherLabelId) {
  Counts counts;
  Pause* pause = Open(counts);
  EXPECT_FALSE(Dialogs().isIgnoreBack());
  EXPECT_EQ(pause->m_lb_title->text(), "Paused");
  EXPECT_EQ(pause->m_lb_score->text(), "Score");
  pause->SetTitle("TXT_NO_10007");
  EXPECT_EQ(pause->m_lb_score->text(), "Stage");
}

TEST_F(PauseTest, EachButtonRunsItsOwnStepOnceAndClosesThePause) {
  // The restart and the continue go through the reward-ad manager on a coin toss; either way
  // the step runs exactly once, so a few rounds cover both sides.
  for (int round = 0; round < 12; ++round) {
    for (int button = 0; button < 3; ++button) {
      Counts counts;
      Pause* pause = Open(counts);
      engine::Node* pressed = button == 0   ? pause->m_btn_home
                              : button == 1 ? pause->m_btn_refresh
                                            : pause->m_btn_continue;
      pressed->GetComponent<engine::Button>()->Click();
      pressed->GetComponent<engine::Button>()->Click();  // a second press in the same frame
      EXPECT_EQ(counts.home, button == 0 ? 1 : 0);
      EXPECT_EQ(counts.refresh, button == 1 ? 1 : 0);
      EXPECT_EQ(counts.resume, button == 2 ? 1 : 0);
      EXPECT_FALSE(Dialogs().IsShow());
      Frame();
    }
  }
}

TEST_F(PauseTest, AStepThatOpensADialogKeepsItWhileThePauseCloses) {
  engine::Node* next = MakeDialog("next");
  Pause* pause = Utils::ShowPause(
      7, [&] { Dialogs().show(next, false); }, nullptr, nullptr);
  Frame();
  pause->OnClickHome();
  EXPECT_EQ(Dialogs().Count(), 1u);
  EXPECT_EQ(Dialogs().Top(), next);
}

TEST_F(PauseTest, MissingStepsOnlyClose) {
  Pause* pause = Utils::ShowPause(7, nullptr, nullptr, nullptr);
  Frame();
  pause->OnClickContinue();
  EXPECT_FALSE(Dialogs().IsShow());
}

}  // namespace
}  // namespace trio
