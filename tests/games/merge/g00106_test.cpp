// The idle offer: each button runs its opener's step and closes the offer, only the offer.
#include "games/merge/g00106.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/merge/result_dialog_world.h"

namespace trio::testing {
namespace {

class G00106Test : public ResultDialogWorld {
 protected:
  // An offer over another open dialog, with both steps recorded unless `withHandles` is false.
  G00106* Open(bool withHandles = true) {
    Dialogs().show(runtime_->scene()->CreateChild("below"), false);
    return Show<G00106>("Prefabs/G00106", false, [&](G00106& offer) {
      if (!withHandles) return;
      offer.OnClickAdsHandle = [this] { steps.push_back("ads:" + std::to_string(Dialogs().Count())); };
      offer.OnClickCloseHandle = [this] { steps.push_back("close:" + std::to_string(Dialogs().Count())); };
    });
  }
  std::vector<std::string> steps;
};

TEST_F(G00106Test, EachButtonRunsItsOwnStepAndClosesTheOffer) {
  struct Case {
    const char* button;
    const char* step;
  };
  for (const Case c : {Case{"m_btn_ads", "ads:2"}, Case{"header/m_btn_close", "close:2"}}) {
    SCOPED_TRACE(c.button);
    steps.clear();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Tap(*TopDialog(), c.button));
    // The step runs while the offer is still open; then only the offer closes.
    EXPECT_EQ(steps, std::vector<std::string>{c.step});
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"below"});
    Dialogs().Close();
    Frame();
  }
}

TEST_F(G00106Test, WithoutStepsTheButtonsStillClose) {
  ASSERT_NE(Open(false), nullptr);
  ASSERT_TRUE(Tap(*TopDialog(), "m_btn_ads"));
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"below"});
}

TEST_F(G00106Test, TwoAnswersInOneFrameRunOneStepAndLeaveTheDialogBelow) {
  G00106* offer = Open();
  ASSERT_NE(offer, nullptr);
  offer->OnClickADS();
  offer->OnClickClose();
  Frame();
  EXPECT_EQ(steps, std::vector<std::string>{"ads:2"});
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"below"});
}

}  // namespace
}  // namespace trio::testing
