// The number-merge screen at play: building the board and the queue, dragging the next number,
// merges with their fall and chains to rest, the combo display, and the pool that keeps the
// board's tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "g001_world.h"

namespace trio::testing {
namespace {

// No three equal numbers touch (index order, row 0 at the bottom).
const std::vector<int> kQuiet = {1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1};

// A 1 dropped on cell 0 merges row 0's three 2s; each fall then lines up three equal numbers
// in row 0 again, so at least three merges follow one another.
const std::vector<int> kChain = {1, 2, 2, 5, 1,  //
                                 4, 3, 3, 1, 5,  //
                                 5, 4, 1, 2, 3,  //
                                 2, 1, 5, 3, 4,  //
                                 1, 5, 4, 1, 2};

bool HasGroup(const std::vector<int>& board) {
  M001 probe;
  for (int i = 0; i < M001::kCellCount; ++i) probe.setNumber(i, board[static_cast<size_t>(i)]);
  for (int i = 0; i < M001::kCellCount; ++i)
    if (probe.GetDeletList(i).size() >= 3) return true;
  return false;
}

class G001PlayTest : public G001World {
 protected:
  G001PlayTest() { GuideDone(); }

  // Records every merge the model reports and every number the combo display shows.
  void Record() {
    Model().DoDeleteHandle.Add([this](const std::vector<int>& list, int) { merges.push_back(list.size()); });
  }
  void FrameWatchingCombo(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      engine::Node* combo = Screen().m_img_double;
      const bool shown = combo->activeInHierarchy();
      const std::string text = TextOf(combo->Find("txt"));
      if (shown && (!comboShown || text != comboText)) combos.push_back(text);
      comboShown = shown;
      comboText = text;
    }
  }

  std::vector<size_t> merges;
  std::vector<std::string> combos;
  bool comboShown = false;
  std::string comboText;
};

TEST_F(G001PlayTest, TheScreenShowsTheSavedBoardQueueAndScore) {
  SaveGame(kQuiet, {2, -1, 3, 0, 0}, 1234);
  G001& screen = OpenScreen();
  EXPECT_EQ(Board(), kQuiet);
  EXPECT_EQ(Shown(), kQuiet);
  for (int i = 0; i < M001::kCellCount; ++i)
    EXPECT_EQ(Tile(i)->node()->localPosition(), G00101::CellPosition(i)) << i;
  // One queue tile per number, each at its slot's anchor and size; only slot 0 drags.
  const std::vector<int> queue = {2, -1, 3};
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(slot);
    if (slot >= 3) {
      EXPECT_EQ(Queue(slot), nullptr);
      continue;
    }
    ASSERT_NE(Queue(slot), nullptr);
    EXPECT_EQ(Queue(slot)->Number(), queue[static_cast<size_t>(slot)]);
    EXPECT_EQ(Queue(slot)->node()->worldPosition(),
              screen.bloodPosList[static_cast<size_t>(slot)]->worldPosition());
    EXPECT_EQ(Queue(slot)->node()->localScale(),
              screen.bloodPosList[static_cast<size_t>(slot)]->localScale());
    EXPECT_EQ(Queue(slot)->DisableDrag(), slot != 0);
  }
  EXPECT_EQ(TextOf(Find("score/txt_score")), "1,234");
  EXPECT_FALSE(screen.m_img_heart->activeSelf());
  EXPECT_FALSE(screen.m_mask->activeSelf());
}

TEST_F(G001PlayTest, APlacementWithoutMergeAddsTheNumberAndShiftsTheQueue) {
  SaveGame(kQuiet, {3, 2, 1, 0, 0});
  OpenScreen();
  G00105* second = Queue(1);
  DragToCell(12);  // 1 + 3: no neighbour holds 4
  EXPECT_EQ(Model().GetNumber(12), 4);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Tile(12)->Number(), 4);
  EXPECT_EQ(Model().BloodList(), (M001::Queue{2, 1, 0, 0, 0}));
  EXPECT_EQ(Queue(0), second);
  EXPECT_EQ(Queue(2), nullptr);
  Wait(0.6f);  // the flown tile fades and goes
  EXPECT_FALSE(Flying());
  EXPECT_EQ(Queue(0)->node()->worldPosition(), Screen().bloodPosList[0]->worldPosition());
  EXPECT_FALSE(Queue(0)->DisableDrag());
  EXPECT_EQ(Model().Score(), 0);
  EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), "sounds/click_1"), Sounds().end());
}

