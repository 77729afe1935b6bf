// The props of the number-merge screen: arming (only what the player can afford), the lift onto
// the prop cover and back, and each prop's flight onto the board ending in the model's call,
// the bursts, the fall and the disarm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "g001_world.h"
#include "platform/widgets/image.h"

namespace trio::testing {
namespace {

// No three equal numbers touch; the 1s of cells 0, 2, 4, 10, ... are nine of the same number.
const std::vector<int> kQuiet = {1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 1, 2, 1, 2, 1};

class G001PropsTest : public G001World {
 protected:
  G001PropsTest() {
    GuideDone();
    SaveGame(kQuiet, {1, 1, 0, 0, 0});
  }
  engine::Node* Button(int type) { return runtime_->scene()->FindDeep("item" + std::to_string(type)); }
  bool Ringed(int type) { return Button(type)->Find("img01")->activeSelf(); }
};

TEST_F(G001PropsTest, APropThePlayerCannotAffordIsNotArmed) {
  struct Case {
    int type;
    int diamonds;
    bool armed;
  };
  for (const Case c :
       {Case{2, 199, false}, Case{3, 299, false}, Case{2, 200, true}, Case{3, 300, true}, Case{1, 0, true}}) {
    SCOPED_TRACE(c.type * 1000 + c.diamonds);
    SetDiamonds(c.diamonds);
    G001& screen = OpenScreen();
    const int lifts = Cover().lifts;
    Tap(NodePoint(Button(c.type)));
    EXPECT_EQ(Model().CurPropId(), c.armed ? c.type : 0);
    EXPECT_EQ(Cover().lifts - lifts, c.armed ? 1 : 0);
    EXPECT_EQ(Ringed(c.type), c.armed);
    EXPECT_EQ(GM::GetInstance().Diamond(), c.diamonds);  // arming costs nothing yet
    if (c.armed) screen.OnClickProp(c.type);
    screen.node()->Destroy();
    Frame();
  }
}

TEST_F(G001PropsTest, ArmingLiftsTheBoardAndTheButtonAndPressingAgainPutsThemBack) {
  SetDiamonds(1000);
  G001& screen = OpenScreen();
  engine::Node* panel = Find("img_pros");
  Tap(NodePoint(Button(2)));
  ASSERT_EQ(Model().CurPropId(), 2);
  engine::Node* cover = runtime_->scene()->Find("panel_handle");
  EXPECT_EQ(Cover().lifted, 26u);
  for (int i = 0; i < M001::kCellCount; ++i) EXPECT_EQ(Tile(i)->node()->parent(), cover) << i;
  EXPECT_EQ(Button(2)->parent(), cover);
  EXPECT_EQ(screen.m_tranformObjs.back(), Button(2));
  EXPECT_TRUE(Ringed(2));

  // Any prop button pressed while one is armed disarms; only the lifted one can be reached.
  Tap(NodePoint(Button(2)));
  EXPECT_EQ(Model().CurPropId(), 0);
  EXPECT_EQ(Cover().restores, 1);
  EXPECT_FALSE(cover->activeSelf());
  for (int i = 0; i < M001::kCellCount; ++i) {
    EXPECT_EQ(Tile(i)->node()->parent(), screen.gameBox) << i;
    EXPECT_LT((Tile(i)->node()->worldPosition() - screen.gameBox->LocalToWorldPoint(G00101::CellPosition(i)))
                  .Length(),
              0.01f)
        << i;
  }
  EXPECT_EQ(Button(2)->parent(), panel);
  EXPECT_FALSE(Ringed(2));
  EXPECT_TRUE(screen.m_tranformObjs.empty());
  EXPECT_EQ(GM::GetInstance().Diamond(), 1000);
  EXPECT_EQ(Board(), kQuiet);
}

TEST_F(G001PropsTest, EachPropFliesOntoTheBoardEmptiesItsCellsAndTheBoardFalls) {
  struct Case {
    int type;
    int cell;
    std::vector<int> emptied;
    int cost;
    const char* sound;
  };
  const std::vector<Case> cases = {
      {1, 12, {12}, 0, "sounds/item_bomb"},
      {2, 12, {10, 11, 12, 13, 14, 2, 7, 17, 22}, 200, "sounds/item_hammer"},
      {3, 12, {0, 10, 20, 2, 12, 22, 4, 14, 24}, 300, "sounds/item_star"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SaveGame(kQuiet, {1, 1, 0, 0, 0});
    SetDiamonds(1000);
    G001& screen = OpenScreen();
    screen.m_dobleTotal = 4;
    Tap(NodePoint(Button(c.type)));
    ASSERT_EQ(Model().CurPropId(), c.type);
    engine::Node* image = screen.m_img_props[static_cast<size_t>(c.type - 1)];
    const engine::Vec2 tileAt = screen.node()->WorldToLocal(Tile(c.cell)->node()->worldPosition());
    Tap(CellPoint(c.cell));
    Audio().ClearOneShots();

    // The board is back on the screen, the prop image starts above it at the tile's x.
    EXPECT_TRUE(screen.IsBusy());
    EXPECT_EQ(screen.m_dobleTotal, 0);
    EXPECT_EQ(Tile(c.cell)->node()->parent(), screen.gameBox);
    ASSERT_TRUE(image->activeSelf());
    EXPECT_NEAR(screen.node()->WorldToLocal(image->worldPosition()).x, tileAt.x, 1.0f);
    EXPECT_GT(screen.node()->WorldToLocal(image->worldPosition()).y, tileAt.y);

    // It falls at 800 units a second; the hammer and the star then play 0.2 + their strike.
    const float destY =
        c.type == 3 ? screen.node()->WorldToLocal(screen.gameBox->worldPosition()).y : tileAt.y;
    const float fall = std::fabs(destY - G001::kPropStartY) / G001::kPropFallSpeed;
    const float strike = c.type == 1 ? 0.0f : c.type == 2 ? 0.5f : 0.7f;
    Wait(fall + strike - 0.05f);
    EXPECT_EQ(Board(), kQuiet);
    EXPECT_EQ(GM::GetInstance().Diamond(), 1000);
    Wait(0.1f);
    EXPECT_FALSE(image->activeSelf());
    EXPECT_EQ(GM::GetInstance().Diamond(), 1000 - c.cost);
    for (int cell : c.emptied) {
      EXPECT_EQ(Model().GetNumber(cell), 0) << cell;
      EXPECT_EQ(Tile(cell), nullptr) << cell;
    }
    EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
    EXPECT_EQ(Model().CurPropId(), c.type);  // disarmed with the fall, 0.5 s later

    Wait(0.5f);
    EXPECT_EQ(Model().CurPropId(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(), Board());
    for (int v : Board()) EXPECT_GE(v, 1);
    screen.node()->Destroy();
    Frame();
  }
}

TEST_F(G001PropsTest, TheStarFadesAsItGrowsOverTheBoard) {
  SetDiamonds(300);
  G001& screen = OpenScreen();
  Tap(NodePoint(Button(3)));
  Tap(CellPoint(6));
  engine::Node* star = screen.m_img_props[2];
  const float fall =
      std::fabs(screen.node()->WorldToLocal(screen.gameBox->worldPosition()).y - G001::kPropStartY) / 800;
  Wait(fall + 0.2f + 0.25f);
  auto* image = star->GetComponent<engine::Image>();
  EXPECT_GT(star->localScale().x, 2.0f);
  EXPECT_LT(image->alpha(), 0.9f);
  EXPECT_GT(image->alpha(), 0.1f);
  ASSERT_TRUE(Settle());
  // The next star starts opaque and at its own size again.
  SetDiamonds(300);
  Tap(NodePoint(Button(3)));
  Tap(CellPoint(6));
  EXPECT_EQ(image->alpha(), 1.0f);
  EXPECT_EQ(star->localScale().x, 1.0f);
}

TEST_F(G001PropsTest, TheHammerSwingsAfterItLands) {
  SetDiamonds(200);
  G001& screen = OpenScreen();
  Tap(NodePoint(Button(2)));
  const engine::Vec2 tileAt = screen.node()->WorldToLocal(Tile(3)->node()->worldPosition());
  Tap(CellPoint(3));
  engine::Node* hammer = screen.m_img_props[1];
  const float fall = std::fabs(tileAt.y - G001::kPropStartY) / 800;
  Wait(fall + 0.1f);
  // Landed beside the tile, not yet turned.
  EXPECT_NEAR(screen.node()->WorldToLocal(hammer->worldPosition()).x, tileAt.x + 80, 0.01f);
  EXPECT_NEAR(hammer->rotation(), 0, 0.01f);
  Wait(0.3f);
  EXPECT_LT(hammer->rotation(), -20);  // drawn back
  Wait(0.15f);
  EXPECT_GT(hammer->rotation(), 20);  // struck: -50 then +90
}

TEST_F(G001PropsTest, TheBombGoesThroughTheRewardAdManagerAndCostsNothing) {
  SetDiamonds(0);
  G001& screen = OpenScreen();
  screen.m_markTips = false;
  Tap(NodePoint(Button(1)));
  ASSERT_EQ(Model().CurPropId(), 1);
  screen.m_markTips = false;
  Tap(CellPoint(0));
  EXPECT_TRUE(screen.m_markTips);  // the granted bomb counts idle time again
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GM::GetInstance().Diamond(), 0);
  EXPECT_EQ(Model().CurPropId(), 0);
}

TEST_F(G001PropsTest, NoPropIsArmedWhileAMoveResolves) {
  SetDiamonds(1000);
  G001& screen = OpenScreen();
  DragToCell(0);  // the flight of the next number is under way
  ASSERT_TRUE(screen.IsBusy());
  Tap(NodePoint(Button(2)));
  EXPECT_EQ(Model().CurPropId(), 0);
  EXPECT_EQ(Cover().lifts, 0);
}

TEST_F(G001PropsTest, TheReturnButtonPutsAnArmedPropDown) {
  SetDiamonds(1000);
  G001& screen = OpenScreen();
  Tap(NodePoint(Button(3)));
  ASSERT_EQ(Model().CurPropId(), 3);
  screen.OnClickReturn();
  Frame();
  EXPECT_EQ(Model().CurPropId(), 0);
  EXPECT_EQ(Tile(0)->node()->parent(), screen.gameBox);
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"pause"});
}

}  // namespace
}  // namespace trio::testing
