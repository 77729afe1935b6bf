/*
 * Scrolls a list with simulated touches and a fixed frame time and checks where its content ends
 * up. Touches enter through the input router, while the list's Update is called by hand for
 * inertia, springing and eased scrolling. The content offset Y runs from 0 at the top to 1000 -
 * 300 = 700 at the bottom, and the normalized position runs the other way, from 1 to 0.
 */
#include "platform/widgets/scroll_list.h"

#include <gtest/gtest.h>

#include "platform/input/input_router.h"
#include "platform/render/fake_graphics.h"
#include "platform/scene/draw_order.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"

namespace engine {
namespace {

using testing::CanvasRoot;

constexpr float kFrame = 1.0f / 60;

// A 200 x 300 viewport at the canvas centre (canvas y 418..718) over 1000 units of content
// hung from its top, with a button as the first item.
class ScrollListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = root->CreateChild("list");
    view->SetSize({200, 300});
    // The content is made before the list is added. Its anchors and pivot sit on the top edge, so
    // Y is 0 at the top and grows as the content moves up.
    content = view->CreateChild("content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    Node* item = content->CreateChild("item");
    item->SetAnchors({0.5f, 1}, {0.5f, 1});
    item->SetAnchoredPosition({0, -50});
    // The item covers canvas y 618 to 718, so a touch at 668 hits its middle and one at 450 falls
    // below it.
    item->SetSize({200, 100});
    item->AddComponent<Image>();
    button = item->AddComponent<Button>();
    button->AddClickHandler([this] { ++clicks; });
    list = view->AddComponent<ScrollList>();
    world.input->SetRoot(root.get());
  }
  float Y() const { return content->anchoredPosition().y; }
  // Drags from `from` by `dy` units in `steps` moves, one frame apart.
  void Drag(Vec2 from, float dy, int steps, bool release = true) {
    world.input->PointerDown(from);
    world.input->PointerMove(from +
                             Vec2{0, dy > 0 ? 15.0f : -15.0f});  // past the threshold: the drag starts here
    // Distance counts from where the drag began, so the 15 units spent on the threshold do not
    // scroll, and `dy` is the finger's whole scrolling distance.
    const Vec2 start = from + Vec2{0, dy > 0 ? 15.0f : -15.0f};
    for (int i = 1; i <= steps; ++i) {
      world.input->PointerMove(start + Vec2{0, dy * static_cast<float>(i) / static_cast<float>(steps)});
      // One update per move gives the list a time step to measure speed with: 100 units in 5 steps
      // is 20 per frame.
      list->Update(kFrame);
    }
    if (release) world.input->PointerUp(start + Vec2{0, dy});
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) list->Update(kFrame);
  }
  World world;
  std::unique_ptr<Node> root = CanvasRoot();
  Node* view = nullptr;
  Node* content = nullptr;
  ScrollList* list = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollListTest, ClipsAndCatchesTouchesBetweenItems) {
  // SetUp adds no mask, so the list must have added it.
  EXPECT_NE(view->GetComponent<RectMask>(), nullptr);
  EXPECT_EQ(world.input->Raycast({320, 450}), view);  // below the only item
}

TEST_F(ScrollListTest, ADragScrollsWithTheFingerAndReportsThePosition) {
  Drag({320, 450}, 100, 1);
  EXPECT_NEAR(Y(), 100, 1e-3f);
  // 100 of the 700 units are scrolled, so the position is 1 - 1/7, about 0.857.
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1 - 100.0f / 700, 1e-5f);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollListTest, TapsOnItemsStillClick) {
  world.input->PointerDown({320, 668});
  world.input->PointerMove({320, 673});  // a tremble within the threshold
  world.input->PointerUp({320, 673});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(Y(), 0, 1e-5f);
  Drag({320, 668}, 60, 3);  // the same touch moved further: a scroll, not a tap
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, PullingPastTheTopStretchesThenSpringsBack) {
  // The finger stays down so that the stretch can be measured. It stops at 600 - 15 - 100 = 485,
  // where it is lifted below.
  Drag({320, 600}, -100, 1, false);
  EXPECT_LT(Y(), -20);  // it follows, but reluctantly
  EXPECT_GT(Y(), -100);
  world.input->PointerUp({320, 485});
  Run(1);
  EXPECT_NEAR(Y(), 0, 1e-3f);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollListTest, ClampedMovementNeverLeavesTheBounds) {
  list->SetMovement(ScrollMovement::Clamped);
  Drag({320, 600}, -100, 2);
  EXPECT_FLOAT_EQ(Y(), 0);
  // Position 0 is the bottom, Y = 700, so the upward drag that follows pushes against the other
  // end.
  list->SetVerticalNormalizedPosition(0);
  Drag({320, 450}, 100, 2);
  EXPECT_FLOAT_EQ(Y(), 700);
}

