/*
 * Checks where a grid layout puts the children of a box, how it sizes them and when it lays them
 * out again. The fixture fixes the cell size, spacing, padding and column count, and Cell()
 * computes the expected centres from the same numbers. Setters and child changes show up in
 * positions after the next Update or LayoutNow, so the tests call one of these before they look.
 */
#include "platform/widgets/grid_layout.h"

#include <gtest/gtest.h>

#include "platform/render/fake_graphics.h"

namespace engine {
namespace {

using testing::CanvasRoot;

// Compares within a thousandth of a unit and names the node on failure, since one test checks
// several children.
void ExpectAt(const Node* n, Vec2 want) {
  EXPECT_NEAR(n->localPosition().x, want.x, 1e-3f) << n->name();
  EXPECT_NEAR(n->localPosition().y, want.y, 1e-3f) << n->name();
}

// A 400 x 300 box (upper-left corner at (-200, 150) in its own space) with five children.
class GridLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box = root->CreateChild("box");
    box->SetSize({400, 300});
    // The odd 7 x 7 size makes it visible that the grid resizes its children.
    for (int i = 0; i < 5; ++i) box->CreateChild("c" + std::to_string(i))->SetSize({7, 7});
    grid = box->AddComponent<GridLayout>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({20, 0, 30, 0});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(3);
  }
  // Centre of cell (col, row) for the settings above, without alignment offsets.
  static Vec2 Cell(int col, int row, float left = 20) {
    // Steps are cell plus spacing, 110 across and 55 down, with y running up. Cell(1, 0) is (-200
    // + 20 + 110 + 50, 150 - 30 - 25) = (-20, 95).
    return {-200 + left + col * 110.0f + 50, 150 - 30 - row * 55.0f - 25};
  }
  std::unique_ptr<Node> root = CanvasRoot();
  Node* box = nullptr;
  GridLayout* grid = nullptr;
};

TEST_F(GridLayoutTest, PlacesActiveChildrenRowByRowFromTheUpperLeft) {
  box->Child(1)->SetActive(false);
  grid->Update(0);
  ExpectAt(box->Child(0), Cell(0, 0));
  ExpectAt(box->Child(2), Cell(1, 0));  // the inactive child leaves no gap
  ExpectAt(box->Child(3), Cell(2, 0));
  ExpectAt(box->Child(4), Cell(0, 1));
  EXPECT_EQ(box->Child(4)->Size(), (Vec2{100, 50}));  // cells size their children
  EXPECT_EQ(grid->ColumnCount(), 3);
  EXPECT_EQ(grid->RowCount(), 2);
  // Three cells and two gaps make 320, two rows and one gap make 105; the padding of 20 and 30 is
  // added.
  EXPECT_EQ(grid->PreferredSize(), (Vec2{20 + 320, 30 + 105}));
}

TEST_F(GridLayoutTest, LaysOutAgainWhenChildrenOrSizesChange) {
  grid->Update(0);
  Node* extra = box->CreateChild("extra");
  box->Child(0)->SetActive(false);
  grid->Update(0);
  ExpectAt(box->Child(1), Cell(0, 0));
  // With the first child inactive, the extra one is fifth in line: index 4, so column 1 of row 1.
  ExpectAt(extra, Cell(1, 1));

  box->Child(0)->SetActive(true);
  box->Child(2)->Destroy();
  // The flush really removes the destroyed child before the new one is made, which is what lets
  // the child count repeat.
  Node::FlushDestroyed(*root);
  Node* fresh = box->CreateChild("fresh");  // same count as before, maybe even the same address
  grid->Update(0);
  ExpectAt(fresh, Cell(2, 1));

  grid->SetCellSize({50, 50});
  grid->Update(0);
  // The step across is now 50 + 10 = 60, and half a cell is 25.
  ExpectAt(box->Child(1), {-200 + 20 + 60 + 25, 150 - 30 - 25});
}

TEST_F(GridLayoutTest, ConstraintsAndAlignment) {
  struct Case {
    const char* name;
    GridConstraint constraint;
    int count;
    int columns;
  } cases[] = {
      {"fixed columns", GridConstraint::FixedColumnCount, 2, 2},
      {"fixed rows", GridConstraint::FixedRowCount, 2, 3},
      {"as many as fit in 380 units", GridConstraint::Flexible, 1, 3},
  };
  // Five children in two rows need three columns. In flexible mode three cells take 320 of the 380
  // units and a fourth would need 430. The counts are read without a layout in between.
  for (const Case& c : cases) {
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    EXPECT_EQ(grid->ColumnCount(), c.columns) << c.name;
  }
  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetChildAlignment({0.5f, 0});  // the 320-unit block centred in the 380 inside the padding
  grid->LayoutNow();
  // (380 - 320) / 2 = 30 units of free space on the left, added to the padding of 20, give 50.
  ExpectAt(box->Child(0), Cell(0, 0, 50));
}

}  // namespace
}  // namespace engine
