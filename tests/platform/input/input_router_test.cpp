/*
 * Feeds presses, moves, releases and the back key to an InputRouter by hand and checks which
 * widgets hear of them and in what order. The listening components append to one shared list, so a
 * single comparison covers both the receiver and the sequence. A touch first finds the topmost
 * widget under the point, then climbs to the nearest node with a handler, which keeps the touch
 * until release. Straying past the drag threshold turns it into a drag and rules out the click.
 */
#include "platform/input/input_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/draw_order.h"
#include "platform/scene/node.h"
#include "platform/widgets/graphic.h"

namespace engine {
namespace {

// Draws nothing; it gives a node a picture for touches to hit, since a node without one is passed
// through.
class Box : public Graphic {
 public:
  std::string_view ClassName() const override { return "Box"; }
  void Draw(DrawList&, const DrawContext&, const Affine2&) override {}
};

// Writes "<node>:<event>" for every event it gets; `hook` lets a case act inside a handler.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  Recorder(std::vector<std::string>& log) : log_(log) {}
  std::string_view ClassName() const override { return "Recorder"; }
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("end", e); }

  std::vector<PointerEvent> events;
  std::function<void(const std::string&)> hook;

 private:
  void Note(const std::string& what, const PointerEvent& e) {
    log_.push_back(node()->name() + ":" + what);
    events.push_back(e);
    // Has to be the last statement: a hook may free the node and this recorder with it, so no
    // member can be read afterwards. The log entry is already written by then and survives in the
    // fixture.
    if (hook) hook(what);
  }
  std::vector<std::string>& log_;
};

// Only taps: a plain button.
class ClickOnly : public Component, public PointerClickHandler, public PointerUpHandler {
 public:
  ClickOnly(std::vector<std::string>& log) : log_(log) {}
  std::string_view ClassName() const override { return "ClickOnly"; }
  void OnPointerClick(const PointerEvent&) override { log_.push_back(node()->name() + ":click"); }
  void OnPointerUp(const PointerEvent&) override { log_.push_back(node()->name() + ":up"); }

 private:
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

class InputRouterTest : public ::testing::Test {
 protected:
  InputRouterTest() {
    root.SetPivot({0, 0});
    root.SetSize({640, 1136});
    router.SetRoot(&root);
  }

  // A widget with its bottom-left corner at `r.x, r.y` of the parent's rectangle.
  Node* AddBox(Node* parent, const std::string& name, Rect r) {
    Node* n = parent->CreateChild(name);
    n->SetAnchors({0, 0}, {0, 0});
    n->SetPivot({0, 0});
    n->SetAnchoredPosition({r.x, r.y});
    n->SetSize({r.w, r.h});
    n->AddComponent<Box>();
    return n;
  }
  Recorder* Listen(Node* n) { return n->AddComponent<Recorder>(log); }

  void Tap(Vec2 p) {
    router.PointerDown(p);
    router.PointerUp(p);
  }

