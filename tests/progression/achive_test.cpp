// The achievement page in the real main scene: each row showing its record's stage, progress,
// reward and button look, the claim paying the stage once and moving on, the finished chain,
// the video offer doubling a claim, the skin-2 colours, the entrance and the free-diamond video.
#include "progression/achive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stored_keys.h"
#include "platform/widgets/image.h"
#include "progression/achive_item.h"
#include "progression/record_page_world.h"
#include "services/achive_data.h"
#include "services/ads_manager.h"
#include "shell/dot_manager.h"
#include "ui/confirm.h"
#include "ui/dialog_manager.h"

namespace trio {
namespace {

// Adds lookups for the achievement page to the shared world. Records and settings are put into the
// store first, then Open shows the page and Row fetches rows from it by name, so a row can be read
// again after a claim without keeping pointers.
class AchivePage : public testing_support::RecordPageWorld {
 protected:
  // Presses the bottom button that leads to the page. A missing page is reported here and comes
  // back as null, so a test that uses the result asserts on it first.
  Achive* Open() {
    engine::Node* page = OpenFromButton("m_btn_achiev", "achive");
    EXPECT_NE(page, nullptr);
    return page ? page->GetComponent<Achive>() : nullptr;
  }
  // The row of achievement type `type`.
  AchiveItem* Row(int type) {
    engine::Node* page = Scene().Page("achive");
    engine::Node* row = page ? page->Find("panel/rows/item" + std::to_string(type)) : nullptr;
    return row ? row->GetComponent<AchiveItem>() : nullptr;
  }
  // Stage ids are the type times 100 plus the stage number, counted from 1: 201 is the first stage
  // of type 2.
  static const TAchive& StageOf(int id) { return Configs::TAchives.At(std::to_string(id)); }
  // A missing image gives a text that equals no sprite name, so the comparison fails readably
  // instead of crashing.
  static std::string Picture(const engine::Image* image) { return image ? image->picture() : "<no image>"; }
  static engine::Color Look(AchiveItem* row) { return ColorOf(row->btn_get); }
};

TEST_F(AchivePage, TheBottomButtonOpensOneRowForEachAchievementType) {
  Achive* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Scene().CurBtnType(), "achive");
  ASSERT_EQ(page->m_items.size(), 6u);
  for (int type = 1; type <= 6; ++type) {
    AchiveItem* row = page->m_items[type - 1];
    EXPECT_EQ(row->type, type);
    // A fresh store: every chain on its first stage, running.
    const TAchive& first = StageOf(type * 100 + 1);
    EXPECT_EQ(TextOf(row->txt_title), Text(first.Title)) << type;
    EXPECT_EQ(TextOf(row->txt_desc), Text(first.Desc)) << type;
    EXPECT_EQ(row->txt_awards->text(), std::to_string(first.Item)) << type;
    // The left number comes from the type's starting value and not from a fixed 0.
    EXPECT_EQ(row->txt_src->text(),
              std::to_string(AchiveData::StartValue(type)) + "/" + std::to_string(first.Value));
    EXPECT_EQ(Picture(row->img_icon), row->sprites[0]);
    EXPECT_EQ(TextOf(row->m_btn_txt), Text("TXT_NO_20001"));
    EXPECT_EQ(Look(row), row->m_btnColors[AchiveItem::kColorRunning]);
  }
}

TEST_F(AchivePage, TheRowShowsTheRealValuePastTheTargetWithAFullBar) {
  // Type, value, stage id and state. The second stage takes the second icon, and 12 of 10 would be
  // 1.2, which the bar holds at 1 while the text keeps the true numbers.
  PutAchive(1, 12, 102, LocalData::kReached);  // stage 102 asks for 10 levels
  PutAchive(2, 25, 201, LocalData::kRunning);  // 25 of 50
  Open();
  EXPECT_EQ(Row(1)->txt_src->text(), "12/10");
  EXPECT_FLOAT_EQ(Row(1)->img_progress->fillAmount(), 1.0f);
  EXPECT_EQ(Look(Row(1)), Row(1)->m_btnColors[AchiveItem::kColorReached]);
  EXPECT_EQ(Picture(Row(1)->img_icon), Row(1)->sprites[1]);
  EXPECT_EQ(Row(2)->txt_src->text(), "25/50");
  EXPECT_FLOAT_EQ(Row(2)->img_progress->fillAmount(), 0.5f);
}

TEST_F(AchivePage, AClaimPaysTheStageOnceOffersTheVideoAndMovesTheRowOn) {
  // Starting from 100 shows that the claim adds to the balance and does not replace it.
  Store().SetInt(StoredKeys::Diamond.name(), 100);
  PutAchive(2, 60, 201, LocalData::kReached);
  Open();
  ASSERT_TRUE(DotManager::GetInstance()->m_achievDot->activeSelf());
  Tap(Row(2)->btn_get);
  EXPECT_EQ(GM::GetInstance().Diamond(), 100 + StageOf(201).Item);
  // The record holds type, value, stage and state. Stage 201 gave way to 202 and the value of 60
  // was kept; -1 is the running state, as 60 falls short of the next target of 200.
  EXPECT_EQ(StoredRecord("LocalData_Achive_2"), "2,60,202,-1");
  // The row now shows the next stage, running.
  EXPECT_EQ(TextOf(Row(2)->txt_title), Text(StageOf(202).Title));
  EXPECT_EQ(Row(2)->txt_src->text(), "60/200");
  EXPECT_EQ(Picture(Row(2)->img_icon), Row(2)->sprites[1]);
  EXPECT_EQ(Look(Row(2)), Row(2)->m_btnColors[AchiveItem::kColorRunning]);
  EXPECT_EQ(Played("sounds/achive"), 1u);
  // Nothing left to claim: the dot goes out.
  EXPECT_FALSE(DotManager::GetInstance()->m_achievDot->activeSelf());
  // The video offer for the same amount again.
  ASSERT_EQ(OpenDialogs().size(), 1u);
  auto* offer = Dialogs().Top()->GetComponent<Confirm>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->type(), Confirm::ConfirmType::VEDIO2);
  // A second press on the now running stage pays nothing.
  Dialogs().Close(nullptr);
  // Lets the closing offer get out of the way, so that the next tap lands on the row.
  Wait(0.5f);
  Tap(Row(2)->btn_get);
  EXPECT_EQ(GM::GetInstance().Diamond(), 100 + StageOf(201).Item);
  EXPECT_EQ(NewestToast(), Text("TXT_NO_50016"));
}

