// The colour-link level select in the real main scene: opened from the colour-link card's
// Play, its level cards and checkpoint buttons read from the shipped tables and the stored
// records, the way back, the refresh a board asks for and the free-diamond video.
#include "games/link/g003.h"

#include <string>
#include <vector>

#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "core/stored_keys.h"
#include "games/link/g00300.h"
#include "games/link/g00305.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_list.h"
#include "services/ads_manager.h"
#include "shell/main_scene_world.h"
#include "shell/page_view.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"

namespace trio {
namespace {

// The shape of the shipped tables the tests count on: levels 301 to 306 with fifty checkpoints
// each, numbered on from level to level. 301 holds 30001 to 30050, 302 starts at 30051 and 303
// ends at 30150.
constexpr int kLevels = 6;
constexpr int kPerLevel = 50;

// Tests put records in the store, reach the page through the same taps a player makes, then read
// the page's own lists of cards and buttons. The helpers boil the fifty buttons down to a row of
// flags, which Expect builds for comparison. page_ is borrowed from the scene and is null until
// ShowPage has run.
class LevelSelect : public testing_support::MainSceneWorld {
 protected:
  // Start-up, the colour-link card brought to the front and its Play tapped.
  void Open() {
    Start();
    ShowPage();
  }
  // Kept apart from Open so that a test can change the tables or records after start-up but before
  // the page is made.
  void ShowPage() {
    // The card has to be in front before the tap, or its Play button would not be where the tap
    // can reach it.
    Scene().gameview->ScrollToPage(2, nullptr, false);
    Frame();
    Tap(Find("panel_content/gamelist/gamelist/strip/card2/panel/btn_play"));
    Frame();
    ASSERT_NE(Scene().Page("G003"), nullptr);
    page_ = Scene().Page("G003")->GetComponent<G003>();
    ASSERT_NE(page_, nullptr);
  }
  engine::Node* Page() { return Scene().Page("G003"); }
  // at() throws on an index past the end, so a list that came out too short fails the test instead
  // of reading beyond it.
  G00305& Card(int i) { return *page_->m_lvs.at(static_cast<size_t>(i)); }
  G00300& Button(int i) { return *page_->m_checkPoints.at(static_cast<size_t>(i)); }
  std::string Title() { return Shown(Page()->Find("panel/header/txt_title")->GetComponent<engine::Text>()); }
  // Hidden buttons are left out, so the length of the result is itself a check: it equals the
  // number of checkpoints the level shows.
  std::vector<bool> Playable() {
    std::vector<bool> out;
    for (G00300* b : page_->m_checkPoints)
      if (b->node()->activeSelf()) out.push_back(b->activity);
    return out;
  }
  // Which shown buttons carry the solved mark.
  std::vector<bool> Solved() {
    std::vector<bool> out;
    for (G00300* b : page_->m_checkPoints)
      if (b->node()->activeSelf()) out.push_back(b->node()->Find("done")->activeSelf());
    return out;
  }
  // Checkpoints open from the first onwards without gaps, so one number describes the whole row:
  // Expect(2) is two true flags and 48 false ones. A number above `count` just gives all true.
  std::vector<bool> Expect(int playable, int count = kPerLevel) {
    std::vector<bool> out(static_cast<size_t>(count), false);
    for (int i = 0; i < playable && i < count; ++i) out[static_cast<size_t>(i)] = true;
    return out;
  }
  // Stores the moment of the last watched video, in seconds and as text, counted back from the ads
  // manager's own clock and not the system's.
  void WatchedAgo(int secondsAgo) {
    Store().SetString(StoredKeys::PreVedioTime.name(),
                      std::to_string(AdsManager::GetTimeStamp() - secondsAgo));
  }