  Node root{"root"};
  // Declared after root, so it is destroyed first and does not outlive the tree it was pointed at.
  InputRouter router;
  Log log;
};

TEST_F(InputRouterTest, TheTopmostWidgetTakesTheTouchSortingOverridesIncluded) {
  struct Case {
    const char* name;
    std::optional<int> lowerOverride;  // on the sibling drawn first
    std::optional<int> upperOverride;
    const char* expected;
  };
  const Case cases[] = {
      {"later sibling on top", {}, {}, "upper"},
      {"override lifts the earlier sibling", 1, {}, "lower"},
      {"higher override wins", 5, 2, "lower"},
      {"equal overrides keep sibling order", 3, 3, "upper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node scene("scene");
    scene.SetPivot({0, 0});
    scene.SetSize({640, 1136});
    router.SetRoot(&scene);
    Node* lower = AddBox(&scene, "lower", {0, 0, 200, 200});
    Node* upper = AddBox(&scene, "upper", {100, 100, 200, 200});
    lower->SetSortingOverride(c.lowerOverride);
    upper->SetSortingOverride(c.upperOverride);
    Listen(lower);
    Listen(upper);
    log.clear();
    Tap({150, 150});
    EXPECT_EQ(log, (Log{std::string(c.expected) + ":down", std::string(c.expected) + ":up",
                        std::string(c.expected) + ":click"}));
    Tap({50, 50});  // outside the upper one: the lower always gets it
    EXPECT_EQ(log.back(), "lower:click");
    // scene dies at the end of this pass, so the router must be pointed away from it first.
    router.SetRoot(&root);
  }
}

TEST_F(InputRouterTest, WhatDoesNotTakeTouchesLetsThemThrough) {
  struct Case {
    const char* name;
    std::function<void(Node* cover)> setUp;
  };
  const Case cases[] = {
      {"picture that is not a raycast target",
       [](Node* c) { c->GetComponent<Box>()->SetRaycastTarget(false); }},
      {"disabled picture", [](Node* c) { c->GetComponent<Box>()->SetEnabled(false); }},
      {"hidden node", [](Node* c) { c->SetActive(false); }},
      {"node without any picture", [](Node* c) { c->RemoveComponent(c->GetComponent<Box>()); }},
      {"group that does not block raycasts, with what is inside it",
       [this](Node* c) {
         // Both the cover and the inner box lie over the button here, so the group has to let
         // touches through its children as well.
         c->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         AddBox(c, "inner", {0, 0, 300, 300});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* button = AddBox(&root, "button", {0, 0, 200, 200});
    Listen(button);
    Node* cover = AddBox(&root, "cover", {0, 0, 640, 1136});
    Listen(cover);
    c.setUp(cover);
    log.clear();
    Tap({50, 50});
    EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));
    // Dropping what Detach returns frees the widget, so the next case starts from an empty root.
    button->Detach();
    cover->Detach();
  }
}

TEST_F(InputRouterTest, BlockingGroupAndMaskClip) {
  Node* button = AddBox(&root, "button", {0, 0, 400, 400});
  Listen(button);
  Node* panel = AddBox(&root, "panel", {0, 0, 100, 100});
  panel->AddComponent<CanvasGroup>();  // blocks by default
  panel->AddComponent<RectMask>();
  Node* item = AddBox(panel, "item", {0, 0, 300, 300});  // reaches beyond the mask
  Listen(item);

  Tap({50, 50});
  EXPECT_EQ(log, (Log{"item:down", "item:up", "item:click"}));
  log.clear();
  // (200, 200) is inside the item's 300 by 300 but outside the panel's 100 by 100, so the touch
  // falls to the button below.
  Tap({200, 200});  // the clipped-away part of the item is not there to touch
  EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));
}

TEST_F(InputRouterTest, EventsBubbleToTheNearestHandlerAbove) {
  Node* dialog = AddBox(&root, "dialog", {0, 0, 400, 400});
  Listen(dialog);
  Node* row = dialog->CreateChild("row");  // no picture, no handler
  AddBox(row, "label", {0, 0, 50, 50});

  const Vec2 onLabel = row->LocalToWorldPoint(row->LocalRect().Center()) - Vec2{40, 40};
  // Guards the geometry: if the point missed the label, the climb to the dialog would not be
  // tested.
  ASSERT_EQ(router.Raycast(onLabel)->name(), "label");
  router.PointerDown(onLabel);
  router.PointerUp(onLabel + Vec2{2, 2});
  EXPECT_EQ(log, (Log{"dialog:down", "dialog:up", "dialog:click"}));
  const auto& events = dialog->GetComponent<Recorder>()->events;
  EXPECT_EQ(events[0].pressTarget, dialog);
  EXPECT_EQ(events[2].pressPosition, onLabel);
  EXPECT_EQ(events[2].position, (onLabel + Vec2{2, 2}));

  // A nearer handler takes it, and only the nearest one.
  Listen(row);
  log.clear();
  Tap(onLabel);
  EXPECT_EQ(log, (Log{"row:down", "row:up", "row:click"}));
}

