// The column-drop screen at play: when the board descends and where it is stored, the guide's
// fixed shots, the back-moves and their ceiling, the combo badge, the coin and the continue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/language.h"
#include "g002_world.h"
#include "platform/widgets/text.h"

namespace trio::testing {
namespace {

// Row 6 holds one quiet number in each column: no shot of a 16 merges with it.
const Rows kQuietTop = {{{2, 4, 8, 4, 2}, {}, {}, {}, {}, {}, {}}};

// Tests either save a game before OpenScreen, so that the screen restores it, or open the screen
// first and use Deal. Most then compare Board(), the model's cells, with Shown(), what the tiles
// display, because the model changes ahead of the animation.
class G002PlayTest : public G002World {
 protected:
  // Puts `rows` and the next number on the model and lets the screen show them afresh.
  void Deal(const Rows& rows, int next) {
    // `rows` lists the top row first, so entry 0 goes to row 6 and entry 6 to row 0.
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        Model().setNumber(6 - r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    Model().bloodList[M002::kNextSlot] = next;
    // Comes last, since the tiles are rebuilt from the cells and the next number written above.
    Screen().RefreshMap();
  }
  std::string TipText() {
    const auto* text = Screen().TipTextNode()->GetComponent<engine::Text>();
    return text ? text->text() : "<no text>";
  }
  // Frames while the combo badge is watched; the texts it showed, each once per showing.
  std::vector<std::string> WatchCombo(float seconds) {
    std::vector<std::string> shown;
    // A text is recorded on the change from hidden to visible, so a badge that stays up over many
    // frames counts once. A badge that never shows gives an empty list.
    bool was = false;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame();
      engine::Node* badge = Screen().m_img_double;
      const bool is = badge->activeInHierarchy();
      if (is && !was) shown.push_back(badge->Find("txt")->GetComponent<engine::Text>()->text());
      was = is;
    }
    return shown;
  }
};

TEST_F(G002PlayTest, ARestoredBoardWaitsAtItsStoredHeightUntilTheFirstShotThenDescendsStoringEveryFrame) {
  GuideDone();
  SaveGame(kQuietTop, 16, 0, -120);
  OpenScreen();
  // At the descent speed checked below, three seconds would have moved the board 30 units.
  Wait(3);
  EXPECT_FLOAT_EQ(MapY(), -120);
  // 770 is the height of the board, seven rows of 110.
  EXPECT_FLOAT_EQ(MaskY(), -120 + 770) << "the cover sits right above the board";
  EXPECT_FLOAT_EQ(StoredY(), -120);

  ShootAndSettle(0);
  // A back-move lifts the board while the descent lowers it, so the steps can be measured only
  // after it ends.
  Wait(0.2f);  // the back-move of the shot has ended
  for (int i = 0; i < 30; ++i) {
    const float before = MapY();
    Frame();
    EXPECT_NEAR(MapY(), before - 10 * kFrame, 1e-3) << "10 units a second, frame " << i;
    EXPECT_FLOAT_EQ(StoredY(), MapY()) << "stored in the frame it moved";
    EXPECT_NEAR(MaskY(), MapY() + 770, 0.01);
  }
}

TEST_F(G002PlayTest, TheGuideShootsColumnsTwoTwoAndThreeWithoutDescentThenTheFourthGoesWhereTouched) {
  OpenScreen();
  EXPECT_EQ(TipText(), Language::GetText("TXT_NO_50011"));
  EXPECT_TRUE(Screen().m_img_finger->activeSelf());
  // The tip after each guided shot. The first one, checked above, is shown before any shot.
  const std::vector<std::string> tips = {"TXT_NO_50033", "TXT_NO_50034", "TXT_NO_50035"};
  for (size_t shot = 0; shot < tips.size(); ++shot) {
    SCOPED_TRACE(shot);
    Tap(SlotPoint(0));  // column 0 is touched each time
    ASSERT_TRUE(Settle());
    Wait(1);
    EXPECT_FLOAT_EQ(MapY(), 0) << "no descent while the guide runs";
    EXPECT_EQ(TipText(), Language::GetText(tips[shot]));
    EXPECT_TRUE(Screen().m_img_finger->activeSelf());
  }
  // Column 2 takes a 2 and then another, which merge into the 4; the third 2 goes to column 3.
  // Column 0 is empty although it was touched every time.
  const Rows guided = {{{0, 0, 4, 2, 0}, {}, {}, {}, {}, {}, {}}};
  EXPECT_EQ(Board(), guided);
  EXPECT_EQ(Shown(), guided);
  // The guide counts as finished with the fourth shot, not when the third has settled.
  EXPECT_EQ(Store().GetInt(StoredKeys::GuideGame02.name(), 0), 0);

  Tap(SlotPoint(0));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Model().GetNumber(6, 0), 2) << "the fourth shot goes where it was aimed";
  EXPECT_EQ(Store().GetInt(StoredKeys::GuideGame02.name(), 0), 1);
  EXPECT_FALSE(Screen().m_img_finger->activeSelf());
  Wait(1);
  EXPECT_LT(MapY(), 0) << "the finished guide lets the board descend";
}

TEST_F(G002PlayTest, ThePreviewFollowsTheSlotUnderTheFingerAndTheReleaseShootsThatColumn) {
  GuideDone();
  SaveGame(kQuietTop, 16);
  OpenScreen();
  G00201* preview = Screen().bloodList[M002::kNextSlot];
  ASSERT_NE(preview, nullptr);
  // The preview rests in slot 2 and is re-parented to the slot being aimed at, so its parent tells
  // which column a release would shoot.
  EXPECT_EQ(preview->node()->parent(), Screen().bloodPosList[2]);
  Down(SlotPoint(0));
  EXPECT_EQ(preview->node()->parent(), Screen().bloodPosList[0]);
  for (int col : {1, 3, 4}) {
    Move(SlotPoint(col));
    EXPECT_EQ(preview->node()->parent(), Screen().bloodPosList[static_cast<size_t>(col)]) << col;
    EXPECT_EQ(preview->node()->worldPosition(),
              Screen().bloodPosList[static_cast<size_t>(col)]->worldPosition());
  }
  Up(SlotPoint(4));
  EXPECT_EQ(preview->node()->parent(), Screen().bloodPosList[2]) << "back in the middle slot";
  EXPECT_TRUE(Screen().IsBusy()) << "column 4 was shot";
  ASSERT_TRUE(Settle());
  // Column 4 already holds a 2 in row 6, so the 16 stops one row below it.
  EXPECT_EQ(Model().GetNumber(5, 4), 16);

  // While a shot flies a new press does not aim.
  Screen().OnClickBox(0);
  // Without a shot still in flight the press below would be right to aim, and the check would
  // prove nothing.
  ASSERT_TRUE(Screen().IsBusy());
  Down(SlotPoint(3));
  EXPECT_EQ(preview->node()->parent(), Screen().bloodPosList[2]);
  Up(SlotPoint(3));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Model().GetNumber(5, 3), 0) << "the release during the flight shot nothing";
}