  G003* page_ = nullptr;
};

TEST_F(LevelSelect, TheCardsPlayOpensTheLevelListWithOnlyTheFirstLevelOpen) {
  Open();
  EXPECT_TRUE(Page()->activeSelf());
  EXPECT_EQ(Scene().CurBtnType(), "G003");
  EXPECT_TRUE(page_->ScrollViewLv->activeSelf());
  EXPECT_FALSE(page_->ScrollView->activeSelf());
  EXPECT_EQ(Title(), Language::GetText("TXT_NO_60003"));
  ASSERT_EQ(page_->m_lvs.size(), static_cast<size_t>(kLevels));
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Card(i).Id(), 301 + i);
    EXPECT_EQ(Card(i).IsActivity(), i == 0);
    EXPECT_EQ(Shown(Card(i).Label), "0/50");
    EXPECT_FLOAT_EQ(Card(i).Progress->fillAmount(), 0.0f);
    // The name's key is built from the level's position: card 0 reads TXT_NO_73301, card 5
    // TXT_NO_73306. One digit is enough for six levels.
    EXPECT_EQ(Shown(Card(i).Desc), Language::GetText("TXT_NO_7330" + std::to_string(i + 1)));
    // In the colour lists entry 0 is for an open card and entry 1 for a locked one. The checkpoint
    // buttons use the same order.
    EXPECT_EQ(Card(i).Img_bg->color(), Card(i).colors[i == 0 ? 0 : 1]);
  }
  // The level list holds every card and room to spare.
  EXPECT_FLOAT_EQ(page_->gamebox_LV->Size().y, kLevels * 150 + G003::kLvBoxMargin);
  // The two values differ in meaning: 0 is an open level with nothing solved, -1 is a level with
  // no record, which stays locked.
  EXPECT_EQ(GM::GetInstance().GetG003ScoreRecord(301), 0);
  EXPECT_EQ(GM::GetInstance().GetG003ScoreRecord(302), -1);
}

TEST_F(LevelSelect, CardsAndCheckpointsTakeTheNightColoursAndFollowEachChangeOfSkin) {
  Store().SetString("LocalData_SkinData", "0,0");
  Open();
  Tap(Card(0).node());
  Frame();
  // Going to 2, back to 1 and to 2 again shows the change working in both directions. No frame
  // runs between the switch and the checks, so the colours must change within the call itself.
  for (int skin : {2, 1, 2}) {
    SCOPED_TRACE(skin);
    GM::GetInstance().SetLocalSkinID(skin);
    for (int i : {0, 1}) {
      const auto& cardColors = skin == 2 ? Card(i).colors2 : Card(i).colors;
      EXPECT_EQ(Card(i).Img_bg->color(), cardColors.at(i == 0 ? 0 : 1));
      const auto& colors = skin == 2 ? Button(i).m_colors2 : Button(i).m_colors;
      const auto& texts = skin == 2 ? Button(i).m_textColors2 : Button(i).m_textColors;
      EXPECT_EQ(Button(i).m_image->color(), colors.at(i == 0 ? 0 : 1));
      EXPECT_EQ(Button(i).m_text->color(), texts.at(i == 0 ? 0 : 1));
    }
  }
  // Without this, the locked card would pass the loop above even if the page ignored the skin,
  // because both colour sets could be equal.
  EXPECT_NE(Card(1).colors2.at(1), Card(1).colors.at(1)) << "the template gives the night its own";
}

TEST_F(LevelSelect, EachCardShowsItsStarsCentredInARow) {
  Open();
  // The shipped levels have 1, 2, 3, 4, 5 and 5 stars.
  const int stars[kLevels] = {1, 2, 3, 4, 5, 5};
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE(i);
    for (int s = 1; s <= 5; ++s) {
      engine::Node* star = Card(i).Img_Star->Find("img_star_" + std::to_string(s));
      ASSERT_NE(star, nullptr);
      EXPECT_EQ(star->activeSelf(), s <= stars[i]) << "star " << s;
      if (s <= stars[i]) {
        // Stars stand 35 apart and the row starts 17 to the left for each star after the first.
        // Three stars land at -34, 1 and 36, a single one at 0.
        EXPECT_FLOAT_EQ(star->localPosition().x, 35.0f * (s - 1) - (stars[i] - 1) * 17.0f) << "star " << s;
      }
    }
  }
  // The name reaches up to the row of stars: the fewer the stars, the wider it may be.
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE(i);
    const engine::Node& desc = *Card(i).Desc->node();
    const engine::Node& first = *Card(i).Img_Star->Find("img_star_1");
    // The left edge of the first star in the card's coordinates: the row's position, plus the
    // star's offset in the row, less half its width.
    const float starsLeft = Card(i).Img_Star->localPosition().x + first.localPosition().x - first.Size().x / 2;
    // The name must stop at least 8 units before the stars; the 0.01 only absorbs float rounding.
    EXPECT_LE(desc.localPosition().x + desc.Size().x / 2, starsLeft - 8 + 0.01f);
    // The last two levels both have five stars, so their names are equally wide and the strict
    // comparison is skipped for them.
    if (i > 0 && stars[i] > stars[i - 1]) {
      EXPECT_LT(desc.Size().x, Card(i - 1).Desc->node()->Size().x);
    }
    // Its left edge, where the text starts, stays where the template put it.
    EXPECT_FLOAT_EQ(desc.localPosition().x - desc.Size().x / 2, Card(0).Desc->node()->localPosition().x -
                                                                     Card(0).Desc->node()->Size().x / 2);
  }
  // Counts outside 0 to 5 change nothing; 0 hides every star.
  Card(2).SetImgStar(6);
  EXPECT_TRUE(Card(2).Img_Star->Find("img_star_3")->activeSelf());
  Card(2).SetImgStar(-1);
  EXPECT_TRUE(Card(2).Img_Star->Find("img_star_1")->activeSelf());
  Card(2).SetImgStar(0);
  EXPECT_FALSE(Card(2).Img_Star->Find("img_star_1")->activeSelf());
}