TEST_F(InputRouterTest, AClickOnlyWidgetOwnsThePressAndGetsTheRelease) {
  Node* button = AddBox(&root, "button", {0, 0, 100, 100});
  button->AddComponent<ClickOnly>(log);
  Tap({50, 50});
  // No down event is logged because ClickOnly has no handler for it, yet the click handler is
  // enough to claim the press, so the release still arrives before the click.
  EXPECT_EQ(log, (Log{"button:up", "button:click"}));
}

TEST_F(InputRouterTest, StrayingPastTheThresholdMakesADragAndCancelsTheClick) {
  struct Case {
    const char* name;
    std::vector<Vec2> moves;  // after pressing at (100, 100); released at the last point
    Log expected;
  };
  const Log tap{"card:down", "card:up", "card:click"};
  // The limit must be exceeded, not just met: 30 stays a tap and 31 drags. Crossing it gives begin
  // and drag on the same move, and the touch remains a drag after returning to the start, so the
  // last case logs a second drag and no click.
  const Case cases[] = {
      {"29 units is a tap", {{129, 100}}, tap},
      {"exactly 30 is still a tap", {{100, 130}}, tap},
      {"31 units is a drag", {{131, 100}}, {"card:down", "card:begin", "card:drag", "card:up", "card:end"}},
      {"strayed 35 and came back is no tap",
       {{135, 100}, {100, 100}},
       {"card:down", "card:begin", "card:drag", "card:drag", "card:up", "card:end"}},
  };
  router.SetDragThreshold(30);
  Node* card = AddBox(&root, "card", {0, 0, 400, 400});
  Recorder* rec = Listen(card);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    rec->events.clear();
    router.PointerDown({100, 100});
    for (Vec2 m : c.moves) router.PointerMove(m);
    router.PointerUp(c.moves.back());
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(router.IsPressed());
  }
  // The drag's events carry the movement.
  log.clear();
  rec->events.clear();
  router.PointerDown({100, 100});
  router.PointerMove({120, 100});
  router.PointerMove({150, 110});
  router.PointerMove({160, 110});
  router.PointerUp({160, 110});
  // The first move is 20 from the press and sends nothing; the second is about 51 away and sends
  // begin and drag. The recorded events are therefore 0 down, 1 begin, 2 and 3 drag, 4 up, 5 end.
  ASSERT_EQ(log, (Log{"card:down", "card:begin", "card:drag", "card:drag", "card:up", "card:end"}));
  // Measured from the previous pointer position (120, 100), not from the press, which would give
  // (50, 10).
  EXPECT_EQ(rec->events[1].delta, (Vec2{30, 10}));  // begins on the move that crossed the line
  EXPECT_TRUE(rec->events[1].dragging);
  EXPECT_EQ(rec->events[3].delta, (Vec2{10, 0}));
  EXPECT_EQ(rec->events[3].pressPosition, (Vec2{100, 100}));
  EXPECT_TRUE(rec->events[4].dragging);
}

TEST_F(InputRouterTest, DragsStayWithTheirTargetAndTheLastStretchCounts) {
  router.SetDragThreshold(30);
  Node* strip = AddBox(&root, "strip", {0, 0, 200, 200});
  Listen(strip);
  Node* other = AddBox(&root, "other", {300, 0, 200, 200});
  Listen(other);

  router.PointerDown({100, 100});
  router.PointerMove({400, 100});  // over the other widget now
  router.PointerUp({400, 100});
  EXPECT_EQ(log, (Log{"strip:down", "strip:begin", "strip:drag", "strip:up", "strip:end"}));

  log.clear();
  router.PointerDown({100, 100});
  // The release is first treated as a move: 50 is past the limit of 30, so begin and drag are sent
  // before up and end.
  router.PointerUp({150, 100});  // released far away without a move in between
  EXPECT_EQ(log, (Log{"strip:down", "strip:begin", "strip:drag", "strip:up", "strip:end"}));
}