TEST_F(G001PlayTest, ANegativeNumberThatEmptiesACellLetsTheColumnFall) {
  std::vector<int> board = kQuiet;
  SaveGame(board, {-1, 1, 0, 0, 0});
  OpenScreen();
  DragToCell(10);  // 1 - 1 = 0: the tile leaves and the column falls
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Shown(), Board());
  for (int v : Board()) EXPECT_GE(v, 1);
  EXPECT_EQ(Model().GetNumber(0), 1);   // below the emptied cell nothing moved
  EXPECT_EQ(Model().GetNumber(10), 3);  // the 3 above fell into it
}

TEST_F(G001PlayTest, AMergeFallsAndChainsUntilTheBoardRests) {
  SaveGame(kChain, {1, 1, 0, 0, 0});
  OpenScreen();
  Record();
  // Every board tile made so far must live through the whole chain: the pool keeps them.
  int destroyed = 0;
  std::vector<G00101*> tiles;
  Screen().node()->GetComponentsInChildren(tiles);
  for (G00101* t : tiles) t->node()->OnDestroyed([&destroyed] { ++destroyed; });
  const size_t made = tiles.size();

  DragToCell(0);
  FrameWatchingCombo(static_cast<int>(20 / kFrame));
  ASSERT_FALSE(Screen().IsBusy());

  ASSERT_GE(merges.size(), 3u);
  EXPECT_EQ(merges[0], 3u);
  // The combo display counts merges since the placement: nothing for the first, then 2, 3, ...
  std::vector<std::string> expected;
  for (size_t k = 2; k <= merges.size(); ++k) expected.push_back(std::to_string(k));
  EXPECT_EQ(combos, expected);

  EXPECT_EQ(Shown(), Board());
  EXPECT_FALSE(HasGroup(Board()));
  for (int i = 0; i < M001::kCellCount; ++i)
    EXPECT_EQ(Tile(i)->node()->localPosition(), G00101::CellPosition(i)) << i;
  EXPECT_EQ(destroyed, 0);
  tiles.clear();
  Screen().node()->GetComponentsInChildren(tiles);
  EXPECT_EQ(tiles.size(), made);
  // The score rolled to the model's; each merge added a number to the queue.
  EXPECT_EQ(TextOf(Find("score/txt_score")), std::to_string(Model().Score()));
  EXPECT_GT(Model().Score(), 0);
  int queued = 0;
  for (int v : Model().BloodList()) queued += v != 0;
  EXPECT_EQ(queued, std::min<int>(5, 1 + static_cast<int>(merges.size())));
  for (int slot = 0; slot < 5; ++slot)
    EXPECT_EQ(Queue(slot) != nullptr, Model().BloodList()[slot] != 0) << slot;
}

TEST_F(G001PlayTest, TheComboCounterStartsAgainWithEachPlacement) {
  SaveGame(kChain, {1, 1, 0, 0, 0});
  OpenScreen();
  Record();
  DragToCell(0);
  FrameWatchingCombo(static_cast<int>(20 / kFrame));
  const size_t first = merges.size();
  ASSERT_GE(first, 2u);
  combos.clear();
  merges.clear();
  // The next placement counts from 1 again, whatever the last chain reached.
  Screen().blocks[0]->OnClick();
  FrameWatchingCombo(static_cast<int>(20 / kFrame));
  if (merges.size() >= 2) {
    EXPECT_EQ(combos.front(), "2");
  } else {
    EXPECT_TRUE(combos.empty());
  }
  EXPECT_EQ(Screen().m_dobleTotal, static_cast<int>(merges.size()));
}

TEST_F(G001PlayTest, ATapOnABoardTilePlacesTheNextNumberThere) {
  SaveGame(kQuiet, {3, 0, 0, 0, 0});
  OpenScreen();
  Tap(CellPoint(7));
  EXPECT_EQ(Model().GetNumber(7), 6);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Tile(7)->Number(), 6);
}

TEST_F(G001PlayTest, DropsOutsideTheBoardSnapBack) {
  SaveGame(kQuiet, {1, 1, 0, 0, 0});
  G001& screen = OpenScreen();
  for (const engine::Vec2 release : {engine::Vec2{320, 120}, engine::Vec2{320, 1090}}) {
    SCOPED_TRACE(release.y);
    Drag(NodePoint(Queue(0)->node()), release);
    Wait(0.2f);
    EXPECT_EQ(Queue(0)->node()->worldPosition(), screen.bloodPosList[0]->worldPosition());
    EXPECT_EQ(Queue(0)->node()->localScale(), screen.bloodPosList[0]->localScale());
    EXPECT_FALSE(Queue(0)->DisableDrag());
    EXPECT_EQ(Board(), kQuiet);
    EXPECT_EQ(Model().BloodList(), (M001::Queue{1, 1, 0, 0, 0}));
  }
}