TEST_F(LevelSelect, ACardCountsTheCheckpointItsRecordNamesAsDone) {
  struct Case {
    int level;
    int record;  // -1: nothing stored
    bool unlocked;
    const char* label;
    float fill;
  } cases[] = {
      {301, 30003, true, "3/50", 3.0f / 50},
      {302, 0, true, "0/50", 0},
      {303, 30150, true, "50/50", 1},
      {304, -1, false, "0/50", 0},
      // A record outside the level shows nothing done.
      {305, 30003, true, "0/50", 0},
  };
  // A case of -1 is not saved at all, since the missing record is what keeps level 304 locked. The
  // others are stored before Open so the page is made with them.
  for (const Case& c : cases)
    if (c.record != -1) GM::GetInstance().SaveG003ScoreRecord(c.level, c.record);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Card positions follow the level ids, so 303 is card 2. Its record 30150 is the fiftieth
    // checkpoint of that level and fills the bar.
    G00305& card = Card(c.level - 301);
    EXPECT_EQ(card.IsActivity(), c.unlocked);
    EXPECT_EQ(Shown(card.Label), c.label);
    EXPECT_FLOAT_EQ(card.Progress->fillAmount(), c.fill);
    EXPECT_EQ(card.node()->Find("badge/lock")->activeSelf(), !c.unlocked);
  }
}

TEST_F(LevelSelect, TheLevelNamesTheTitleAndTheCountsFollowALanguageChange) {
  GM::GetInstance().SaveG003ScoreRecord(301, 30003);
  Open();
  Tap(Card(0).node());
  Frame();
  for (int language :
       {Language::kRussian, Language::kJapanese, Language::kChineseSimplified, Language::kEnglish}) {
    SCOPED_TRACE(language);
    Language::GetInstance().Set(language);
    Frame();
    // With the checkpoints open the title is the level's name, not the page's, so a language
    // change has to look up the key of what is on show.
    EXPECT_EQ(Title(), Language::GetText("TXT_NO_73301")) << "the open level's name";
    for (int i = 0; i < kLevels; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Shown(Card(i).Desc), Language::GetText("TXT_NO_7330" + std::to_string(i + 1)));
      EXPECT_EQ(Card(i).Desc->font(), Language::GetFont());
      // The counts are checked in each language because redrawing the texts must not lose the
      // three solved checkpoints.
      EXPECT_EQ(Shown(Card(i).Label), i == 0 ? "3/50" : "0/50");
    }
    EXPECT_EQ(Shown(Button(0).m_text), "1");
    EXPECT_EQ(Shown(Button(49).m_text), "50");
  }
  // The language changes while the level list is hidden, so going back must show its title in the
  // new language and not one remembered from before.
  Language::GetInstance().Set(Language::kRussian);
  PressBack();
  EXPECT_EQ(Title(), Language::GetText("TXT_NO_60003")) << "the level list's title";
  // Language is a singleton shared with the tests that follow, so English is put back.
  Language::GetInstance().Set(Language::kEnglish);
}

TEST_F(LevelSelect, ALockedCardOnlyToastsAndPlaysTheButtonSound) {
  Open();
  // Listening starts after Open, so the click that opened the page is not in the list.
  ListenToPageClicks();
  Audio().ClearOneShots();
  Tap(Card(1).node());
  EXPECT_TRUE(page_->ScrollViewLv->activeSelf());
  EXPECT_FALSE(page_->ScrollView->activeSelf());
  ASSERT_EQ(ToastManager::GetInstance()->ToastList().size(), 1u);
  EXPECT_EQ(Shown(ToastManager::GetInstance()->ToastList()[0]->text), Language::GetText("TXT_NO_50055"));
  // Comparing the whole list, not just a count of one name, also shows that the toast brings no
  // sound of its own.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sounds/button"});
  EXPECT_TRUE(pages.empty());
}