TEST_F(InputRouterTest, ReleasingOutsideTheClickedWidgetCancelsTheClick) {
  // The farthest release below is about 1152 units from the press, well short of this, so no case
  // becomes a drag.
  router.SetDragThreshold(5000);  // so only where the release lands matters
  Node* button = AddBox(&root, "button", {0, 0, 100, 100});
  Listen(button);
  // Covers 60 to 140 on both axes and has no handler, so a release at (130, 130) hits the icon and
  // climbs to the button.
  AddBox(button, "icon", {60, 60, 80, 80});  // pokes out of the button
  AddBox(&root, "other", {300, 300, 100, 100});

  struct Case {
    const char* name;
    Vec2 release;
    bool clicked;
  };
  const Case cases[] = {
      {"on the button", {90, 10}, true},
      {"on its child beyond its rectangle", {130, 130}, true},
      {"on another widget", {350, 350}, false},
      {"on nothing", {600, 1000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    router.PointerDown({10, 10});
    router.PointerUp(c.release);
    const Log expected =
        c.clicked ? Log{"button:down", "button:up", "button:click"} : Log{"button:down", "button:up"};
    EXPECT_EQ(log, expected);
  }
}

// Eight ways for the target to drop out, each tried during a press and during a drag, make sixteen
// touches on one router. Whatever happened, the rest of the touch must reach nobody, and the
// router must be ready for the next one.
TEST_F(InputRouterTest, HandlersGoneDuringATouchAreNotCalled) {
  struct Case {
    const char* name;
    std::function<void(Node* target, std::unique_ptr<Node>& elsewhere)> act;
  };
  const Case cases[] = {
      {"node marked for destruction", [](Node* n, auto&) { n->Destroy(); }},
      {"ancestor marked for destruction", [](Node* n, auto&) { n->parent()->Destroy(); }},
      {"node freed at once", [](Node* n, auto&) { n->Detach().reset(); }},
      {"ancestor freed at once", [](Node* n, auto&) { n->parent()->Detach().reset(); }},
      {"node hidden", [](Node* n, auto&) { n->SetActive(false); }},
      {"handler removed", [](Node* n, auto&) { n->RemoveComponent(n->GetComponent<Recorder>()); }},
      {"handler disabled", [](Node* n, auto&) { n->GetComponent<Recorder>()->SetEnabled(false); }},
      {"node moved to another tree", [](Node* n, auto& elsewhere) { elsewhere = n->Detach(); }},
  };
  router.SetDragThreshold(30);
  for (const Case& c : cases) {
    for (bool drag : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (drag ? " while dragging" : " while pressed"));
      Node* dialog = AddBox(&root, "dialog", {0, 0, 400, 400});
      Node* button = AddBox(dialog, "button", {0, 0, 200, 200});
      Listen(button);
      log.clear();
      router.PointerDown({50, 50});
      if (drag) router.PointerMove({150, 50});
      // Keeps a detached button alive to the end of this pass. Its recorder could still write to
      // the log, so silence in that case shows that a node outside the router's tree is no longer
      // served.
      std::unique_ptr<Node> elsewhere;
      c.act(button, elsewhere);
      router.PointerMove({160, 50});
      router.PointerUp({160, 50});
      const Log expected = drag ? Log{"button:down", "button:begin", "button:drag"} : Log{"button:down"};
      EXPECT_EQ(log, expected);
      // Frees nodes that Destroy only marked. The dialog may already be gone when an ancestor was
      // removed, hence the lookup by name instead of the stored pointer.
      Node::FlushDestroyed(root);
      if (Node* d = root.Find("dialog")) d->Detach().reset();
    }
  }
}

TEST_F(InputRouterTest, AHandlerThatDestroysItsWidgetEndsTheDelivery) {
  Node* button = AddBox(&root, "button", {0, 0, 200, 200});
  Recorder* rec = Listen(button);
  // The reset frees the button, its recorder and this very function, so nothing captured may be
  // used after that call.
  rec->hook = [button](const std::string& what) {
    if (what == "up") button->Detach().reset();  // a dialog closing itself on release
  };
  Tap({50, 50});
  EXPECT_EQ(log, (Log{"button:down", "button:up"}));
  Tap({50, 50});  // and the router is ready for the next touch
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(InputRouterTest, AHandlerRemovedByAnotherOnTheSameNodeIsSkipped) {
  Node* button = AddBox(&root, "button", {0, 0, 200, 200});
  Recorder* first = Listen(button);
  Recorder* second = Listen(button);
  first->hook = [button, second](const std::string& what) {
    // Runs while the down event is still going round the node's two recorders; one entry per event
    // in the log shows that the removed one was not called.
    if (what == "down") button->RemoveComponent(second);
  };
  Tap({50, 50});
  EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));
}