TEST_F(AchivePage, TheAcceptedVideoOfferPaysTheStageAgain) {
  Store().SetInt(StoredKeys::Diamond.name(), 0);
  PutAchive(4, 1, 401, LocalData::kReached);
  Open();
  Tap(Row(4)->btn_get);
  const int item = StageOf(401).Item;
  // The plain reward is already paid before any video starts, so the video can only add to it.
  ASSERT_EQ(GM::GetInstance().Diamond(), item);
  Wait(0.6f);  // the offer has popped in
  auto* offer = Dialogs().Top()->GetComponent<Confirm>();
  ASSERT_NE(offer, nullptr);
  Tap(offer->m_btn_ok);
  Wait(6.0f);  // the stand-in video runs to its end
  // The second payment is again that of stage 401, although the row has moved on to 402 by then;
  // the record below shows that the video does not advance it further.
  EXPECT_EQ(GM::GetInstance().Diamond(), 2 * item);
  EXPECT_EQ(StoredRecord("LocalData_Achive_4"), "4,1,402,-1");
}

TEST_F(AchivePage, AValueAlreadyPastTheNextTargetLeavesTheRowReachedAfterItsClaim) {
  // The claim moves to 302 and finds 9 already above 7, so the new stage starts as reached (-2)
  // and there is still something to claim, which keeps the dot lit.
  PutAchive(3, 9, 301, LocalData::kReached);  // 301 asks for 6, 302 for 7
  Open();
  Tap(Row(3)->btn_get);
  EXPECT_EQ(StoredRecord("LocalData_Achive_3"), "3,9,302,-2");
  EXPECT_EQ(Look(Row(3)), Row(3)->m_btnColors[AchiveItem::kColorReached]);
  EXPECT_TRUE(DotManager::GetInstance()->m_achievDot->activeSelf());
}