TEST_F(LevelSelect, AnOpenCardShowsItsCheckpointsInRowsOfFourOnlyTheFirstPlayable) {
  Open();
  Tap(Card(0).node());
  Frame();
  EXPECT_TRUE(page_->ScrollView->activeSelf());
  EXPECT_FALSE(page_->ScrollViewLv->activeSelf());
  EXPECT_EQ(Title(), Language::GetText("TXT_NO_73301"));
  ASSERT_EQ(page_->m_checkPoints.size(), static_cast<size_t>(kPerLevel));
  EXPECT_EQ(Playable(), Expect(1));
  // 50 buttons: 13 rows started and a spare one, 150 units each.
  EXPECT_FLOAT_EQ(page_->gamebox->Size().y, 14 * 150 + G003::kGameBoxMargin);
  // The picks are the two ends of the first row, the start of the second and the last button of
  // the level.
  for (int i : {0, 3, 4, 49}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(Button(i).m_text), std::to_string(i + 1));
    EXPECT_EQ(Button(i).key, std::to_string(30001 + i));
    EXPECT_EQ(Button(i).m_image->color(), Button(i).m_colors[i == 0 ? 0 : 1]);
    EXPECT_EQ(Button(i).node()->Find("lock")->activeSelf(), i != 0);
  }
  const float rowY = Button(0).node()->worldPosition().y;
  EXPECT_FLOAT_EQ(Button(3).node()->worldPosition().y, rowY);
  // y grows upwards, so the next row lies 150 lower. Columns are a little closer together, at 144.
  EXPECT_FLOAT_EQ(Button(4).node()->worldPosition().y, rowY - 150);
  EXPECT_FLOAT_EQ(Button(1).node()->worldPosition().x - Button(0).node()->worldPosition().x, 144);
}

TEST_F(LevelSelect, ALockedCheckpointDoesNothingAndThePlayableOneStartsTheBoard) {
  Open();
  Tap(Card(0).node());
  Frame();
  ListenToPageClicks();
  Tap(Button(1).node());
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(Page()->activeSelf());

  Tap(Button(0).node());
  // The click carries the button's key, the checkpoint id, which tells the board what to load.
  EXPECT_EQ(pages, std::vector<std::string>{"Game03:30001"});
}

TEST_F(LevelSelect, ThePlayableAndTheSolvedPartOfALevelFollowItsRecord) {
  struct Case {
    int record;
    int playable;
    int solved;
  } cases[] = {{0, 1, 0}, {30001, 2, 1}, {30004, 5, 4}, {30050, 50, 50}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    GM::GetInstance().SaveG003ScoreRecord(301, c.record);
    page_->UpdateCheckPoint(301);
    EXPECT_EQ(Playable(), Expect(c.playable));
    EXPECT_EQ(Solved(), Expect(c.solved));
  }
}

TEST_F(LevelSelect, ABoardsRefreshUnlocksTheNextCheckpointAndAdvancesTheCard) {
  Open();
  Tap(Card(0).node());
  Frame();
  // The board records the solve and its result panel asks for the refresh.
  GM::GetInstance().SaveScoreRecord(3, 30001);
  // A solve is kept twice, under the game (3) and under the level (301). Storing them doesn't
  // touch the page; the refresh event does.
  GM::GetInstance().SaveG003ScoreRecord(301, 30001);
  GlobalEventHandle::EmitDoRefreshCheckPoint(301);
  // No frame is run first: the page must have updated its buttons and card by the time the event
  // call returns.
  EXPECT_EQ(Playable(), Expect(2));
  EXPECT_EQ(Shown(Card(0).Label), "1/50");
  EXPECT_FLOAT_EQ(Card(0).Progress->fillAmount(), 1.0f / 50);
}