TEST_F(G002PlayTest, APressOnTheBoardShootsTheColumnUnderIt) {
  GuideDone();
  SaveGame(kQuietTop, 16);
  OpenScreen();
  for (int col = 0; col < 5; ++col) {
    SCOPED_TRACE(col);
    // Unequal neighbours, so nothing merges.
    const int number = col % 2 ? 32 : 16;
    // The shots alternate 16, 32, 16, 32, 16, and each lands in row 5 beside the one before.
    Model().bloodList[M002::kNextSlot] = number;
    // Near the column's right edge, in an empty row of the board.
    const engine::Vec2 local = G00201::CellPosition(M002::GetIndex(1, col)) + engine::Vec2{50, 0};
    // The point is 50 units right of the cell's centre, just inside the half width of 55. It is
    // worked out anew for each shot, because the board moves between them.
    Tap(ToScreen(Screen().m_map->LocalToWorldPoint(local)));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Model().GetNumber(5, col), number);
  }
}

TEST_F(G002PlayTest, BackMovesNeverLiftTheBoardAboveItsStartAndAnInterruptingOneKeepsTheRest) {
  GuideDone();
  SaveGame(kQuietTop, 16, 0, -30);
  OpenScreen();
  Screen().OnClickBox(1);
  float highest = MapY();
  // The maximum is taken over every frame, since a lift beyond 0 that sinks back again would not
  // show in the final height.
  for (int i = 0; i < 150; ++i) {
    Frame();
    highest = std::max(highest, MapY());
  }
  EXPECT_FLOAT_EQ(highest, 0) << "a push of 50 from -30 stops at the start height";

  Screen().m_map->SetAnchoredPosition({0, -400});
  // 370 is -400 + 770: the cover is moved with the board to keep their distance.
  Screen().m_mask->SetAnchoredPosition({0, 370});
  Model().m_isStart = false;  // no descent in between
  Screen().BackMap(G002::kBackShot);
  Frame(3);
  // Three frames leave the push of 50 unfinished; the two asserts confirm that the board is
  // between its start and its goal.
  const float interrupted = MapY();
  ASSERT_GT(interrupted, -400);
  ASSERT_LT(interrupted, -350);
  Screen().BackMap(G002::kBackMerge);
  Wait(0.3f);
  // The first push is added again in full, not just its unfinished part. Interrupted at -380, the
  // board ends at -230: 100 for the merge and 50 for the shot, on top of the 20 already travelled.
  EXPECT_NEAR(MapY(), interrupted + 150, 1e-3) << "the new push still carries the whole first one";
  EXPECT_NEAR(MaskY(), MapY() + 770, 1e-3);
  EXPECT_FALSE(Screen().m_isBack);
  EXPECT_FLOAT_EQ(StoredY(), MapY()) << "where a back-move ends is stored";
}

