// The daily-task page in the real main scene: each row's progress held at its target, the
// button's look and its three ways (claim, play, already claimed), live progress while the page
// shows, the day change starting every row again while the page is open, and the skin-2 colours.
#include "progression/task.h"

#include <gtest/gtest.h>

#include <string>

#include "core/global_event_handle.h"
#include "core/stored_keys.h"
#include "platform/time/calendar.h"
#include "progression/record_page_world.h"
#include "progression/task_item.h"
#include "services/ads_manager.h"
#include "services/task_data.h"
#include "shell/dot_manager.h"

namespace trio {
namespace {

// Walks the daily-task page through the running main scene, from the tap on the bottom button to
// the texts, fills and colours of its rows. Each test seeds records and stored keys first and
// calls Open afterwards, so that the page is built from them; Row then fetches a row by its task
// id for reading or tapping. Expected texts and awards come from the Configs table through TaskOf.
// Effects outside the page are checked too: the stored record, the diamonds, the red dot and the
// page the scene is on.
class TaskPage : public testing_support::RecordPageWorld {
 protected:
  // The order matters: the first test compares items[i] with kTaskIds[i], so this is also the
  // order of the rows from first to last.
  static constexpr int kTaskIds[] = {100101, 100102, 100103, 100104, 100105};

  // A missing page is recorded with EXPECT and handed back as null, because ASSERT can't be used
  // in a function that returns a value. Tests that drop the result reach the page through Row.
  Task* Open() {
    engine::Node* page = OpenFromButton("m_btn_task", "task");
    EXPECT_NE(page, nullptr);
    return page ? page->GetComponent<Task>() : nullptr;
  }
  // Matches on the id the row holds at this moment, not on its position, so a row whose id a test
  // has changed is no longer found. The result is null when the page is missing or no row matches.
  TaskItem* Row(int id) {
    engine::Node* page = Scene().Page("task");
    if (!page) return nullptr;
    // The nodes count from 1, item1 to item5, while page->items counts from 0. All five nodes must
    // exist, since the result of Find is used directly.
    for (int i = 1; i <= 5; ++i)
      if (auto* item = page->Find("panel/rows/item" + std::to_string(i))->GetComponent<TaskItem>();
          item->id == id)
        return item;
    return nullptr;
  }
  static const TTask& TaskOf(int id) { return Configs::TTasks.At(std::to_string(id)); }
  static engine::Color Look(TaskItem* row) { return ColorOf(row->button); }
};

TEST_F(TaskPage, TheBottomButtonOpensOneRowForEachTaskOfTheDay) {
  Task* page = Open();
  ASSERT_NE(page, nullptr);
  // Stops the test here on a wrong size, because the loop indexes five items.
  ASSERT_EQ(page->items.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    TaskItem* row = page->items[i];
    const int id = kTaskIds[i];
    EXPECT_EQ(row->id, id);
    EXPECT_EQ(TextOf(row->txt_desc), Text(TaskOf(id).Desc));
    EXPECT_EQ(row->txt_progress->text(), "0/" + std::to_string(TaskOf(id).Value));
    EXPECT_EQ(row->txt_awards->text(), std::to_string(TaskOf(id).Item));
    EXPECT_EQ(TextOf(row->btn_txt), Text("TXT_NO_20002"));
    EXPECT_EQ(Look(row), row->m_colors[TaskItem::kColorRunning]);
  }
}

TEST_F(TaskPage, ProgressPastTheTargetShowsTheTargetOverTheTarget) {
  PutTask(100103, 10, LocalData::kReached);  // the target is 7
  PutTask(100102, 10, LocalData::kRunning);  // 10 of 40
  Open();
  EXPECT_EQ(Row(100103)->txt_progress->text(), "7/7");
  // Progress 10 is held at 7, so the fill is 7/7 = 1 and not 10/7.
  EXPECT_FLOAT_EQ(Row(100103)->img_pregress->fillAmount(), 1.0f);
  EXPECT_EQ(TextOf(Row(100103)->btn_txt), Text("TXT_NO_20001"));
  EXPECT_EQ(Look(Row(100103)), Row(100103)->m_colors[TaskItem::kColorReached]);
  EXPECT_EQ(Row(100102)->txt_progress->text(), "10/40");
  // Below the target nothing is held back: 10/40 = 0.25.
  EXPECT_FLOAT_EQ(Row(100102)->img_pregress->fillAmount(), 0.25f);
}

TEST_F(TaskPage, AReachedTaskIsClaimedOncePaidAndDoneForToday) {
  // A balance other than zero shows that the award is added to what the player had.
  Store().SetInt(StoredKeys::Diamond.name(), 50);
  PutTask(100101, 70, LocalData::kReached);
  Open();
  ASSERT_TRUE(DotManager::GetInstance()->m_taskDot->activeSelf());
  Tap(Row(100101)->button);
  EXPECT_EQ(GM::GetInstance().Diamond(), 50 + TaskOf(100101).Item);
  // The claim changes only the status, the last field, to -3; the progress of 70 stays in the
  // record.
  EXPECT_EQ(StoredRecord("LocalData_Task_100101"), "-1,70,100101,-3");
  EXPECT_EQ(TextOf(Row(100101)->btn_txt), Text("TXT_NO_20004"));
  EXPECT_EQ(Look(Row(100101)), Row(100101)->m_colors[TaskItem::kColorClaimed]);
  EXPECT_EQ(Played("sounds/task"), 1u);
  // The dot goes out because the claimed task was the only one reached.
  EXPECT_FALSE(DotManager::GetInstance()->m_taskDot->activeSelf());
  // Pressed again: only the toast.
  Tap(Row(100101)->button);
  EXPECT_EQ(NewestToast(), Text("TXT_NO_50006"));
  EXPECT_EQ(GM::GetInstance().Diamond(), 50 + TaskOf(100101).Item);
  // A claimed row doesn't lead to the main page as a running one does.
  EXPECT_EQ(Scene().CurBtnType(), "task");
}

TEST_F(TaskPage, ARunningTasksButtonLeadsToTheMainPageWithTheGames) {
  Open();
  Tap(Row(100102)->button);
  EXPECT_EQ(Scene().CurBtnType(), "main");
  EXPECT_TRUE(Scene().Page("main")->activeSelf());
  EXPECT_FALSE(Scene().Page("task")->activeSelf());
  EXPECT_TRUE(NewestToast().empty());
}

TEST_F(TaskPage, ARowWithoutATaskShowsAndDoesNothing) {
  Open();
  // Fetched before the id is cleared, because Row could not find it by 100104 afterwards.
  TaskItem* row = Row(100104);
  row->id = 0;
  const std::string shown = row->txt_progress->text();
  // Changes the record the row used to show, so a row that still followed it would show a
  // different text.
  TaskData::GetInstance().Add(100104, 64, false);
  row->BindDataToUI();
  Tap(row->button);
  EXPECT_EQ(row->txt_progress->text(), shown);
  EXPECT_EQ(Scene().CurBtnType(), "task");
  EXPECT_TRUE(NewestToast().empty());
}

TEST_F(TaskPage, ProgressMadeWhileThePageShowsAppearsAtOnce) {
  Open();
  TaskData::GetInstance().Add(100102, 5, true);
  EXPECT_EQ(Row(100102)->txt_progress->text(), "5/40");
  // This meets the target of 40, and text, label and dot follow without the page being opened
  // again.
  TaskData::GetInstance().Add(100102, 40, true);
  EXPECT_EQ(Row(100102)->txt_progress->text(), "40/40");
  EXPECT_EQ(TextOf(Row(100102)->btn_txt), Text("TXT_NO_20001"));
  EXPECT_TRUE(DotManager::GetInstance()->m_taskDot->activeSelf());
}

TEST_F(TaskPage, TheDayChangeStartsEveryRowAgainWhileThePageIsOpen) {
  // One claimed, one reached and one running record, so the reset is tried from each status.
  PutTask(100101, 70, LocalData::kClaimed);
  PutTask(100103, 7, LocalData::kReached);
  PutTask(100105, 1, LocalData::kRunning);
  Store().SetString(StoredKeys::Timer.name(), "2026-12-23");  // the day the tracker last saw
  Open();
  // Proves the old day's state is on show before the clock moves; otherwise the checks below could
  // pass without any reset.
  ASSERT_EQ(TextOf(Row(100101)->btn_txt), Text("TXT_NO_20004"));
  ASSERT_TRUE(DotManager::GetInstance()->m_taskDot->activeSelf());
  clock_->Set(engine::LocalDateTime{2026, 12, 24, 0, 0, 1});
  // The clock alone changes nothing on the page; the new day is picked up while frames run.
  Frame(2);
  for (int id : kTaskIds) {
    EXPECT_EQ(Row(id)->txt_progress->text(), "0/" + std::to_string(TaskOf(id).Value)) << id;
    EXPECT_EQ(TextOf(Row(id)->btn_txt), Text("TXT_NO_20002")) << id;
    EXPECT_EQ(Look(Row(id)), Row(id)->m_colors[TaskItem::kColorRunning]) << id;
  }
  EXPECT_EQ(StoredRecord("LocalData_Task_100101"), "-1,0,100101,-1");
  EXPECT_FALSE(DotManager::GetInstance()->m_taskDot->activeSelf());
  EXPECT_EQ(Scene().CurBtnType(), "task");
}

TEST_F(TaskPage, SkinTwoColoursTheButtonsFromTheSecondList) {
  Store().SetString(StoredKeys::SkinData.name(), "0,0");  // skin 2 owned, so it may be chosen
  Store().SetInt(StoredKeys::SkinID.name(), 2);
  // One row for each colour: reached, claimed, and 100103, which gets no record here and so shows
  // as running.
  PutTask(100101, 60, LocalData::kReached);
  PutTask(100102, 40, LocalData::kClaimed);
  Open();
  EXPECT_EQ(Look(Row(100101)), Row(100101)->m_colors2[TaskItem::kColorReached]);
  EXPECT_EQ(Look(Row(100102)), Row(100102)->m_colors2[TaskItem::kColorClaimed]);
  EXPECT_EQ(Look(Row(100103)), Row(100103)->m_colors2[TaskItem::kColorRunning]);
}

TEST_F(TaskPage, TheCountdownOfTheFreeVideoReadsTheTimeLeft) {
  // 30 of the 600 seconds are used up, which leaves 570, shown as 09:30.
  Store().SetString(StoredKeys::PreVedioTime.name(), std::to_string(AdsManager::GetTimeStamp() - 30));
  Task* page = Open();
  EXPECT_FALSE(AdsManager::GetInstance().IsWatch());
  const std::string shown = page->m_videoTimer->text();
  EXPECT_TRUE(shown == "09:30" || shown == "09:29") << shown;  // the opening took a second or so
  // 30 + 571 = 601 seconds, just past the end of the cool-down, so the timer changes from a time
  // to a text.
  clock_->Advance(571);
  Frame(2);
  EXPECT_EQ(page->m_videoTimer->text(), Text("TXT_NO_50037"));
}

}  // namespace
}  // namespace trio
