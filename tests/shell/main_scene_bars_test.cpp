// The bars of the main scene leaving and coming back, and the prop cover.
#include <cmath>
#include <string>
#include <vector>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/merge/m001.h"
#include "platform/widgets/graphic.h"
#include "shell/main_scene_world.h"

namespace trio {
namespace {

// Ties a key in the scene's table of rest positions to the widget's node and to the offset that
// takes it out of view. The tests open and leave pages, let time pass and compare each widget with
// its rest position, with or without that offset. The second half of the tests sends prop events
// instead, and checks that the cover borrows a play screen's objects and shows the tip for the
// armed prop.
struct Moving {
  const char* key;
  const char* path;
  engine::Vec2 offset;
};
// The order matters, since the timing test picks entries by index: 0 is the bar with the longest
// way, 1 the video button and 3 the skin button.
const Moving kMoving[] = {
    {"buttons", "panel_bottom/m_img_buttons", {-500, 0}},     {"video", "panel_bottom/m_btn_video", {300, 0}},
    {"videoTime", "panel_bottom/m_txt_videoTimer", {300, 0}}, {"skin", "panel_bottom/m_btn_skin", {0, -300}},
    {"shop", "panel_bottom/m_btn_shop", {0, -300}},
};

class MainSceneBars : public testing_support::MainSceneWorld {
 protected:
  engine::Vec2 Rest(const Moving& m) { return Scene().m_nodesPositions.at(m.key); }
  engine::Vec2 At(const Moving& m) { return Find(m.path)->anchoredPosition(); }
  // The comparison is exact, so a finished move has to land on its target and not merely near it.
  void ExpectAllOut() {
    for (const Moving& m : kMoving) EXPECT_EQ(At(m), Rest(m) + m.offset) << m.key;
  }
  // Whether any part of the widget lies on the 640 x 1136 canvas.
  bool OnCanvas(const Moving& m) {
    engine::Node* n = Find(m.path);
    // The bounds are taken after the node's whole transform, so parents, anchors and scale count.
    // The comparison below is strict: a widget that only touches the canvas edge is out of view.
    const engine::Rect r = engine::TransformedBounds(n->LocalToWorld(), n->LocalRect());
    return r.x < 640 && r.x + r.w > 0 && r.y < 1136 && r.y + r.h > 0;
  }
};

TEST_F(MainSceneBars, APageMovesTheBarsWhollyOutOfViewAndMainBringsThemBackAt1000UnitsASecond) {
  Start();
  for (const Moving& m : kMoving) {
    EXPECT_EQ(At(m), Rest(m)) << m.key;
    EXPECT_TRUE(OnCanvas(m)) << m.key;
  }
  Scene().onClickBottom("shop");
  Frame();
  ExpectAllOut();
  for (const Moving& m : kMoving) EXPECT_FALSE(OnCanvas(m)) << m.key;

  Scene().onClickBottom("main");
  // Half way for the bar (500 units in 0.5 s); the video button (300 units) is home already.
  Wait(0.25f);
  const Moving& bar = kMoving[0];
  // At 1000 units a second the bar has covered 250 of its 500 units. One frame is about 17 units,
  // which the tolerance of 20 allows for.
  EXPECT_NEAR(At(bar).x, Rest(bar).x - 250, 20);
  // Now 0.35 s have passed: the moves of 300 units ended at 0.3 s, while the bar still has about
  // 150 units to go.
  Wait(0.1f);
  EXPECT_EQ(At(kMoving[1]), Rest(kMoving[1]));
  EXPECT_EQ(At(kMoving[3]), Rest(kMoving[3]));
  EXPECT_NE(At(bar), Rest(bar));
  Wait(0.2f);
  for (const Moving& m : kMoving) EXPECT_EQ(At(m), Rest(m)) << m.key;
}

// Reversing half way must not add offsets up: out means rest plus offset, wherever the bars were.
// The final 0.55 s covers a full return of 500 units.
TEST_F(MainSceneBars, AReturnCutShortCarriesOnFromWhereTheBarsAre) {
  Start();
  Scene().onClickBottom("shop");
  Scene().onClickBottom("main");
  Wait(0.2f);
  // Out again half way home: a move of duration 0 lands them out at once.
  Scene().DoPageOutAni();
  Frame();
  ExpectAllOut();
  Scene().DoPageInAni();
  Wait(0.55f);
  for (const Moving& m : kMoving) EXPECT_EQ(At(m), Rest(m)) << m.key;
}

TEST_F(MainSceneBars, WithASavedGameTheBarsAreOutFromTheFirstFrameAndMainKeepsThemOut) {
  Store().SetInt(StoredKeys::GameId.name(), 2);
  StartFirstFrame();
  ExpectAllOut();
  Frame(5);
  ExpectAllOut();
  // Back from a page while that game is still saved: the bars stay out.
  Scene().onClickBottom("shop");
  Scene().onClickBottom("main");
  // Longer than the 0.5 s of the longest return, so a return started by mistake would be seen.
  Wait(0.6f);
  ExpectAllOut();
}

class MainScenePropCover : public testing_support::MainSceneWorld {
 protected:
  void SetUp() override { Start(); }
  engine::Node* Cover() { return Find("panel_handle"); }
  engine::Text* Tip() { return Find("panel_handle/txt_tips")->GetComponent<engine::Text>(); }
  // Two objects of a play screen, somewhere on the page layer.
  std::vector<engine::Node*> Objects() {
    // The screen and its objects get offsets, and one a scale, so that a change of parent which
    // kept only local positions would visibly move them.
    engine::Node* screen = Find("panel_content")->CreateChild("screen");
    screen->SetAnchoredPosition({40, -120});
    engine::Node* a = screen->CreateChild("tile");
    a->SetAnchoredPosition({-60, 30});
    engine::Node* b = screen->CreateChild("prop");
    b->SetAnchoredPosition({90, -200});
    b->SetLocalScale(1.5f);
    return {a, b};
  }
};

TEST_F(MainScenePropCover, TheCoverLiftsTheObjectsWhereTheyAreAndHidesAgainWithoutTouchingThem) {
  const std::vector<engine::Node*> objs = Objects();
  const engine::Vec2 seenA = objs[0]->worldPosition();
  const engine::Vec2 seenB = objs[1]->worldPosition();
  ASSERT_FALSE(Cover()->activeSelf());
  // The flag tells whether the prop mode ends: false shows the cover and hands it the objects,
  // true hides it again.
  GlobalEventHandle::EmitDoUseProps(false, objs);
  EXPECT_TRUE(Cover()->activeSelf());
  for (engine::Node* n : objs) EXPECT_EQ(n->parent(), Cover());
  EXPECT_NEAR(objs[0]->worldPosition().x, seenA.x, 1e-3);
  EXPECT_NEAR(objs[0]->worldPosition().y, seenA.y, 1e-3);
  EXPECT_NEAR(objs[1]->worldPosition().x, seenB.x, 1e-3);
  EXPECT_NEAR(objs[1]->worldPosition().y, seenB.y, 1e-3);

  // The screen takes its objects back before it ends the prop mode.
  engine::Node* screen = Find("panel_content/screen");
  // The objects go back before the end event, which carries an empty list. The cover hides without
  // changing their parent, so they must already belong to the screen.
  for (engine::Node* n : objs) n->SetParent(screen, true);
  GlobalEventHandle::EmitDoUseProps(true, {});
  EXPECT_FALSE(Cover()->activeSelf());
  for (engine::Node* n : objs) EXPECT_EQ(n->parent(), screen);
}

// The tip fades from 1 to 0.5 in one second and back in the next. The text depends on the armed
// prop, and the tip must start at full alpha each time the cover opens.
TEST_F(MainScenePropCover, TheTipNamesTheArmedPropOfTheNumberGameAndBlinks) {
  M001 model;
  GM::GetInstance().SetSavedGameID(1);
  const std::pair<int, const char*> tips[] = {{1, "TXT_NO_50039"}, {2, "TXT_NO_50040"}, {3, "TXT_NO_50041"}};
  for (const auto& [prop, id] : tips) {
    SCOPED_TRACE(prop);
    model.SetCurPropId(prop);
    GlobalEventHandle::EmitDoUseProps(false, {});
    EXPECT_FLOAT_EQ(Tip()->alpha(), 1.0f);
    Frame();
    EXPECT_EQ(Shown(Tip()), Language::GetText(id));
    // One frame has already run since the cover opened, so it is taken off to sample the blink at
    // exactly 1.0 s.
    Wait(1.0f - kFrame);
    EXPECT_NEAR(Tip()->alpha(), 0.5f, 0.02f);
    Wait(1.0f);
    EXPECT_NEAR(Tip()->alpha(), 1.0f, 0.02f);
    // Ends the prop mode so that the next prop opens the cover anew.
    GlobalEventHandle::EmitDoUseProps(true, {});
  }
}

TEST_F(MainScenePropCover, OutsideTheNumberGameTheTipKeepsItsText) {
  M001 model;
  model.SetCurPropId(3);
  // Prop 3 is armed as before, but the saved game is 2, so the cover must open without taking over
  // the number game's text.
  GM::GetInstance().SetSavedGameID(2);
  GlobalEventHandle::EmitDoUseProps(false, {});
  Frame();
  EXPECT_TRUE(Cover()->activeSelf());
  EXPECT_NE(Shown(Tip()), Language::GetText("TXT_NO_50041"));
}

}  // namespace
}  // namespace trio