TEST_F(G001PlayTest, ADropOnTheBoardsOuterEdgeStaysWhereItWasLetGo) {
  SaveGame(kQuiet, {1, 1, 0, 0, 0});
  G001& screen = OpenScreen();
  const engine::Vec2 topEdge = screen.gameBox->LocalToWorldPoint({0, 300});
  const engine::Vec2 rightEdge = screen.gameBox->LocalToWorldPoint({300, 0});
  for (const engine::Vec2 edge : {topEdge, rightEdge}) {
    SCOPED_TRACE(edge.x);
    // The tile floats 100 above the finger, so it is let go exactly on the edge.
    const engine::Vec2 release = ToScreen(edge) + engine::Vec2{0, 100};
    Drag(NodePoint(Queue(0)->node()), release);
    Wait(0.3f);
    EXPECT_EQ(Queue(0)->node()->worldPosition(), edge);
    EXPECT_EQ(Board(), kQuiet);
    EXPECT_EQ(Model().BloodList(), (M001::Queue{1, 1, 0, 0, 0}));
    EXPECT_FALSE(Screen().IsBusy());
  }
  // It can be taken up from there and dropped on a cell.
  DragToCell(0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Model().GetNumber(0), 2);
}

TEST_F(G001PlayTest, TheQueueTilesBehindTheFirstDoNothing) {
  SaveGame(kQuiet, {1, 2, 3, 4, 5});
  G001& screen = OpenScreen();
  for (int slot = 1; slot < 5; ++slot) {
    SCOPED_TRACE(slot);
    const engine::Vec2 at = NodePoint(Queue(slot)->node());
    Tap(at);
    Drag(at, CellPoint(12) + engine::Vec2{0, 100});
    Wait(0.5f);
    EXPECT_EQ(Queue(slot)->node()->worldPosition(),
              screen.bloodPosList[static_cast<size_t>(slot)]->worldPosition());
    EXPECT_EQ(Queue(slot)->node()->localScale(),
              screen.bloodPosList[static_cast<size_t>(slot)]->localScale());
  }
  EXPECT_EQ(Board(), kQuiet);
  EXPECT_EQ(Model().BloodList(), (M001::Queue{1, 2, 3, 4, 5}));
}

TEST_F(G001PlayTest, NothingIsTakenWhileAMoveResolves) {
  SaveGame(kChain, {1, 1, 1, 0, 0});
  OpenScreen();
  DragToCell(0);
  Wait(0.3f);  // the merge is under way
  ASSERT_TRUE(Screen().IsBusy());
  const M001::Queue queue = Model().BloodList();
  G00105* next = Queue(0);
  DragToCell(24);
  if (Tile(24)) Tap(CellPoint(24));
  // Neither the drag nor the tap took the next number: it never left its slot.
  EXPECT_EQ(Queue(0), next);
  EXPECT_EQ(next->node()->parent(), Screen().bloodBox);
  EXPECT_EQ(Model().BloodList()[0], queue[0]);
  ASSERT_TRUE(Settle());
}

TEST_F(G001PlayTest, ANewHighestNumberOpensTheBannerForASecond) {
  SaveGame(kQuiet, {1, 0, 0, 0, 0});
  OpenScreen();
  Model().DoCompMaxNumber(7);
  engine::Node* banner = Find("G00104");
  ASSERT_NE(banner, nullptr);
  const G00101* tile = banner->Find("prefab_max")->GetComponent<G00101>();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Number(), 7);
  EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), "sounds/newnum"), Sounds().end());
  EXPECT_LT(banner->localScale().y, 0.01f);
  EXPECT_EQ(banner->localScale().x, 1.0f);
  Wait(0.1f);
  EXPECT_EQ(banner->localScale().y, 1.0f);
  Wait(0.9f);
  EXPECT_NE(Find("G00104"), nullptr);
  Wait(0.2f);
  EXPECT_EQ(Find("G00104"), nullptr);
}

TEST_F(G001PlayTest, ANewGameRebuildsTheBoardAndTheQueueFromThePool) {
  SaveGame(kQuiet, {3, 0, 0, 0, 0}, 500);
  OpenScreen();
  std::vector<G00101*> before;
  Screen().node()->GetComponentsInChildren(before);
  Model().StartNewGame();
  Frame();
  EXPECT_EQ(Shown(), Board());
  EXPECT_EQ(Model().BloodList(), (M001::Queue{1, 1, 1, 1, 1}));
  for (int slot = 0; slot < 5; ++slot) ASSERT_NE(Queue(slot), nullptr);
  EXPECT_EQ(TextOf(Find("score/txt_score")), "0");
  std::vector<G00101*> after;
  Screen().node()->GetComponentsInChildren(after);
  EXPECT_EQ(after.size(), before.size());
}

}  // namespace
}  // namespace trio::testing
