// The heart of the number-merge screen: it appears on its cell and holds input back until it
// has been spent on a cell with the smallest number, whose +1 may go on into a chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "g001_world.h"

namespace trio::testing {
namespace {

// No three equal numbers touch; cell 6 holds the only 1.
const std::vector<int> kOneLow = {2, 3, 2, 3, 2, 4, 1, 4, 5, 4, 2, 3, 2, 3, 2, 4, 5, 4, 5, 4, 2, 3, 2, 3, 2};

class G001HeartTest : public G001World {
 protected:
  G001HeartTest() { GuideDone(); }
  // A heart appears on `cell`, as a merge's roll makes it appear.
  void Appear(int cell) {
    Model().SetHeartIndex(cell);
    Model().OnRandomHeartHandle();
  }
  engine::Node* Heart() { return Screen().m_img_heart; }
};

TEST_F(G001HeartTest, AHeartAppearsOnItsCellGrowsAndPulses) {
  SaveGame(kOneLow, {1, 1, 0, 0, 0});
  OpenScreen();
  Appear(17);
  ASSERT_TRUE(Heart()->activeSelf());
  EXPECT_EQ(Heart()->worldPosition(), Screen().gameBox->LocalToWorldPoint(G00101::CellPosition(17)));
  EXPECT_LT(Heart()->localScale().x, 0.3f);
  Wait(0.5f);
  EXPECT_NEAR(Heart()->localScale().x, 1.1f, 0.01f);
  Wait(0.3f);
  EXPECT_NEAR(Heart()->localScale().x, 1.0f, 0.01f);
  // Then it pulses for as long as it waits.
  float largest = 0;
  for (int i = 0; i < 90; ++i) {
    Frame();
    largest = std::max(largest, Heart()->localScale().x);
  }
  EXPECT_NEAR(largest, 1.1f, 0.01f);
}

TEST_F(G001HeartTest, APendingHeartHoldsPlacementsAndProps) {
  SaveGame(kOneLow, {1, 1, 0, 0, 0});
  SetDiamonds(1000);
  OpenScreen();
  Appear(17);
  DragToCell(0);
  Tap(CellPoint(0));
  Tap(NodePoint(Find("img_pros/item2")));
  EXPECT_EQ(Board(), kOneLow);
  EXPECT_EQ(Model().BloodList(), (M001::Queue{1, 1, 0, 0, 0}));
  EXPECT_EQ(Model().CurPropId(), 0);
}

TEST_F(G001HeartTest, SpendingTheHeartJumpsToTheSmallestNumberAndAddsOne) {
  SaveGame(kOneLow, {1, 1, 0, 0, 0});
  G001& screen = OpenScreen();
  Appear(17);
  Wait(1.0f);
  // With no merge left the chain step spends the heart.
  Model().AutoDelete();
  EXPECT_EQ(Model().GetNumber(6), 2);
  EXPECT_EQ(Tile(6)->Number(), 1);  // shown when the heart lands
  EXPECT_EQ(Heart()->localScale().x, 1.0f);
  Wait(0.5f);
  EXPECT_EQ(Tile(6)->Number(), 2);
  EXPECT_FALSE(Heart()->activeSelf());
  EXPECT_EQ(Model().HeartIndex(), 17);  // still pending while the copy fades
  // The copy of the tile grows and fades over it.
  std::vector<G00101*> tiles;
  screen.node()->GetComponentsInChildren(tiles);
  G00101* copy = nullptr;
  for (G00101* t : tiles)
    if (t->node()->parent() == screen.node()) copy = t;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->node()->worldPosition(), Tile(6)->node()->worldPosition());
  Wait(0.5f);
  EXPECT_NEAR(copy->node()->localScale().x, 1.5f, 0.01f);
  Wait(0.35f);
  EXPECT_EQ(Model().HeartIndex(), -1);
  tiles.clear();
  screen.node()->GetComponentsInChildren(tiles);
  EXPECT_EQ(tiles.size(), 25u);
  EXPECT_FALSE(screen.IsBusy());
}

TEST_F(G001HeartTest, TheHeartsPlusOneIsInTheStoreByTheEndOfItsFrame) {
  SaveGame(kOneLow, {1, 1, 0, 0, 0});
  OpenScreen();
  Appear(17);
  Model().AutoDelete();
  Frame();
  std::string expected;
  for (int i = 0; i < M001::kCellCount; ++i)
    expected += (i ? "," : "") + std::to_string(i == 6 ? 2 : kOneLow[static_cast<size_t>(i)]);
  EXPECT_EQ(Store().GetString(StoredKeys::OldGame.name(), ""), expected);
  Wait(0.5f);
  EXPECT_EQ(Tile(6)->Number(), 2);  // what the player sees is what a restart brings back
}

TEST_F(G001HeartTest, AHeartThatCompletesAGroupGoesOnIntoTheChain) {
  // Cell 6, the only 1, becomes a 2 on top of the pair of 2s in cells 1 and 2.
  std::vector<int> board = kOneLow;
  board[0] = 3;
  board[1] = 2;
  SaveGame(board, {1, 1, 0, 0, 0});
  OpenScreen();
  std::vector<int> targets;
  Model().DoDeleteHandle.Add([&targets](const std::vector<int>&, int target) { targets.push_back(target); });
  Appear(17);
  Model().AutoDelete();
  ASSERT_TRUE(Settle());
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.front(), 6);  // the highest cell of the group the +1 completed
  EXPECT_EQ(Model().HeartIndex(), -1);
  EXPECT_EQ(Shown(), Board());
}

}  // namespace
}  // namespace trio::testing