TEST_F(G002PlayTest, TheComboBadgeShowsForTheSecondMergeOfAChainAndNotForASingleMerge) {
  GuideDone();
  OpenScreen();
  struct Case {
    const char* what;
    Rows rows;
    int next;
    std::vector<std::string> badge;
    int top;  // what column 2's top cell holds at the end
  };
  // In the first case the shot lands in row 4 and makes a 4 with the 2 in row 5, which then makes
  // 8 with the 4 in row 6: two merges, so the badge reads "2".
  const std::vector<Case> cases = {
      {"the shot makes 4 under a 4, which then merge",
       {{{0, 0, 4, 0, 0}, {0, 0, 2, 0, 0}, {}, {}, {}, {}, {}}},
       2,
       {"2"},
       8},
      {"one merge", {{{0, 0, 2, 0, 0}, {}, {}, {}, {}, {}, {}}}, 2, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deal(c.rows, c.next);
    Screen().OnClickBox(2);
    // Watching also runs the frames that play the chain, so the check after it confirms that four
    // seconds were enough.
    EXPECT_EQ(WatchCombo(4), c.badge);
    EXPECT_FALSE(Screen().IsBusy());
    EXPECT_EQ(Model().GetNumber(6, 2), c.top);
    EXPECT_EQ(Shown(), Board()) << "every tile shows its cell";
  }
}

TEST_F(G002PlayTest, AShotsRippleOfThreeMergesSlidesTheFarthestTilesFirstSettlesAndTakesTheNextShot) {
  GuideDone();
  OpenScreen();
  // The 4 shot under row 6's middle 4 takes all four 4s; packed, the three 16s merge into
  // column 3 as a 64, which then meets the 64 packed under it.
  Deal({{{2, 4, 4, 4, 2}, {8, 16, 0, 16, 8}, {2, 64, 0, 64, 2}, {}, {}, {}, {}}}, 4);
  const int score = Model().m_score;
  // Both tiles are fetched before the shot, because after the merge their cells are empty or hold
  // other tiles. The pointers stay usable, as merged tiles are pooled and not destroyed.
  G00201* farthest = Tile(M002::GetIndex(6, 1));  // two cells from the landing cell
  G00201* nearest = Tile(M002::GetIndex(6, 2));   // right above it
  ASSERT_NE(farthest, nullptr);
  ASSERT_NE(nearest, nullptr);
  Screen().OnClickBox(2);
  ASSERT_TRUE(Screen().IsBusy());
  // The model holds the merged 16 before the tiles have slid together, which gives the moment the
  // slide begins. The limit of 120 frames keeps a failed merge from looping forever.
  for (int i = 0; i < 120 && Model().GetNumber(5, 2) != 16; ++i) Frame();
  ASSERT_EQ(Model().GetNumber(5, 2), 16) << "the shot has landed and merged";

  Frame(3);
  EXPECT_NE(farthest->node()->localPosition(), G00201::CellPosition(M002::GetIndex(6, 1)))
      << "the farthest tile sets off at once";
  EXPECT_EQ(nearest->node()->localPosition(), G00201::CellPosition(M002::GetIndex(6, 2)))
      << "the nearest one waits a step";
  Wait(0.25f);
  EXPECT_FALSE(farthest->node()->activeSelf()) << "both are back in the pool";
  EXPECT_FALSE(nearest->node()->activeSelf());

  ASSERT_TRUE(Settle());
  const Rows merged = {{{2, 64, 0, 128, 2}, {8, 0, 0, 0, 8}, {2, 0, 0, 0, 2}, {}, {}, {}, {}}};
  EXPECT_EQ(Board(), merged);
  EXPECT_EQ(Shown(), merged) << "every tile shows its cell";
  // Each absorbed tile is worth ten per doubling: three 4s give 3 * 20, two 16s give 2 * 40 and
  // one 64 gives 60.
  EXPECT_EQ(Model().m_score, score + 60 + 80 + 60);

  Model().bloodList[M002::kNextSlot] = 16;
  Screen().OnClickBox(0);
  EXPECT_TRUE(Screen().IsBusy()) << "the next shot is taken";
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Model().GetNumber(3, 0), 16);
}

