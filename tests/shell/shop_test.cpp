// The shop page: balance, the free-diamond video with its countdown, and the way back.
#include "shell/shop.h"

#include <string>

#include "services/ads_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "platform/widgets/image.h"
#include "ui/dialog_manager.h"
#include "shell/main_scene_world.h"
#include "ui/overlay_number.h"
#include "ui/toast_manager.h"

namespace trio {
namespace {

// Opens the shop page inside the main scene and checks its balance, its video offer and the ways
// that lead out of it. Open() sets shop_ and must run before At(), Timer() or Balance(), while
// stored diamonds and WatchedAgo() come before it so that the page starts from them. The countdown
// is moved by advancing clock_, whereas the video and the rolling balance are given time by
// running frames.
class ShopPage : public testing_support::MainSceneWorld {
 protected:
  void Open() {
    Start();
    Scene().onClickBottom("shop");
    Frame();
    ASSERT_NE(Scene().Page("shop"), nullptr);
    shop_ = Scene().Page("shop")->GetComponent<Shop>();
    ASSERT_NE(shop_, nullptr);
  }
  engine::Node* At(std::string_view path) { return Scene().Page("shop")->Find(path); }
  std::string Timer() { return Shown(shop_->m_txt_timer); }
  // Reads the number held by the rolling display and not the profile, so a test that changes the
  // balance waits for the roll before comparing.
  int Balance() { return shop_->m_balance->StartNumber(); }
  // Stores the last video's time as seconds before now: with 30, the page has 09:30 of its ten
  // minutes left.
  void WatchedAgo(int secondsAgo) {
    Store().SetString(StoredKeys::PreVedioTime.name(),
                      std::to_string(AdsManager::GetTimeStamp() - secondsAgo));
  }

  Shop* shop_ = nullptr;
};

TEST_F(ShopPage, ThePageShowsTheBalanceTheOfferAndTheWaysToEarn) {
  Store().SetInt(StoredKeys::Diamond.name(), 2500);
  Open();
  EXPECT_EQ(Balance(), 2500);
  EXPECT_EQ(Shown(shop_->m_balance->node()->GetComponent<engine::Text>()), "2,500");
  EXPECT_EQ(Shown(At("panel/offer/reward/txt_amount")->GetComponent<engine::Text>()), "+5");
  EXPECT_EQ(Shown(At("panel/header/txt_title")->GetComponent<engine::Text>()),
            Language::GetText("TXT_NO_60019"));
  for (const char* way : {"task", "achiev", "signin", "level"})
    EXPECT_NE(At(std::string("panel/ways/") + way), nullptr);
}

TEST_F(ShopPage, TheCountdownReadsNextVideoInAndTurnsFree) {
  WatchedAgo(30);
  Open();
  EXPECT_EQ(Timer(), "Next video in 09:30");
  // Kept for comparison only, so the test asks that the button's colour changes without fixing
  // either colour.
  const engine::Color cooling = shop_->m_btn_video->GetComponent<engine::Image>()->color();
  // 30 + 571 makes 601 seconds since the video, one past the 600 of the cool-down.
  clock_->Advance(571);
  Frame(2);
  EXPECT_EQ(Timer(), "Free!");
  EXPECT_NE(shop_->m_btn_video->GetComponent<engine::Image>()->color(), cooling);
}

TEST_F(ShopPage, TheVideoDuringTheCoolDownOnlyTellsThePlayerToWait) {
  WatchedAgo(30);
  Store().SetInt(StoredKeys::Diamond.name(), 7);
  Open();
  Tap(shop_->m_btn_video);
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());
  ASSERT_EQ(ToastManager::GetInstance()->ToastList().size(), 1u);
  // Leaves time for a late payment to show before the balance is checked to be still 7.
  Wait(1.0f);
  EXPECT_EQ(GM::GetInstance().Diamond(), 7);
}

TEST_F(ShopPage, AWatchedVideoPaysFiveDiamondsAndTheBalanceRolls) {
  Store().SetInt(StoredKeys::Diamond.name(), 7);
  Open();
  Frame();
  ASSERT_TRUE(AdsManager::GetInstance().IsWatch());
  Tap(shop_->m_btn_video);
  ASSERT_TRUE(DialogManager::GetInstance()->IsShow());  // the stand-in video
  Wait(6.0f);
  EXPECT_EQ(GM::GetInstance().Diamond(), 12);
  Wait(1.5f);
  EXPECT_EQ(Balance(), 12);
  EXPECT_EQ(Scene().txt_diamond->StartNumber(), 12);
  EXPECT_FALSE(AdsManager::GetInstance().IsWatch());
  // A search limited to position 0 tests for the prefix alone, which leaves the remaining time
  // open.
  EXPECT_EQ(Timer().rfind("Next video in ", 0), 0u) << Timer();
}

TEST_F(ShopPage, TheReturnButtonAndTheBackKeyLeadToTheMainPage) {
  Open();
  Tap(At("panel/header/btn_return"));
  EXPECT_EQ(Scene().CurBtnType(), "main");
  EXPECT_FALSE(Scene().Page("shop")->activeSelf());

  Scene().onClickBottom("shop");
  Frame();
  PressBack();
  EXPECT_EQ(Scene().CurBtnType(), "main");
  EXPECT_FALSE(Scene().Page("shop")->activeSelf());
  EXPECT_FALSE(DialogManager::GetInstance()->IsShow());  // not the leave question
}

TEST_F(ShopPage, ABalanceChangedWhileThePageWasHiddenShowsWhenItComesBack) {
  Open();
  Scene().onClickBottom("main");
  // Added while another page is in front, so the shop has to pick up the new balance when it is
  // shown again.
  GM::GetInstance().AddDiamond(40, false);
  Frame();
  Scene().onClickBottom("shop");
  Wait(0.6f);
  EXPECT_EQ(Balance(), 40);
}

TEST_F(ShopPage, EachRowOfAnotherWayToEarnOpensItsPage) {
  struct Way {
    const char* row;
    const char* page;
  };
  Open();
  // Row and page names differ: "achiev" opens "achive" and "signin" opens "activity".
  for (const Way& way : {Way{"task", "task"}, Way{"achiev", "achive"}, Way{"signin", "activity"}}) {
    // The tap of the round before left the shop, so each round first goes back to it.
    Scene().onClickBottom("shop");
    Wait(0.3f);
    Tap(At(std::string("panel/ways/") + way.row));
    EXPECT_EQ(Scene().CurBtnType(), way.page) << way.row;
    ASSERT_NE(Scene().Page(way.page), nullptr) << way.row;
    EXPECT_TRUE(Scene().Page(way.page)->activeSelf()) << way.row;
    EXPECT_FALSE(Scene().Page("shop")->activeSelf()) << way.row;
  }
  // The level row tells how levels come; it opens nothing.
  Scene().onClickBottom("shop");
  Wait(0.3f);
  Tap(At("panel/ways/level"));
  EXPECT_EQ(Scene().CurBtnType(), "shop");
}

}  // namespace
}  // namespace trio