TEST_F(AchivePage, TheLastStageClaimedLeavesTheFinishedLookAndAToastOnTheNextPress) {
  Store().SetInt(StoredKeys::Diamond.name(), 0);
  PutAchive(3, 12, 306, LocalData::kReached);  // the last stage of its chain
  Open();
  Tap(Row(3)->btn_get);
  EXPECT_EQ(GM::GetInstance().Diamond(), StageOf(306).Item);
  // With no stage to follow, the id stays at 306 and the state becomes -3 for claimed.
  EXPECT_EQ(StoredRecord("LocalData_Achive_3"), "3,12,306,-3");
  EXPECT_EQ(TextOf(Row(3)->m_btn_txt), Text("TXT_NO_20004"));
  EXPECT_EQ(Look(Row(3)), Row(3)->m_btnColors[AchiveItem::kColorFinished]);
  Dialogs().Close(nullptr);
  Wait(0.5f);
  Tap(Row(3)->btn_get);
  EXPECT_EQ(NewestToast(), Text("TXT_NO_50017"));
  // Neither a payment nor a new video offer may follow a press on a finished chain.
  EXPECT_EQ(GM::GetInstance().Diamond(), StageOf(306).Item);
  EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(AchivePage, AStageBeyondTheIconsUsesTheLastIcon) {
  // Stage 105 is the fifth, so it takes icon 4, counted from 0.
  PutAchive(1, 40, 105, LocalData::kRunning);
  Open();
  EXPECT_EQ(Picture(Row(1)->img_icon), Row(1)->sprites[4]);
  // With three icons left, index 4 is past the end and the last one, index 2, stands in. The row
  // has to be bound again, since shrinking the list does not redraw it.
  Row(1)->sprites.resize(3);
  Row(1)->BindDataToUI();
  EXPECT_EQ(Picture(Row(1)->img_icon), Row(1)->sprites[2]);
}

TEST_F(AchivePage, SkinTwoColoursTheButtonsFromTheSecondList) {
  Store().SetString(StoredKeys::SkinData.name(), "0,0");  // skin 2 owned, so it may be chosen
  Store().SetInt(StoredKeys::SkinID.name(), 2);
  PutAchive(2, 60, 201, LocalData::kReached);
  // Together with the untouched type 1 and the reached type 2, this gives one row for each of the
  // three button looks.
  PutAchive(3, 12, 306, LocalData::kClaimed);
  Open();
  ASSERT_EQ(GM::GetInstance().GetLocalSkinID(), 2);
  EXPECT_EQ(Look(Row(1)), Row(1)->m_btnColors2[AchiveItem::kColorRunning]);
  EXPECT_EQ(Look(Row(2)), Row(2)->m_btnColors2[AchiveItem::kColorReached]);
  EXPECT_EQ(Look(Row(3)), Row(3)->m_btnColors2[AchiveItem::kColorFinished]);
  // The two lists must differ, or the checks above would pass with the first list as well.
  EXPECT_NE(Row(1)->m_btnColors2[0], Row(1)->m_btnColors[0]);
}

TEST_F(AchivePage, TheRowsSlideInOneAfterAnotherEachTimeThePageShows) {
  Open();
  std::vector<float> rest;
  // The resting heights from the first showing, which the rows must come back to after the second.
  for (int type = 1; type <= 6; ++type) rest.push_back(Row(type)->node()->localPosition().y);
  Scene().onClickBottom("main");
  Frame();
  Scene().onClickBottom("achive");
  // At first every row waits below, hidden; the first starts at once, the others later.
  for (int type = 2; type <= 6; ++type) {
    EXPECT_FALSE(Row(type)->node()->activeSelf()) << type;
    EXPECT_FLOAT_EQ(Row(type)->node()->localPosition().y, Achive::kRowStartY) << type;
  }
  // Early in the entrance the first two rows have started and the sixth is still waiting, which
  // shows the stagger.
  Wait(0.1f);
  EXPECT_TRUE(Row(1)->node()->activeSelf());
  EXPECT_TRUE(Row(2)->node()->activeSelf());
  EXPECT_FALSE(Row(6)->node()->activeSelf());
  Wait(0.5f);
  for (int type = 1; type <= 6; ++type) {
    EXPECT_TRUE(Row(type)->node()->activeSelf()) << type;
    EXPECT_FLOAT_EQ(Row(type)->node()->localPosition().y, rest[type - 1]) << type;
  }
}

TEST_F(AchivePage, TheFreeVideoShowsFreeShakesAndAfterWatchingCountsDown) {
  // Starting at 3, the balance of 8 below means the video paid 5.
  Store().SetInt(StoredKeys::Diamond.name(), 3);
  Achive* page = Open();
  ASSERT_TRUE(AdsManager::GetInstance().IsWatch());
  EXPECT_EQ(page->m_videoTimer->text(), Text("TXT_NO_50037"));
  Wait(1.0f);
  EXPECT_GT(page->m_video->localScale().x, 1.05f);  // the tip animation swells the button
  Tap(page->m_video);
  Wait(6.0f);
  EXPECT_EQ(GM::GetInstance().Diamond(), 8);
  EXPECT_FALSE(AdsManager::GetInstance().IsWatch());
  // A search allowed to match only at position 0 tests the beginning: 09:50 to 09:59 all pass, so
  // the seconds used up by the video do not matter.
  EXPECT_EQ(page->m_videoTimer->text().rfind("09:5", 0), 0u) << page->m_videoTimer->text();
  // The tip animation must leave the button at its normal size and angle, not frozen halfway
  // through a swing.
  EXPECT_FLOAT_EQ(page->m_video->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(page->m_video->rotation(), 0.0f);
}

TEST_F(AchivePage, TheReturnButtonAndTheBackKeyLeadToTheMainPage) {
  Achive* page = Open();
  Tap(page->node()->Find("panel/header/btn_return"));
  EXPECT_EQ(Scene().CurBtnType(), "main");
  Scene().onClickBottom("achive");
  Wait(0.3f);
  PressBack();
  EXPECT_EQ(Scene().CurBtnType(), "main");
  // The page is hidden and not destroyed when left, which is why the pointer from Open still
  // serves here and for the second visit.
  EXPECT_FALSE(page->node()->activeSelf());
}

}  // namespace
}  // namespace trio