TEST_F(LevelSelect, AShorterLevelReusesTheFirstButtonsAndHidesTheRest) {
  Start();
  // Level 302 keeps only its first 8 checkpoints.
  for (int id = 30059; id <= 30100; ++id) {
    TG00301 record = *Configs::TG00301.Find(std::to_string(id));
    record.G003 = 399;
    Configs::TG00301.Put(std::to_string(id), record);
  }
  // A record of 0 unlocks 302 without solving anything; with none, tapping its card would only
  // bring the toast.
  GM::GetInstance().SaveG003ScoreRecord(302, 0);
  ShowPage();
  Tap(Card(0).node());
  Frame();
  // These are pointers, so the comparison after the switch proves that the very same buttons are
  // used again, not equal new ones.
  std::vector<G00300*> before = page_->m_checkPoints;
  PressBack();
  Tap(Card(1).node());
  Frame();
  ASSERT_EQ(page_->m_checkPoints, before);
  EXPECT_EQ(Playable(), Expect(1, 8));
  for (int i = 0; i < kPerLevel; ++i) EXPECT_EQ(Button(i).node()->activeSelf(), i < 8) << i;
  EXPECT_EQ(Button(7).key, "30058");
  // Eight buttons fill two rows of four, and the spare row makes three.
  EXPECT_FLOAT_EQ(page_->gamebox->Size().y, 3 * 150 + G003::kGameBoxMargin);
  EXPECT_EQ(Title(), Language::GetText("TXT_NO_73302"));
}

TEST_F(LevelSelect, TheBackKeyLeadsFromTheCheckpointsToTheLevelsAndThenHome) {
  Open();
  ListenToPageClicks();
  Tap(Card(0).node());
  Frame();
  PressBack();
  EXPECT_TRUE(page_->ScrollViewLv->activeSelf());
  EXPECT_FALSE(page_->ScrollView->activeSelf());
  EXPECT_TRUE(Page()->activeSelf());
  EXPECT_EQ(Title(), Language::GetText("TXT_NO_60003"));
  // The first step back stays inside the page and so reports no page click; only the second one
  // leaves it.
  EXPECT_TRUE(pages.empty());

  PressBack();
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
  EXPECT_EQ(Scene().CurBtnType(), "main");
  EXPECT_FALSE(Page()->activeSelf());
  EXPECT_TRUE(Find("panel_content/gamelist")->activeSelf());
  EXPECT_FALSE(Dialogs().IsShow());  // not the leave question
}

TEST_F(LevelSelect, TheReturnButtonTakesTheSameWayBack) {
  Open();
  ListenToPageClicks();
  Tap(Card(0).node());
  Frame();
  engine::Node* back = Page()->Find("panel/header/btn_return");
  Tap(back);
  EXPECT_TRUE(page_->ScrollViewLv->activeSelf());
  EXPECT_TRUE(pages.empty());
  Tap(back);
  EXPECT_EQ(pages, std::vector<std::string>{"main:0"});
  EXPECT_FALSE(Page()->activeSelf());
}

TEST_F(LevelSelect, TheVideoCountsDownThenTurnsFreeAndCallsForAttention) {
  WatchedAgo(30);
  Open();
  // The wait is ten minutes, so after 30 seconds 09:30 is left, which is 570 seconds. Advancing
  // the clock by 571 takes it just past the end.
  EXPECT_EQ(Shown(page_->m_videoTimer), "09:30");
  EXPECT_FLOAT_EQ(page_->m_video->localScale().x, 1.0f);
  clock_->Advance(571);
  Frame(2);
  EXPECT_EQ(Shown(page_->m_videoTimer), Language::GetText("TXT_NO_50037"));
  Wait(0.5f);
  EXPECT_GT(page_->m_video->localScale().x, 1.0f);
  // Watched: the countdown comes back and the button rests.
  SetDiamonds(7);
  Tap(page_->m_video);
  ASSERT_TRUE(Dialogs().IsShow());
  Wait(6.0f);
  // 7 + 5: the five diamonds the page offers next to the video button.
  EXPECT_EQ(GM::GetInstance().Diamond(), 12);
  EXPECT_FALSE(AdsManager::GetInstance().IsWatch());
  Frame();
  EXPECT_FLOAT_EQ(page_->m_video->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(page_->m_video->rotation(), 0.0f);
  // Time passes while the video runs, so the exact figure isn't fixed. Five characters are enough
  // to tell a countdown like 09:55 from the free text.
  EXPECT_EQ(Shown(page_->m_videoTimer).size(), 5u) << Shown(page_->m_videoTimer);
}

TEST_F(LevelSelect, AFreeVideoWhenThePageIsMadeShowsFreeAtOnce) {
  Open();
  // No watch time is stored in this test, so there is nothing to count down from and the first
  // text must already be the free one.
  EXPECT_EQ(Shown(page_->m_videoTimer), Language::GetText("TXT_NO_50037"));
  EXPECT_EQ(Shown(Page()->Find("panel/offer/txt_amount")->GetComponent<engine::Text>()), "+5");
}

}  // namespace
}  // namespace trio
