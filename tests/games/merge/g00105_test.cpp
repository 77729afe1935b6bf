// Queue tiles of the number-merge game: the signed number and its colour, and the pointer
// events they hand to the screen that made them, only while their drag is enabled.
#include "games/merge/g00105.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/merge/g00101.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "tests/games/merge/tile_world.h"

namespace trio::testing {
namespace {

// Checks a queue tile by itself: how setNum turns a number into signed text and a colour, and how
// pointer events reach the five callbacks. A press enables the drag and reports "down"; begin,
// drag, end and up are passed on while the drag stays enabled. Most event tests send a whole touch
// through DragAcross, while the disabled case calls the handlers directly to leave out the press.
// Record logs the calls, so a test can check their order and the node they came from.
class G00105Test : public TileWorld {
 protected:
  G00105* MakeTile(int number, int idx = 0) { return Make<G00105>("Prefabs/G00105", number, idx); }
  // Every callback records its name and the widget it was given.
  void Record(G00105& tile) {
    // The outer lambda binds a name and returns the callback that logs it. Keeping the bare
    // pointer is fine because the names are string literals, which live as long as the program.
    auto recorder = [this](const char* name) {
      return [this, name](engine::Node* from, const engine::PointerEvent&) {
        calls.push_back(name);
        widgets.push_back(from);
      };
    };
    tile.OnDownHandle = recorder("down");
    tile.OnBegainDragHandle = recorder("begin");
    tile.OnDragHandle = recorder("drag");
    tile.OnEndDragHandle = recorder("end");
    tile.OnUpHandle = recorder("up");
  }
  // Moves in four equal steps, for example 50 units each for {0, 200}. The last move already
  // reaches the end point, so the release adds no distance.
  void DragAcross(const engine::Node& tile, engine::Vec2 by) {
    const engine::Vec2 from = tile.worldPosition();
    TouchDown(from);
    for (int step = 1; step <= 4; ++step) TouchMove({from.x + by.x * step / 4, from.y + by.y * step / 4});
    TouchUp({from.x + by.x, from.y + by.y});
  }

