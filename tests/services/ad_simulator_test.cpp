// The simulated video as a dialog: its template, its draining ring, and what happens when it
// goes before it has answered.
#include "services/ad_simulator.h"

#include "services/ads_util.h"
#include "bridge_test_world.h"
#include "platform/tween/tween_engine.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/utils.h"

namespace trio {
namespace {

using testing_support::BridgeWorld;

// Runs the simulated video inside the bridge's test scene and moves time on by hand. It checks the
// countdown halfway through, the loss of the whole scene before an answer, and a simulator that
// was never put on the dialog stack. The point of the last two is who gets an answer and what is
// left standing.
class ADSimulatorTest : public BridgeWorld {};

TEST_F(ADSimulatorTest, TheTemplateHoldsATitledCountdownWithACloseButtonADrainingRingAndAFillingBar) {
  Utils::ShowWinAds();
  ADSimulator* simulator = TopSimulator();
  ASSERT_NE(simulator, nullptr);
  engine::Node* dialog = simulator->node();
  ASSERT_NE(simulator->m_timer, nullptr);
  EXPECT_EQ(simulator->m_count, 5);
  EXPECT_EQ(simulator->m_timer->text(), "5");
  ASSERT_NE(dialog->Find("m_title"), nullptr);
  EXPECT_EQ(dialog->Find("m_title")->GetComponent<engine::Text>()->textId(), "TXT_NO_60091");
  ASSERT_NE(dialog->Find("btn_close"), nullptr);
  engine::Image* ring = dialog->Find("ring/fill")->GetComponent<engine::Image>();
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(dialog->Find("screen/progress"), nullptr);
  engine::Image* bar = dialog->Find("screen/progress")->GetComponent<engine::Image>();
  ASSERT_NE(bar, nullptr);
  // A first short step, then 2.48 s more, makes 2.5 of the 5 seconds: ring and bar are both at one
  // half, and the label has counted 5, 4, 3.
  Advance(0.02f);
  EXPECT_NEAR(bar->fillAmount(), 0.0f, 0.02f);

  Advance(2.48f);
  EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.02f);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  EXPECT_EQ(simulator->m_timer->text(), "3");
}

TEST_F(ADSimulatorTest, ASceneTornDownMidCountdownStopsTheTimelineAndAnswersNothing) {
  int done = 0, cancelled = 0;
  AdsUtil::showRewardAds([&] { ++done; }, [&] { ++cancelled; });
  Advance(2.5f);
  std::string error;
  ASSERT_TRUE(runtime_->LoadScene("MainScene", error)) << error;
  EXPECT_EQ(world_.tweens->ActiveCount(), 0u);
  // Longer than the whole countdown, so a timeline that had survived the scene would have answered
  // by now.
  Advance(6.0f);
  EXPECT_EQ(done + cancelled, 0);
  EXPECT_FALSE(dialogs()->IsShow());
}

TEST_F(ADSimulatorTest, ASimulatorShownOutsideTheStackGoesOnItsOwnAndLeavesTheStackAlone) {
  engine::Node* other = dialogs()->show(std::make_unique<engine::Node>("confirm"), false);
  std::string error;
  engine::Node* loose = engine::Templates::Instantiate("Prefabs/ADSimulator", runtime_->scene(), error);
  ASSERT_NE(loose, nullptr) << error;
  int cancelled = 0;
  // Set by hand, because no video was requested here that would have set it.
  receiver()->OnAdsCancelHandle = [&] { ++cancelled; };
  loose->GetComponent<ADSimulator>()->OnClickClose();
  EXPECT_EQ(cancelled, 1);
  // Gives the closed node time to leave the scene before it is looked up.
  Advance(0.1f);
  EXPECT_EQ(runtime_->scene()->Find("ADSimulator"), nullptr);
  EXPECT_EQ(dialogs()->Top(), other);
}

}  // namespace
}  // namespace trio