TEST_F(G002PlayTest, ACoinOnCellZeroIsShownThereAndTakenByTheShotThatLandsOnIt) {
  GuideDone();
  OpenScreen();
  // Column 0 is full except for its lowest cell, and the 16 matches nothing in it, so the shot
  // must stop on cell 0.
  const Rows column0 = {{{4, 0, 0, 0, 0},
                         {8, 0, 0, 0, 0},
                         {4, 0, 0, 0, 0},
                         {8, 0, 0, 0, 0},
                         {4, 0, 0, 0, 0},
                         {8, 0, 0, 0, 0},
                         {}}};
  Deal(column0, 16);
  // Index 0 is a real cell and -1 means no coin, so a test for zero or less would lose this one.
  // The index is set first because the handler takes no argument.
  Model().m_coinIndex = 0;
  Model().OnRandomCoinHandle();
  engine::Node* coin = Screen().m_img_coin;
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(coin->localPosition(), G00201::CellPosition(0));

  const int diamonds = GM::GetInstance().Diamond();
  ShootAndSettle(0);
  EXPECT_EQ(Model().GetNumber(0), 16);
  EXPECT_EQ(GM::GetInstance().Diamond(), diamonds + 1);
  EXPECT_EQ(Model().m_coinIndex, -1);
  EXPECT_FALSE(coin->activeSelf());
}

TEST_F(G002PlayTest, AContinueClearsTheRowsAtTheEndMarkerOnlyWhileTheCoverIsAboveZero) {
  GuideDone();
  const Rows fiveRows = {
      {{2, 4, 2, 4, 2}, {4, 2, 4, 2, 4}, {2, 4, 2, 4, 2}, {4, 2, 4, 2, 4}, {2, 4, 2, 4, 2}, {}, {}}};
  SaveGame(fiveRows, 16, 0, -800);
  OpenScreen();
  // -800 + 770 puts the cover at -30, which is the case where the continue leaves the rows alone.
  ASSERT_LE(MaskY(), 0);
  Model().m_isPuase = true;  // no descent after the push, so where it ends can be read
  Model().DoVedioRefresh();
  Wait(0.3f);
  EXPECT_EQ(Board(), fiveRows) << "a cover at or below 0 clears nothing";
  EXPECT_EQ(Shown(), fiveRows);
  EXPECT_NEAR(MapY(), -30, 1e-3) << "only pushed up by 770";
  EXPECT_TRUE(Model().m_isStart);
  EXPECT_FALSE(Model().m_isGameOver);

  // Row 2 just under the margin of the end marker, row 3 above it.
  const float line = Screen().m_objEndPos->worldPosition().y + G002::kEndMarkerMargin;
  const float rail = Screen().m_map->parent()->worldPosition().y;
  // Index 10 is row 2, column 0. This height puts its centre 5 units below the line, and row 3,
  // 110 units higher, 105 above it.
  const float y = line - (rail + G00201::CellPosition(10).y) - 5;
  Screen().m_map->SetAnchoredPosition({0, y});
  Screen().m_mask->SetAnchoredPosition({0, y + 770});
  Model().m_coinIndex = M002::GetIndex(1, 0);  // the landing cell of column 0
  Model().OnRandomCoinHandle();
  Model().DoVedioRefresh();
  Wait(0.3f);
  const Rows cleared = {{{2, 4, 2, 4, 2}, {4, 2, 4, 2, 4}, {}, {}, {}, {}, {}}};
  EXPECT_EQ(Board(), cleared) << "row 2 and the two rows above it";
  EXPECT_EQ(Shown(), cleared);
  EXPECT_NEAR(MapY(), 0, 1e-3) << "pushed up no higher than the start";
  // Column 0 loses three tiles, so its landing cell rises from row 1 to row 4 and the coin with
  // it.
  EXPECT_EQ(Model().m_coinIndex, M002::GetIndex(4, 0)) << "the coin follows its column up";
  EXPECT_EQ(Screen().m_img_coin->localPosition(), G00201::CellPosition(M002::GetIndex(4, 0)));
}

}  // namespace
}  // namespace trio::testing