TEST_F(ScrollListTest, AFlingCoastsSlowsAndStopsWithinBounds) {
  Drag({320, 450}, 100, 5);
  const float released = Y();
  list->Update(kFrame);
  EXPECT_GT(Y(), released);  // carried on
  EXPECT_GT(list->velocity(), 0);
  Run(10);
  // Exactly zero: the list must come to rest, not creep on ever more slowly.
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_GE(Y(), 0);
  EXPECT_LE(Y(), 700);
}

TEST_F(ScrollListTest, AFlingPastTheEndComesBackToIt) {
  // Y starts at 0.98 * 700 = 686, so the drag of 120 crosses the end at 700 while the finger is
  // still down.
  list->SetVerticalNormalizedPosition(0.02f);
  Drag({320, 450}, 120, 3);
  Run(3);
  EXPECT_NEAR(Y(), 700, 1e-3f);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollListTest, NormalizedPositionPlacesTheContent) {
  struct Case {
    // y is (1 - in) * 700, and inputs outside 0..1 are clamped first.
    float in, y, out;
  } cases[] = {{0, 700, 0}, {0.5f, 350, 0.5f}, {1, 0, 1}, {2, 0, 1}, {-1, 700, 0}};
  for (const Case& c : cases) {
    list->SetVerticalNormalizedPosition(c.in);
    EXPECT_NEAR(Y(), c.y, 1e-3f) << c.in;
    EXPECT_NEAR(list->verticalNormalizedPosition(), c.out, 1e-5f) << c.in;
  }
  // The last case left the content at Y = 700. After 0.1 s of the 0.25 s it must be between 700
  // and 350, and the further 0.3 s take it past the end time.
  list->ScrollTo(0.5f, 0.25f);  // from the bottom, eased
  list->Update(0.1f);
  EXPECT_GT(Y(), 350);
  EXPECT_LT(Y(), 700);
  Run(0.3f);
  EXPECT_NEAR(Y(), 350, 1e-3f);
}

TEST_F(ScrollListTest, ContentCanFollowItsGrid) {
  // The item would take a grid cell, so it is removed first. The fixture's button pointer is
  // dangling from here on.
  content->Child(0)->Destroy();
  Node::FlushDestroyed(*root);
  auto* grid = content->AddComponent<GridLayout>();
  grid->SetCellSize({100, 100});
  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  for (int i = 0; i < 9; ++i) content->CreateChild("cell");
  list->SetFitContent(true);
  list->SetVerticalNormalizedPosition(0.5f);  // 350 down the 1000 units
  list->Update(kFrame);
  // Nine cells in two columns need five rows of 100 units. The new end is 500 - 300 = 200, while Y
  // is still near 350.
  EXPECT_FLOAT_EQ(content->Size().y, 500);  // five rows
  EXPECT_GT(Y(), 300);                      // kept its distance from the top, so it is past the new end...
  Run(1);
  EXPECT_NEAR(Y(), 200, 1e-3f);  // sprung back to the new bottom
}

// Without a content node, setters, updates and drag events must all return harmlessly, and the
// position reads 1, as at the top.
TEST(ScrollListWithoutContent, DoesNothing) {
  World world;
  auto root = CanvasRoot();
  auto* list = root->CreateChild("list")->AddComponent<ScrollList>();
  list->SetVerticalNormalizedPosition(0);
  list->ScrollTo(0.5f);
  list->Update(kFrame);
  PointerEvent e;
  list->OnBeginDrag(e);
  list->OnDrag(e);
  list->OnEndDrag(e);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace engine