TEST_F(InputRouterTest, ANewPressEndsATouchWhoseReleaseWasLost) {
  router.SetDragThreshold(30);
  Node* card = AddBox(&root, "card", {0, 0, 400, 400});
  Listen(card);
  router.PointerDown({10, 10});
  router.PointerMove({100, 10});
  // The open drag is closed with up and end before this press begins. It gets no click, and the
  // new press then counts as a tap of its own.
  router.PointerDown({20, 20});
  EXPECT_TRUE(router.IsPressed());
  router.PointerUp({20, 20});
  EXPECT_EQ(log, (Log{"card:down", "card:begin", "card:drag", "card:up", "card:end", "card:down", "card:up",
                      "card:click"}));
}

TEST_F(InputRouterTest, PressStateAndPointerPosition) {
  EXPECT_FALSE(router.IsPressed());
  router.PointerMove({5, 6});  // hovering moves the pointer but sends nothing
  EXPECT_EQ(router.PointerPosition(), (Vec2{5, 6}));
  router.PointerDown({10, 20});
  EXPECT_TRUE(router.IsPressed());
  router.PointerMove({30, 40});
  EXPECT_EQ(router.PointerPosition(), (Vec2{30, 40}));
  router.PointerUp({30, 40});
  EXPECT_FALSE(router.IsPressed());
  router.PointerUp({30, 40});  // a stray release does nothing
  EXPECT_TRUE(log.empty());
}

TEST_F(InputRouterTest, NoRootRoutesNothing) {
  Node* button = AddBox(&root, "button", {0, 0, 200, 200});
  Listen(button);
  router.SetRoot(nullptr);
  Tap({50, 50});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(router.Raycast({50, 50}), nullptr);
}

TEST_F(InputRouterTest, TheBackKeyLastsOneFrame) {
  EXPECT_FALSE(router.BackKeyDown());
  router.BackKey();
  EXPECT_TRUE(router.BackKeyDown());
  EXPECT_TRUE(router.BackKeyDown());  // every screen polling this frame sees it
  // Reading the flag does not clear it; EndFrame does, so it has to be called once the frame's
  // polling is over.
  router.EndFrame();
  EXPECT_FALSE(router.BackKeyDown());
}

TEST_F(InputRouterTest, PixelsMapToCanvasAndIntoAWidget) {
  // A 320 x 568 window showing the canvas at half size, y downwards.
  router.SetPixelToCanvas(Affine2{2, 0, 0, -2, 0, 1136});
  // x = 2 * 160 = 320 and y = -2 * 0 + 1136 = 1136: the window's top edge is the canvas's top.
  EXPECT_EQ(router.PixelToCanvas({160, 0}), (Vec2{320, 1136}));
  Node* rotated = AddBox(&root, "rotated", {100, 100, 100, 50});
  rotated->SetPivot({0.5f, 0.5f});
  rotated->SetRotation(90);
  const Vec2 centre = rotated->worldPosition();
  // The node is turned 90 degrees anticlockwise, so 40 up on the canvas is 40 along its own x
  // axis.
  const Vec2 local = InputRouter::CanvasToLocal(*rotated, centre + Vec2{0, 40});
  EXPECT_NEAR(local.x, 40, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  // The 100-long side now stands upright: 45 up is within its half of 50, while 45 sideways is
  // beyond the other half of 25.
  EXPECT_TRUE(InputRouter::ContainsCanvasPoint(*rotated, centre + Vec2{0, 45}));
  EXPECT_FALSE(InputRouter::ContainsCanvasPoint(*rotated, centre + Vec2{45, 0}));
}

}  // namespace
}  // namespace engine