  // Filled together: widgets[i] is the node passed to the callback named in calls[i].
  std::vector<std::string> calls;
  std::vector<engine::Node*> widgets;
};

TEST_F(G00105Test, SignedNumberAndItsColour) {
  G00105* tile = MakeTile(1);
  ASSERT_NE(tile, nullptr);
  // The cases below read colours up to index 19, so a shorter list has to stop the test here.
  ASSERT_GE(tile->colors.size(), 20u);
  struct Case {
    int number;
    const char* text;
    int index;
  };
  // From -2 upwards the index is number + 2, so 1 gives 3 and 17 gives 19. For -3 that sum would
  // be -1, and the lowest index, 0, is used instead. Zero is written "-0", as the plus sign is for
  // numbers above zero.
  for (const Case c : {Case{-2, "-2", 0}, Case{-1, "-1", 1}, Case{0, "-0", 2}, Case{1, "+1", 3},
                       Case{5, "+5", 7}, Case{17, "+17", 19}, Case{-3, "-3", 0}}) {
    SCOPED_TRACE(c.number);
    tile->setNum(c.number);
    EXPECT_EQ(tile->txt_number->text(), c.text);
    EXPECT_EQ(tile->GetCurrentColor(), tile->colors[static_cast<size_t>(c.index)]);
  }
}

TEST_F(G00105Test, TheLargestNumbersKeepTheirColourAndScore) {
  G00105* tile = MakeTile(1);
  ASSERT_NE(tile, nullptr);
  // ShowScore adds its popup to the board's parent, so that is where the children are counted.
  engine::Node& screen = *Board().parent();
  struct Case {
    int number;
    int index;  // (number + 2) mod 20
    const char* score;
  };
  // Adding 2 to either number passes the int limit of 2147483647. The wanted results are
  // 2147483648 mod 20 = 8 and 2147483649 mod 20 = 9. The score is ten times the number, which does
  // not fit in an int either.
  for (const Case c : {Case{2147483646, 8, "+21474836460"}, Case{2147483647, 9, "+21474836470"}}) {
    SCOPED_TRACE(c.number);
    tile->setNum(c.number);
    EXPECT_EQ(tile->txt_number->text(), "+" + std::to_string(c.number));
    EXPECT_EQ(tile->GetCurrentColor(), tile->colors[static_cast<size_t>(c.index)]);
    const size_t before = screen.ChildCount();
    tile->ShowScore();
    ASSERT_EQ(screen.ChildCount(), before + 1);
    // The popup is appended last, so the old child count is its index.
    EXPECT_EQ(screen.Child(before)->Find("txt")->GetComponent<engine::Text>()->text(), c.score);
  }
}

TEST_F(G00105Test, PositiveNumbersWearTheBoardColours) {
  G00105* queued = MakeTile(1);
  G00101* board = Make<G00101>("Prefabs/G00101");
  ASSERT_NE(queued, nullptr);
  ASSERT_NE(board, nullptr);
  for (int number = 1; number <= 9; ++number) {
    queued->setNum(number);
    board->setNum(number);
    EXPECT_EQ(queued->GetCurrentColor(), board->GetCurrentColor()) << number;
  }
  queued->setNum(-1);
  // The colour of -1 must differ from every board colour for 0 to 19, or a minus tile could be
  // taken for a board tile.
  for (int number = 0; number < 20; ++number) {
    board->setNum(number);
    EXPECT_NE(queued->GetCurrentColor(), board->GetCurrentColor()) << "minus looks like " << number;
  }
}

TEST_F(G00105Test, DisabledDragForwardsNothing) {
  G00105* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  Record(*tile);
  // A tile that has not been pressed starts with its drag disabled.
  ASSERT_TRUE(tile->DisableDrag());
  const engine::PointerEvent e;
  tile->OnBeginDrag(e);
  tile->OnDrag(e);
  tile->OnEndDrag(e);
  tile->OnPointerUp(e);
  EXPECT_TRUE(calls.empty());
}

TEST_F(G00105Test, PressEnablesTheDragThatFollows) {
  G00105* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  Record(*tile);
  DragAcross(*tile->node(), {0, 200});
  EXPECT_FALSE(tile->DisableDrag());
  ASSERT_FALSE(calls.empty());
  // Just the first position is fixed. The other names are searched for anywhere, because the
  // number of "drag" calls is left open.
  EXPECT_EQ(calls.front(), "down");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "begin"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "drag"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "end"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "up"), calls.end());
  for (engine::Node* from : widgets) EXPECT_EQ(from, tile->node());
}

TEST_F(G00105Test, DragDisabledDuringThePressStaysSilent) {
  G00105* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  Record(*tile);
  // The screen snaps a tile back and disables it while the touch goes on.
  tile->OnDownHandle = [&](engine::Node*, const engine::PointerEvent&) {
    calls.push_back("down");
    // The press enables the drag before it runs this callback, so disabling it here holds for the
    // rest of the touch. In the opposite order the later events would get through.
    tile->SetDisableDrag(true);
  };
  DragAcross(*tile->node(), {150, 150});
  EXPECT_EQ(calls, std::vector<std::string>{"down"});
}

TEST_F(G00105Test, UnsetCallbacksAreSkipped) {
  G00105* tile = MakeTile(2);
  ASSERT_NE(tile, nullptr);
  DragAcross(*tile->node(), {0, 150});
  EXPECT_FALSE(tile->DisableDrag());
}

TEST_F(G00105Test, FadeOutTakesTheGivenColourFirst) {
  G00105* tile = MakeTile(3);
  ASSERT_NE(tile, nullptr);
  const engine::Color red = engine::Color::FromHex("#FF0000");
  tile->FadeOut(red);
  EXPECT_EQ(tile->GetCurrentColor(), red);
  // The number disappears at once, while the block fades over the following time.
  EXPECT_FALSE(tile->txt_number->node()->activeSelf());
  Wait(0.85f);
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), 0);
  // Init has to undo the fade completely, so that a faded tile can be used again.
  tile->Init(3, 0);
  EXPECT_FLOAT_EQ(tile->img_block->alpha(), 1);
  EXPECT_TRUE(tile->txt_number->node()->activeSelf());
}

}  // namespace
}  // namespace trio::testing
